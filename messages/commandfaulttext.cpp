#include "messages/faulttext.h"

QString commandFaultText(const CommandFault &)
{
    return {};
}
