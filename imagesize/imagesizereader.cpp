#include "imagesize/imagesize.h"

#include "imagesize/fixedheaderformats.h"
#include "imagesize/headerbytes.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagehead.h"
#include "imagesize/jpegmarkerwalk.h"

#include <algorithm>
#include <optional>

namespace {

// PNG, GIF, BMP and WebP by their fixed headers; everything else goes to the
// JPEG scan, which may find a JPEG start anywhere in the header.
ImageSize sizeImage(const HeaderBytes &head, ImageBytes &file)
{
    if (const std::optional<ImageSize> fixed = sizeOfFixedHeader(head))
        return *fixed;
    return sizeOfJpeg(head, file);
}

}  // namespace

ImageSize imageSizeOfBytes(const unsigned char *data, std::size_t size)
{
    if (data == nullptr)
        size = 0;
    const HeaderBytes head{data, std::min(size, kHeaderBufferSize)};
    ImageBytes whole(data, size);
    return sizeImage(head, whole);
}

ImageSize imageSizeOfFile(const std::string &path)
{
    return lookAtImageHead<ImageSize>(path, sizeImage);
}
