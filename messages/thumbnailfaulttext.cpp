#include "messages/faulttext.h"

QString thumbnailFaultText(const ThumbnailFault &)
{
    return {};
}
