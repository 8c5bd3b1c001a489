#include "messages/commandlinefaulttext.h"

#include "config/configurationfile.h"
#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"

#include <QDir>

namespace {

// Bytes of a file as a message can show them: printable ASCII as it is, every
// other byte as \xHH.
QString shownBytes(QByteArrayView bytes)
{
    QString shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            shown.append(QLatin1Char(c));
        else
            shown.append(QStringLiteral("\\x")
                         + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    }
    return shown;
}

// A file whose first line is no header: what it holds, and what it must be.
QString invalidHeaderText(const ConfigurationFault &fault)
{
    const QString holds = fault.firstLine.isEmpty()
        ? QStringLiteral("its first line is empty")
        : QStringLiteral("its first line is \"%1\"").arg(shownBytes(fault.firstLine));
    return QStringLiteral("%1 is not a Folvane configuration file: %2, where it must be \"%3\" (or \"%4\" in "
                          "an older file). No setting was read.")
        .arg(QDir::toNativeSeparators(fault.path), holds, QLatin1String(currentHeader), QLatin1String(olderHeader));
}

}  // namespace

QString commandLineFaultText(const Fault &fault)
{
    if (std::holds_alternative<CommandFault>(fault))
        return faultText(fault) + QLatin1Char('\n') + usageHint();
    const auto *configuration = std::get_if<ConfigurationFault>(&fault);
    if (configuration && configuration->what == ConfigurationFault::What::InvalidHeader)
        return invalidHeaderText(*configuration);
    return faultText(fault);
}
