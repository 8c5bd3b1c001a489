#include "messages/commandlinefaulttext.h"

#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"

#include <QDir>

QString commandLineFaultText(const Fault &fault)
{
    if (std::holds_alternative<CommandFault>(fault))
        return faultText(fault) + QLatin1Char('\n') + usageHint();
    const auto *configuration = std::get_if<ConfigurationFault>(&fault);
    if (configuration && configuration->what == ConfigurationFault::What::InvalidHeader)
        return QDir::toNativeSeparators(configuration->path) + QStringLiteral(": ") + faultText(fault);
    return faultText(fault);
}
