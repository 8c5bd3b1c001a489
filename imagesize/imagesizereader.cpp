#include "imagesize/imagesize.h"

#include "imagesize/fixedheaderformats.h"
#include "imagesize/headerbytes.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagefile.h"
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
    ImageFile file(path);
    // Deliberately not zeroed: HeaderBytes reads every index past the bytes
    // read as 0.
    unsigned char buffer[kHeaderBufferSize];
    const HeadRead read = file.readHead(buffer, sizeof buffer);
    if (read.error || read.size == 0)
        return {};
    const HeaderBytes head{buffer, read.size};
    // A short read has taken the whole file; only a full header can have more
    // behind it for the JPEG walk to go on in.
    if (read.size < kHeaderBufferSize) {
        ImageBytes whole(buffer, read.size);
        return sizeImage(head, whole);
    }
    ImageBytes longFile(buffer, read.size, file.descriptor());
    return sizeImage(head, longFile);
}
