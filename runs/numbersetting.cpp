/*
 * Turns a setting's text into a number, telling the host which setting failed when there is none.
 */
#include "runs/numbersetting.h"

#include "text/boxnumber.h"

std::optional<int> numberSetting(const QString &text, Setting setting, RunHost &host)
{
    Q_ASSERT(settingEntry(setting).kind == SettingKind::Number);
    const std::optional<int> value = BoxNumber(text);
    if (!value)
        host.report(NumberOutOfRange{setting});
    return value;
}
