#include "messages/faulttext.h"

QString pageFaultText(const PageFault &)
{
    return {};
}
