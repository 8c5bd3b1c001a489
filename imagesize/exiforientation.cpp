#include "imagesize/exiforientation.h"

#include "imagesize/jpeg.h"
#include "imagesize/tiffsegment.h"

#include <optional>

namespace {

constexpr std::uint32_t kOrientationTag = 0x0112;
// The segments between a frame header and its scan are a few tables in real
// photos; a search that passes a million bytes and markers there gives up, so
// that a crafted file cannot hold the reader.
constexpr int kMostStepsToScan = 1'000'000;

// The length field of the marker segment at pos, or none past the file's end.
std::optional<std::uint32_t> segmentLength(ImageBytes &file, std::uint64_t pos)
{
    const int high = file.byteAt(pos + 2);
    const int low = file.byteAt(pos + 3);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(high) << 8 | static_cast<std::uint32_t>(low);
}

// Whether the entry at entryPos is an Orientation the browser takes: one
// SHORT, its value inside the entry, from 1 to 8. Any other type or count, or
// a value outside, is passed over, and a later entry may still give one.
int orientationOfEntry(const TiffSegment &segment, std::uint64_t entryPos)
{
    const auto type = segment.number(entryPos + 2, 2);
    const auto count = segment.number(entryPos + 4, 4);
    if (!type || !count || *type != kTiffTypeShort || *count != 1)
        return 0;
    const auto value = segment.number(entryPos + 8, 2);
    return value && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : 0;
}

// The offset that an ExifIFD pointer entry gives, when it is one LONG.
std::optional<std::uint32_t> exifDirectoryOffset(const TiffSegment &segment, std::uint64_t entryPos)
{
    const auto type = segment.number(entryPos + 2, 2);
    const auto count = segment.number(entryPos + 4, 4);
    if (!type || !count || *type != kTiffTypeLong || *count != 1)
        return std::nullopt;
    return segment.number(entryPos + 8, 4);
}

// Looks through the entries of the directory at `directory` for an
// Orientation; an entry that does not lie whole inside the segment ends the
// search. In IFD0 (withExifDirectory) the first ExifIFD pointer's directory is
// searched where the pointer stands; no other pointer is followed.
int orientationInDirectory(const TiffSegment &segment, std::uint64_t tiffStart, std::uint64_t directory,
                           bool withExifDirectory)
{
    const auto entryCount = segment.number(directory, 2);
    if (!entryCount)
        return 0;
    for (std::uint32_t k = 0; k < *entryCount; ++k) {
        const std::uint64_t entry = directory + 2 + k * kTiffEntrySize;
        if (!segment.fits(entry, kTiffEntrySize))
            return 0;
        const auto tag = segment.number(entry, 2);
        if (!tag)
            return 0;
        if (*tag == kOrientationTag) {
            if (const int orientation = orientationOfEntry(segment, entry))
                return orientation;
        } else if (*tag == kExifDirectoryTag && withExifDirectory) {
            if (const auto offset = exifDirectoryOffset(segment, entry)) {
                withExifDirectory = false;
                if (const int orientation = orientationInDirectory(segment, tiffStart, tiffStart + *offset, false))
                    return orientation;
            }
        }
    }
    return 0;
}

}  // namespace

ExifBlock readExifBlock(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length)
{
    // The length counts its own two bytes; the payload follows them.
    if (length < 2)
        return {};
    return readExifPayload(file, markerPos + 4, markerPos + 2 + length);
}

ExifBlock readExifPayload(ImageBytes &file, std::uint64_t payload, std::uint64_t end)
{
    TiffSegment segment{file, end};
    if (!segment.fits(payload, kExifSignatureSize + 1) || !segment.matches(payload, "Exif\0", 5))
        return {};
    const std::uint64_t tiffStart = payload + kExifSignatureSize;
    if (segment.matches(tiffStart, "MM\0*", 4))
        segment.bigEndian = true;
    else if (!segment.matches(tiffStart, "II*\0", 4))
        return {true, 0};
    const auto directoryOffset = segment.number(tiffStart + 4, 4);
    if (!directoryOffset)
        return {true, 0};
    return {true, orientationInDirectory(segment, tiffStart, tiffStart + *directoryOffset, true)};
}

void ExifOrientation::meetApp1(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length)
{
    if (m_met)
        return;
    const ExifBlock block = readExifBlock(file, markerPos, length);
    m_met = block.isExif;
    m_orientation = block.orientation;
}

ImageSize ExifOrientation::turnAtFrame(ImageBytes &file, std::uint64_t framePos, ImageSize stored)
{
    if (m_met || stored == ImageSize{})
        return turn(stored);
    const auto frameLength = segmentLength(file, framePos);
    if (!frameLength)
        return stored;
    std::uint64_t pos = framePos + 2 + *frameLength;
    for (int step = 0; step < kMostStepsToScan && !m_met; ++step) {
        const int first = file.byteAt(pos);
        if (first < 0)
            break;
        const int code = first == kMarkerPrefix ? file.byteAt(pos + 1) : 0;
        if (code < 0)
            break;
        // A stray byte and a fill byte are passed over one at a time, and a
        // code that has no length (0xFF 0x00 among them) as a whole.
        if (first != kMarkerPrefix || code == kMarkerPrefix) {
            ++pos;
            continue;
        }
        if (code == kStartOfScan || code == kEndOfImage || code == kStartOfImage || isStartOfFrame(code))
            break;
        if (standsAlone(code)) {
            pos += 2;
            continue;
        }
        const auto length = segmentLength(file, pos);
        if (!length)
            break;
        if (code == kApp1)
            meetApp1(file, pos, *length);
        pos += 2 + *length;
    }
    return turn(stored);
}

ImageSize ExifOrientation::turn(ImageSize stored) const
{
    if (m_orientation >= 5 && m_orientation <= 8)
        return {stored.height, stored.width};
    return stored;
}

std::optional<int> exifOrientationOfApp1(const unsigned char *payload, std::size_t size)
{
    ImageBytes bytes(payload, size);
    const ExifBlock block = readExifPayload(bytes, 0, size);
    if (!block.isExif)
        return std::nullopt;
    return block.orientation;
}
