#pragma once

#include "imagesize/imagesize.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The first-64-KiB reading rules written out literally, as a yardstick for the
// fuzzer and the corpus test: a zeroed buffer of 65,536 bytes, the four
// fixed-header tests, and the JPEG scan bounded by 65,525 that gives up at the
// bound. Whatever these rules size, the reader must size the same way, apart
// from the BMP height rule and the EXIF turn.
enum class FirstHeaderFormat { none, png, gif, bmp, webp, jpeg };

struct FirstHeaderResult {
    FirstHeaderFormat format = FirstHeaderFormat::none;
    ImageSize size;
};

inline FirstHeaderResult firstHeaderRulesSize(const unsigned char *data, std::size_t size)
{
    // One buffer for every call, zeroed anew each time.
    static std::vector<unsigned char> b(65536);
    std::fill(b.begin(), b.end(), 0);
    std::copy_n(data, std::min<std::size_t>(size, b.size()), b.begin());
    FirstHeaderResult result;
    if (b[0] == 0x89 && b[1] == 0x50 && b[2] == 0x4E) {
        const int colourType = b[25];
        if (colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6)
            result = {FirstHeaderFormat::png, {b[18] * 256 + b[19], b[22] * 256 + b[23]}};
    }
    if (b[0] == 0x47 && b[1] == 0x49 && b[2] == 0x46)
        result = {FirstHeaderFormat::gif, {b[7] * 256 + b[6], b[9] * 256 + b[8]}};
    if (b[0] == 0x42 && b[1] == 0x4D)
        result = {FirstHeaderFormat::bmp, {b[19] * 256 + b[18], b[23] * 256 + b[22]}};
    if (b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F' && b[8] == 'W' && b[9] == 'E' && b[10] == 'B'
        && b[11] == 'P') {
        // The first chunk alone, 0 x 0 unless its fields lie inside both the
        // chunk and the bytes given.
        result = {FirstHeaderFormat::webp, {}};
        const std::uint32_t chunkSize = b[16] | b[17] << 8 | b[18] << 16 | std::uint32_t(b[19]) << 24;
        const auto holds = [&](std::uint32_t count) { return chunkSize >= count && size >= 20 + count; };
        const auto chunkIs = [&](const char *type) { return std::equal(type, type + 4, b.begin() + 12); };
        if (chunkIs("VP8 ") && holds(10) && (b[20] & 1) == 0 && b[23] == 0x9D && b[24] == 0x01 && b[25] == 0x2A)
            result.size = {(b[27] * 256 + b[26]) % 16384, (b[29] * 256 + b[28]) % 16384};
        if (chunkIs("VP8L") && holds(5) && b[20] == 0x2F && b[24] < 32)
            result.size = {(b[22] % 64) * 256 + b[21] + 1, (b[24] % 16) * 1024 + b[23] * 4 + b[22] / 64 + 1};
        if (chunkIs("VP8X") && holds(10))
            result.size = {(b[26] * 65536 + b[25] * 256 + b[24] + 1) % 65536,
                           (b[29] * 65536 + b[28] * 256 + b[27] + 1) % 65536};
    }
    if (result.format != FirstHeaderFormat::none)
        return result;

    std::size_t i = 0;
    while (i <= 65525 && !(b[i] == 0xFF && b[i + 1] == 0xD8 && b[i + 2] == 0xFF))
        ++i;
    if (i > 65525)
        return result;
    std::size_t p = i + 2;
    while (p < 65525) {
        if (b[p] == 0xFF && b[p + 1] != 0xFF) {
            const int c = b[p + 1];
            const bool frame = (c >= 0xC0 && c <= 0xC3) || (c >= 0xC5 && c <= 0xC7) || (c >= 0xC9 && c <= 0xCB)
                || (c >= 0xCD && c <= 0xCF);
            if (frame)
                return {FirstHeaderFormat::jpeg, {b[p + 7] * 256 + b[p + 8], b[p + 5] * 256 + b[p + 6]}};
            p = p + 1 + static_cast<std::size_t>(b[p + 2] * 256 + b[p + 3]);
        } else {
            ++p;
        }
    }
    return result;
}

// Whether the reader's answer agrees with the yardstick: the same size for
// PNG, GIF, WebP and every JPEG frame found in the first 64 KiB (or that size
// turned), the same width for BMP; free where the yardstick found nothing.
inline bool agreesWithFirstHeaderRules(const FirstHeaderResult &rules, const ImageSize &size)
{
    switch (rules.format) {
    case FirstHeaderFormat::none:
        return true;
    case FirstHeaderFormat::png:
    case FirstHeaderFormat::gif:
    case FirstHeaderFormat::webp:
        return size == rules.size;
    case FirstHeaderFormat::bmp:
        return size.width == rules.size.width;
    case FirstHeaderFormat::jpeg:
        return size == rules.size || size == ImageSize{rules.size.height, rules.size.width};
    }
    return false;
}
