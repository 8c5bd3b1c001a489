#include "messages/faulttext.h"

QString listFaultText(const ListFault &)
{
    return {};
}
