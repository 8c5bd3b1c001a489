#include "cli/commandsettings.h"

#include "config/configurationload.h"
#include "config/startingconfiguration.h"
#include "messages/configurationmessages.h"

#include <QDir>

namespace {

// The check box's value as an override gives it: "True" or "False", as the
// configuration file writes it, or 1 and 0.
std::optional<bool> checkValue(const QString &value)
{
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1"))
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || value == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// The text setting of a key without its "=", or nullptr.
QString Configuration::*textSetting(QStringView key)
{
    for (const TextSetting &setting : leadingTextSettings()) {
        if (QLatin1String(setting.key).chopped(1) == key)
            return setting.value;
    }
    if (QLatin1String(intermediateSuffixSetting.key).chopped(1) == key)
        return intermediateSuffixSetting.value;
    return nullptr;
}

// Applies one "KEY=VALUE"; the reason when it names no setting or a wrong value.
QString applyOverride(Configuration &configuration, const QString &override)
{
    const qsizetype equals = override.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return QStringLiteral("--set needs KEY=VALUE, not \"%1\".").arg(override);
    const QStringView key = QStringView(override).first(equals);
    const QString value = override.mid(equals + 1);
    if (key == QLatin1String(checkIntermediateKey).chopped(1)) {
        const std::optional<bool> checked = checkValue(value);
        if (!checked)
            return QStringLiteral("CheckIntermediate takes True or False, not \"%1\".").arg(value);
        configuration.CheckIntermediate = *checked;
        return {};
    }
    QString Configuration::*setting = textSetting(key);
    if (!setting)
        return QStringLiteral("There is no setting \"%1\".").arg(key);
    configuration.*setting = value;
    return {};
}

} // namespace

CommandSettings commandSettings(const QString &configFile, const QStringList &overrides)
{
    const ConfigurationLoad load = loadConfigurationFile(configFile, startingConfiguration());
    if (load.outcome == ConfigurationLoad::Outcome::InvalidHeader) {
        // The window's text for it names no file: the one the user just chose.
        return {std::nullopt, QDir::toNativeSeparators(configFile) + QStringLiteral(": ")
                                  + configurationLoadMessage(configFile, load), false};
    }
    if (load.outcome != ConfigurationLoad::Outcome::Read)
        return {std::nullopt, configurationLoadMessage(configFile, load), false};
    Configuration configuration = load.configuration;
    for (const QString &override : overrides) {
        const QString problem = applyOverride(configuration, override);
        if (!problem.isEmpty())
            return {std::nullopt, problem, true};
    }
    return {configuration, {}, false};
}
