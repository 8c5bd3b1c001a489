#include "imagesize/imagesize.h"

namespace {

// The results of the last GetImageSize call; 0 before the first one.
std::int32_t lastWidth = 0;
std::int32_t lastHeight = 0;

} // namespace

void GetImageSize(const std::string &path)
{
    lastWidth = 0;
    lastHeight = 0;
    const ImageSize size = imageSizeOfFile(path);
    lastWidth = size.width;
    lastHeight = size.height;
}

std::int32_t ImageWidth()
{
    return lastWidth;
}

std::int32_t ImageHeight()
{
    return lastHeight;
}
