#include "messages/configurationmessages.h"

#include "messages/settingcaptions.h"

QString unstorableSettingMessage(Setting setting)
{
    return QStringLiteral("The configuration was not saved: the setting \"%1\" holds a character that a "
                          "configuration file cannot store.")
        .arg(settingCaption(setting));
}

QString configurationSavedMessage(const QString &path)
{
    return QStringLiteral("Current Configuration Saved as ") + path;
}
