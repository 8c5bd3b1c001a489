#include "imagesize/exiforientation.h"

#include "imagesize/jpeg.h"

#include <optional>

namespace {

constexpr int kOrientationTag = 0x0112;
constexpr int kTypeShort = 3;
constexpr int kTypeLong = 4;
constexpr int kTypeSignedShort = 8;
constexpr int kTypeSignedLong = 9;
constexpr std::uint64_t kEntrySize = 12;

// The bytes [begin, end) of one APP1 segment, read as numbers in the byte
// order of its TIFF header.
struct SegmentReader {
    ImageBytes &file;
    std::uint64_t end;
    bool bigEndian = false;

    std::optional<std::uint32_t> number(std::uint64_t pos, int width) const
    {
        if (!fits(pos, static_cast<std::uint64_t>(width)))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int k = 0; k < width; ++k) {
            const int byte = file.byteAt(pos + static_cast<std::uint64_t>(bigEndian ? k : width - 1 - k));
            if (byte < 0)
                return std::nullopt;
            value = value << 8 | static_cast<std::uint32_t>(byte);
        }
        return value;
    }

    bool fits(std::uint64_t pos, std::uint64_t count) const { return pos <= end && end - pos >= count; }

    bool matches(std::uint64_t pos, const char *text, int count) const
    {
        if (!fits(pos, static_cast<std::uint64_t>(count)))
            return false;
        for (int k = 0; k < count; ++k) {
            if (file.byteAt(pos + static_cast<std::uint64_t>(k)) != static_cast<unsigned char>(text[k]))
                return false;
        }
        return true;
    }
};

int typeWidth(std::uint32_t type)
{
    switch (type) {
    case kTypeShort:
    case kTypeSignedShort:
        return 2;
    case kTypeLong:
    case kTypeSignedLong:
        return 4;
    default:
        return 0;
    }
}

std::int64_t signedValue(std::uint32_t raw, std::uint32_t type)
{
    if (type == kTypeSignedShort)
        return static_cast<std::int16_t>(raw);
    if (type == kTypeSignedLong)
        return static_cast<std::int32_t>(raw);
    return raw;
}

// The first value of the Orientation entry at entryPos: inside the entry when
// it fits into its four value bytes, else at the offset they give.
int orientationOfEntry(const SegmentReader &segment, std::uint64_t tiffStart, std::uint64_t entryPos)
{
    const auto type = segment.number(entryPos + 2, 2);
    const auto count = segment.number(entryPos + 4, 4);
    if (!type || !count || *count == 0)
        return 0;
    const int width = typeWidth(*type);
    if (width == 0)
        return 0;
    std::uint64_t valuePos = entryPos + 8;
    if (static_cast<std::uint64_t>(*count) * static_cast<std::uint64_t>(width) > 4) {
        const auto offset = segment.number(entryPos + 8, 4);
        if (!offset)
            return 0;
        valuePos = tiffStart + *offset;
    }
    const auto raw = segment.number(valuePos, width);
    if (!raw)
        return 0;
    const std::int64_t value = signedValue(*raw, *type);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
}

// Looks through the entries of IFD0 for the Orientation tag; an entry that
// does not lie whole inside the segment ends the search.
int orientationInFirstDirectory(const SegmentReader &segment, std::uint64_t tiffStart)
{
    const auto directoryOffset = segment.number(tiffStart + 4, 4);
    if (!directoryOffset)
        return 0;
    const std::uint64_t directory = tiffStart + *directoryOffset;
    const auto entryCount = segment.number(directory, 2);
    if (!entryCount)
        return 0;
    for (std::uint32_t k = 0; k < *entryCount; ++k) {
        const std::uint64_t entry = directory + 2 + k * kEntrySize;
        if (!segment.fits(entry, kEntrySize))
            return 0;
        const auto tag = segment.number(entry, 2);
        if (!tag)
            return 0;
        if (*tag == kOrientationTag)
            return orientationOfEntry(segment, tiffStart, entry);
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
    SegmentReader segment{file, end};
    if (!segment.matches(payload, "Exif\0\0", 6))
        return {};
    const std::uint64_t tiffStart = payload + 6;
    if (segment.matches(tiffStart, "MM\0*", 4))
        segment.bigEndian = true;
    else if (!segment.matches(tiffStart, "II*\0", 4))
        return {};
    return {true, orientationInFirstDirectory(segment, tiffStart)};
}

void ExifOrientation::meetApp1(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length)
{
    if (m_met)
        return;
    const ExifBlock block = readExifBlock(file, markerPos, length);
    m_met = block.isExif;
    m_orientation = block.orientation;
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
