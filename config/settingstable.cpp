#include "config/settingstable.h"

namespace {

// The table is in file order, one entry a setting and a line, each kind with
// the one member that holds its value.
constexpr bool tableIsInFileOrder()
{
    for (std::size_t index = 0; index < settingsTable.size(); ++index) {
        const SettingEntry &entry = settingsTable[index];
        const bool isCheckBox = entry.kind == SettingKind::CheckBox;
        if (std::size_t(entry.setting) != index || entry.line != int(index) + 2
            || isCheckBox != (entry.checked != nullptr) || isCheckBox == (entry.text != nullptr))
            return false;
    }
    return true;
}
static_assert(tableIsInFileOrder());

}  // namespace

const SettingEntry *settingOfKey(QStringView key)
{
    for (const SettingEntry &entry : settingsTable) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}
