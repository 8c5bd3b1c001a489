/*
 * Turns the outcome of loading a configuration file into the message to show. An empty text means
 * that the file was read and there is nothing to report.
 */
#include "messages/configurationmessages.h"

#include "messages/filemessages.h"

#include <QDir>

QString configurationLoadMessage(const QString &path, const ConfigurationLoad &load)
{
    using Outcome = ConfigurationLoad::Outcome;
    const QString name = QDir::toNativeSeparators(path);
    switch (load.outcome) {
    case Outcome::Read:
        return {};
    case Outcome::CannotRead:
        // A reason already in words wins; only when it is empty is one derived from the fault of
        // opening the file. The path goes in unconverted, unlike the name used below.
        return cannotReadFileMessage(path, load.reason.isEmpty() ? fileFaultCause(load.openFault) : load.reason);
    case Outcome::InvalidHeader:
        return QStringLiteral("Invalid .ini file.  Please select an appropriate file.");
    case Outcome::Incomplete:
        return QStringLiteral("The configuration file %1 is incomplete at line %2. No setting was changed.")
            .arg(name, QString::number(load.faultyLine));
    case Outcome::LineTooLong:
        return QStringLiteral("The configuration file %1 is too long at line %2: a setting holds at most %3 "
                              "characters. No setting was changed.")
            .arg(name, QString::number(load.faultyLine), QString::number(longestSettingValue));
    }
    return {};
}
