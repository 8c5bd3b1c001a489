#include "imagesize/fixedheaderformats.h"

#include <cstdint>

namespace {

std::uint32_t littleEndian32(const HeaderBytes &head, std::size_t at)
{
    return static_cast<std::uint32_t>(ByteWord(head.at(at), head.at(at + 1)))
        | static_cast<std::uint32_t>(ByteWord(head.at(at + 2), head.at(at + 3))) << 16;
}

bool isPng(const HeaderBytes &head)
{
    return head.at(0) == 0x89 && head.at(1) == 0x50 && head.at(2) == 0x4E;
}

// Colour types 0, 2, 3, 4 and 6 are the ones the PNG standard defines; any
// other byte 25 means the file is not taken for a PNG.
bool hasDefinedPngColourType(const HeaderBytes &head)
{
    const int colourType = head.at(25);
    return colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6;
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

// A RIFF file of form type WEBP. The RIFF size at 4 to 7 is not examined: a
// file cut short still says what it is in its first chunk.
bool isWebp(const HeaderBytes &head)
{
    return head.at(0) == 'R' && head.at(1) == 'I' && head.at(2) == 'F' && head.at(3) == 'F' && head.at(8) == 'W'
        && head.at(9) == 'E' && head.at(10) == 'B' && head.at(11) == 'P';
}

// The first chunk's type lies at 12 to 15, its size at 16 to 19 and its
// payload from 20 on.
constexpr std::size_t kWebpPayload = 20;

bool isWebpChunk(const HeaderBytes &head, const char (&type)[5])
{
    return head.at(12) == type[0] && head.at(13) == type[1] && head.at(14) == type[2] && head.at(15) == type[3];
}

// Whether the first count bytes of the payload lie inside the chunk by its
// size and inside the file. A field that is cut off must not read as 0: the
// lossless and extended headers store a size less one, so zeros would make a
// size of 1 x 1 out of nothing.
bool webpPayloadHolds(const HeaderBytes &head, std::uint32_t count)
{
    return littleEndian32(head, 16) >= count && head.size >= kWebpPayload + count;
}

// The lossy bitstream's key frame: a 3-byte frame tag whose lowest bit is 0,
// the start code 9D 01 2A, then the width and the height, 14 bits each below
// two scale bits that only ask a viewer to upscale.
ImageSize webpLossySize(const HeaderBytes &head)
{
    constexpr std::size_t p = kWebpPayload;
    const bool keyFrame = (head.at(p) & 1) == 0;
    if (!webpPayloadHolds(head, 10) || !keyFrame || head.at(p + 3) != 0x9D || head.at(p + 4) != 0x01
        || head.at(p + 5) != 0x2A)
        return {};
    return {ByteWord(head.at(p + 6), head.at(p + 7)) & 0x3FFF, ByteWord(head.at(p + 8), head.at(p + 9)) & 0x3FFF};
}

// The lossless bitstream: the signature byte 0x2F, then 32 little-endian bits
// holding the width less one (14 bits), the height less one (14 bits), the
// alpha hint (1 bit) and a version (3 bits) that must be 0.
ImageSize webpLosslessSize(const HeaderBytes &head)
{
    constexpr std::size_t p = kWebpPayload;
    if (!webpPayloadHolds(head, 5) || head.at(p) != 0x2F)
        return {};
    const std::uint32_t bits = littleEndian32(head, p + 1);
    if (bits >> 29 != 0)
        return {};
    return {static_cast<std::int32_t>((bits & 0x3FFF) + 1), static_cast<std::int32_t>((bits >> 14 & 0x3FFF) + 1)};
}

// The extended header: flags and three reserved bytes, then the canvas width
// less one and height less one in 24 bits each. The canvas is the picture's
// size whatever the chunks after it hold, and an animation's frames are
// placed on it. 24 bits can say more than 65,535; only the low 16 bits are
// kept, as for PNG and BMP.
ImageSize webpExtendedSize(const HeaderBytes &head)
{
    constexpr std::size_t p = kWebpPayload;
    if (!webpPayloadHolds(head, 10))
        return {};
    const auto canvasSide = [&head](std::size_t at) {
        const std::uint32_t lessOne = static_cast<std::uint32_t>(ByteWord(head.at(at), head.at(at + 1)))
            | static_cast<std::uint32_t>(head.at(at + 2)) << 16;
        return static_cast<std::int32_t>((lessOne + 1) & 0xFFFFu);
    };
    return {canvasSide(p + 4), canvasSide(p + 7)};
}

// A WebP begins with one of three chunks; any other first chunk, or one cut
// off before its size, gives 0 x 0.
ImageSize webpSize(const HeaderBytes &head)
{
    if (isWebpChunk(head, "VP8 "))
        return webpLossySize(head);
    if (isWebpChunk(head, "VP8L"))
        return webpLosslessSize(head);
    if (isWebpChunk(head, "VP8X"))
        return webpExtendedSize(head);
    return {};
}

}  // namespace

std::optional<ImageSize> sizeOfFixedHeader(const HeaderBytes &head)
{
    // Four tests one after the other; their signatures differ in the first
    // byte, so at most one of them matches. A WebP is never scanned for a
    // JPEG, even when its first chunk cannot be sized: its compressed data
    // may hold any bytes.
    std::optional<ImageSize> size;
    if (isPng(head) && hasDefinedPngColourType(head))
        size = pngSize(head);
    if (isGif(head))
        size = gifSize(head);
    if (isBmp(head))
        size = bmpSize(head);
    if (isWebp(head))
        size = webpSize(head);
    return size;
}
