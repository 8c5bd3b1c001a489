#include "imagesize/fixedheaderformats.h"

#include <cstdint>

namespace {

bool isPng(const HeaderBytes &head)
{
    return head.at(0) == 0x89 && head.at(1) == 0x50 && head.at(2) == 0x4E;
}

// Colour types 0, 2, 3, 4 and 6 are the ones the PNG standard defines; any
// other byte 25 means the file is not taken for a PNG.
bool hasDefinedPngColourType(const HeaderBytes &head)
{
    const int colourType = head.at(25);
    return colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4
        || colourType == 6;
}

// The low halves of the big-endian 32-bit width and height of the IHDR chunk.
ImageSize pngSize(const HeaderBytes &head)
{
    return {ByteWord(head.at(19), head.at(18)), ByteWord(head.at(23), head.at(22))};
}

bool isGif(const HeaderBytes &head)
{
    return head.at(0) == 'G' && head.at(1) == 'I' && head.at(2) == 'F';
}

// The little-endian logical screen width and height; the frames' own sizes and
// the version letters do not matter.
ImageSize gifSize(const HeaderBytes &head)
{
    return {ByteWord(head.at(6), head.at(7)), ByteWord(head.at(8), head.at(9))};
}

bool isBmp(const HeaderBytes &head)
{
    return head.at(0) == 'B' && head.at(1) == 'M';
}

std::uint32_t littleEndian32(const HeaderBytes &head, std::size_t at)
{
    return static_cast<std::uint32_t>(ByteWord(head.at(at), head.at(at + 1)))
        | static_cast<std::uint32_t>(ByteWord(head.at(at + 2), head.at(at + 3))) << 16;
}

// The old 12-byte core header keeps 16-bit width and height at 18 and 20. The
// later headers keep 32-bit ones at 18 and 22, and a negative height only says
// that the rows are stored top-down, so the height counts by its magnitude.
// Only the low 16 bits of a 32-bit dimension are kept.
ImageSize bmpSize(const HeaderBytes &head)
{
    constexpr std::uint32_t coreHeaderSize = 12;
    const std::int32_t width = ByteWord(head.at(18), head.at(19));
    if (littleEndian32(head, 14) == coreHeaderSize)
        return {width, ByteWord(head.at(20), head.at(21))};
    const std::uint32_t stored = littleEndian32(head, 22);
    const bool topDown = (stored & 0x80000000u) != 0;
    const std::uint32_t magnitude = topDown ? 0u - stored : stored;
    return {width, static_cast<std::int32_t>(magnitude & 0xFFFFu)};
}

} // namespace

std::optional<ImageSize> sizeOfFixedHeader(const HeaderBytes &head)
{
    // Three tests one after the other; their signatures differ in the first
    // byte, so at most one of them matches.
    std::optional<ImageSize> size;
    if (isPng(head) && hasDefinedPngColourType(head))
        size = pngSize(head);
    if (isGif(head))
        size = gifSize(head);
    if (isBmp(head))
        size = bmpSize(head);
    return size;
}
