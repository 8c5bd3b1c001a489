/*
 * Words a configuration file's fault for display, chosen by its kind. The path and line are quoted
 * where the file is cut short or a line is too long.
 */
#include "messages/faulttext.h"

#include "config/configurationload.h"

#include <QDir>

QString configurationFaultText(const ConfigurationFault &fault)
{
    const QString name = QDir::toNativeSeparators(fault.path);
    switch (fault.what) {
    case ConfigurationFault::What::InvalidHeader:
        // The window's user has just chosen the file: the text names none.
        return QStringLiteral("Invalid .ini file.  Please select an appropriate file.");
    case ConfigurationFault::What::Incomplete:
        return QStringLiteral("The configuration file %1 is incomplete at line %2. No setting was changed.")
            .arg(name, QString::number(fault.line));
    // The limit is taken from the shared constant, so the message follows when that length
    // changes.
    case ConfigurationFault::What::LineTooLong:
        return QStringLiteral("The configuration file %1 is too long at line %2: a setting holds at most %3 "
                              "characters. No setting was changed.")
            .arg(name, QString::number(fault.line), QString::number(longestSettingValue));
    }
    // Not reached for the three kinds above.
    return {};
}
