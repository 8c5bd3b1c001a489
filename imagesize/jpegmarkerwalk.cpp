#include "imagesize/jpegmarkerwalk.h"

#include "imagesize/exiforientation.h"
#include "imagesize/jpeg.h"
#include "imagesize/jpegchaincontinuation.h"

#include <algorithm>
#include <cstring>

std::optional<std::size_t> findStartOfImage(const HeaderBytes &head)
{
    // A first match at 65,523 or later would put the walk's start at the limit,
    // which ends the scan as surely as no match. Bytes past the file's end read
    // as 0 and cannot match, so only held bytes need looking at.
    const std::size_t end = std::min(head.size, kJpegScanLimit);
    const unsigned char *const begin = head.data;
    const unsigned char *at = begin;
    while (end >= 3 && at <= begin + end - 3) {
        const auto left = static_cast<std::size_t>(begin + end - 2 - at);
        at = static_cast<const unsigned char *>(std::memchr(at, kMarkerPrefix, left));
        if (at == nullptr)
            return std::nullopt;
        if (at[1] == kStartOfImage && at[2] == kMarkerPrefix)
            return static_cast<std::size_t>(at - begin);
        ++at;
    }
    return std::nullopt;
}

namespace {

// Number of lines, then samples per line, behind the length and the sample
// precision of the frame header at pos.
ImageSize frameSizeInHeader(const HeaderBytes &head, std::size_t pos)
{
    return {ByteWord(head.at(pos + 8), head.at(pos + 7)), ByteWord(head.at(pos + 6), head.at(pos + 5))};
}

// Where single steps from pos, which begins no marker, stop: the walk steps
// over every byte that is not 0xFF one at a time, so it goes straight to the
// next 0xFF after pos, or to the limit when there is none before it.
std::size_t nextStepAfter(const HeaderBytes &head, std::size_t pos)
{
    const std::size_t next = pos + 1;
    const std::size_t end = std::min(head.size, kJpegScanLimit);
    if (next >= end)
        return kJpegScanLimit;
    const void *found = std::memchr(head.data + next, kMarkerPrefix, end - next);
    if (found == nullptr)
        return kJpegScanLimit;
    return static_cast<std::size_t>(static_cast<const unsigned char *>(found) - head.data);
}

}  // namespace

ImageSize sizeOfJpeg(const HeaderBytes &head, ImageBytes &file)
{
    const std::optional<std::size_t> start = findStartOfImage(head);
    if (!start)
        return {};
    ExifOrientation orientation;
    std::size_t pos = *start + 2;
    // Below the limit every byte read is at most pos + 8 = 65,532, so all reads
    // stay within the header.
    for (;;) {
        if (head.at(pos) == kMarkerPrefix && head.at(pos + 1) != kMarkerPrefix) {
            const int code = head.at(pos + 1);
            if (isStartOfFrame(code))
                return orientation.turnAtFrame(file, pos, frameSizeInHeader(head, pos));
            // Every other code, even one that has no length in the standard, is
            // read as if a length followed. The jump lands on the segment's
            // last byte; the single step below then reaches the next marker.
            const std::int32_t length = ByteWord(head.at(pos + 3), head.at(pos + 2));
            if (code == kApp1)
                orientation.meetApp1(file, pos, static_cast<std::uint32_t>(length));
            pos += 1 + static_cast<std::size_t>(length);
            if (pos >= kJpegScanLimit)
                return continueMarkerChain(file, pos, ChainPlace::lastByteOfSegment, orientation);
        } else {
            pos = nextStepAfter(head, pos);
            if (pos >= kJpegScanLimit)
                return continueMarkerChain(file, pos, ChainPlace::markerPlace, orientation);
        }
    }
}
