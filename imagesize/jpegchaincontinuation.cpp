#include "imagesize/jpegchaincontinuation.h"

#include "imagesize/jpeg.h"

#include <optional>

namespace {

// Two bytes of the file as a big-endian 16-bit value, or none past its end.
std::optional<std::int32_t> bigEndian16(ImageBytes &file, std::uint64_t pos)
{
    const int high = file.byteAt(pos);
    const int low = file.byteAt(pos + 1);
    if (high < 0 || low < 0)
        return std::nullopt;
    return ByteWord(low, high);
}

// The number of lines and samples per line behind the frame marker at pos; a
// frame header cut off by the end of the file gives 0 x 0.
ImageSize frameSizeInFile(ImageBytes &file, std::uint64_t pos)
{
    const auto height = bigEndian16(file, pos + 5);
    const auto width = bigEndian16(file, pos + 7);
    if (!height || !width)
        return {};
    return {*width, *height};
}

// Real photos have at most a few hundred segments and fill bytes after their
// first 64 KiB; a file whose chain goes on for a million steps (two a segment)
// is not sized, so that a crafted chain cannot hold the window for minutes.
constexpr int kMostStepsPastHeader = 1'000'000;

}  // namespace

ImageSize continueMarkerChain(ImageBytes &file, std::uint64_t pos, ChainPlace place, ExifOrientation &orientation)
{
    // The same rules as the walk in the header, but a byte that is neither a
    // marker nor a fill byte is stepped over only right after a jump, where
    // the walk lands on the segment's last byte.
    bool mayStepOver = place == ChainPlace::lastByteOfSegment;
    for (int step = 0; step < kMostStepsPastHeader; ++step) {
        const int first = file.byteAt(pos);
        if (first < 0)
            return {};
        if (first != kMarkerPrefix) {
            if (!mayStepOver)
                return {};
            mayStepOver = false;
            ++pos;
            continue;
        }
        const int code = file.byteAt(pos + 1);
        if (code < 0)
            return {};
        if (code == kMarkerPrefix) {
            mayStepOver = false;
            ++pos;
            continue;
        }
        if (isStartOfFrame(code))
            return orientation.turnAtFrame(file, pos, frameSizeInFile(file, pos));
        const auto length = bigEndian16(file, pos + 2);
        if (!length)
            return {};
        if (code == kApp1)
            orientation.meetApp1(file, pos, static_cast<std::uint32_t>(*length));
        pos += 1 + static_cast<std::uint64_t>(*length);
        mayStepOver = true;
    }
    return {};
}
