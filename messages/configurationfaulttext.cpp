#include "messages/faulttext.h"

QString configurationFaultText(const ConfigurationFault &)
{
    return {};
}
