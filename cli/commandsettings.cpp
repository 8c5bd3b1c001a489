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

// Whether a number box would read the whole of value as its number: blanks,
// tabs and LFs anywhere, an optional sign, then digits with an optional period
// and more digits, at least one digit in all. The window's box reads "3x" as 3;
// a value given on the command line is refused instead of read in part.
bool readsWhollyAsNumber(const QString &value)
{
    qsizetype digits = 0;
    bool signAllowed = true;
    bool periodSeen = false;
    for (const QChar c : value) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && signAllowed) {
            signAllowed = false;
            continue;
        }
        signAllowed = false;
        if (c == QLatin1Char('.') && !periodSeen) {
            periodSeen = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        ++digits;
    }
    return digits > 0;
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
    if (entry->kind == SettingKind::Number && !readsWhollyAsNumber(value))
        return wrongOverride(CommandFault::What::NumberValue, key, value);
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
