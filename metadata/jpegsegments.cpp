/*
 * Steps through a JPEG's marker segments up to the picture data, reading only markers and lengths,
 * and picks out the Exif blocks on the way.
 */
#include "metadata/jpegsegments.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kExifSignature[] = {'E', 'x', 'i', 'f', 0, 0};

}  // namespace

std::optional<std::size_t> walkJpegSegments(
    const unsigned char *data, std::size_t size,
    const std::function<void(int code, std::size_t payload, std::size_t length)> &segment)
{
    if (data == nullptr || size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return std::nullopt;
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF)
            return pos;
        const int code = data[pos + 1];
        if (code == 0xFF) {
            // Extra 0xFF bytes may pad a marker; moving on by one finds its code.
            ++pos;
            continue;
        }
        if (code == 0xDA || code == 0xD9)
            return pos + 2;
        // Markers that stand alone: TEM, the restarts, a stray start of image.
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {
            pos += 2;
            continue;
        }
        // The big-endian length includes its own two bytes: 0x00 0x10 means 16, so 14 bytes of
        // payload.
        const std::size_t length = std::size_t(data[pos + 2]) << 8 | data[pos + 3];
        if (length < 2)
            return pos;
        // The loop's condition keeps the subtraction from wrapping; a segment cut short is
        // reported with the bytes there are.
        if (segment)
            segment(code, pos + 4, std::min(length - 2, size - (pos + 4)));
        pos += 2 + length;
    }
    return std::nullopt;
}

std::vector<std::pair<std::size_t, std::size_t>> jpegExifBlocks(const unsigned char *data, std::size_t size)
{
    std::vector<std::pair<std::size_t, std::size_t>> blocks;
    walkJpegSegments(data, size, [&](int code, std::size_t payload, std::size_t length) {
        // APP1 carries XMP too, so the signature decides. A block with nothing after it is left
        // out.
        if (code == 0xE1 && length > sizeof kExifSignature
            && std::memcmp(data + payload, kExifSignature, sizeof kExifSignature) == 0)
            blocks.emplace_back(payload + sizeof kExifSignature, length - sizeof kExifSignature);
    });
    return blocks;
}
