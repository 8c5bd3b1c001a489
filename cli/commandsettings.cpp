#include "cli/commandsettings.h"

#include "config/configurationload.h"
#include "config/settingstable.h"
#include "config/startingconfiguration.h"

#include <optional>

namespace {

// The check box's value as an override gives it: "True" or "False", as the
// configuration file writes it, in any case, or 1 and 0.
std::optional<bool> checkValue(const QString &value)
{
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1"))
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || value == QLatin1String("0"))
        return false;
    return std::nullopt;
}

CommandFault wrongOverride(CommandFault::What what, const QString &name, const QString &value)
{
    return {what, name, value, 0, 0, {}};
}

// Applies one "KEY=VALUE" to configuration.
Done applyOverride(Configuration &configuration, const QString &override)
{
    const qsizetype equals = override.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return wrongOverride(CommandFault::What::SetWithoutKeyValue, {}, override);
    const QString key = override.first(equals);
    const QString value = override.mid(equals + 1);
    const SettingEntry *entry = settingOfKey(key);
    if (!entry)
        return wrongOverride(CommandFault::What::NoSuchSetting, key, value);
    if (entry->kind != SettingKind::CheckBox) {
        configuration.*entry->text = value;
        return {};
    }
    const std::optional<bool> checked = checkValue(value);
    if (!checked)
        return wrongOverride(CommandFault::What::CheckBoxValue, key, value);
    configuration.*entry->checked = *checked;
    return {};
}

}  // namespace

Result<Configuration> commandSettings(const QString &configFile, const QStringList &overrides)
{
    Result<Configuration> configuration = loadConfigurationFile(configFile, startingConfiguration());
    if (!configuration.ok())
        return configuration;
    for (const QString &override : overrides) {
        if (const Done applied = applyOverride(*configuration, override); !applied.ok())
            return applied.fault();
    }
    return configuration;
}
