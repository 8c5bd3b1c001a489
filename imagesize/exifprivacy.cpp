#include "imagesize/exifprivacy.h"

#include "imagesize/headerbytes.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagehead.h"
#include "imagesize/jpeg.h"
#include "imagesize/jpegmarkerwalk.h"
#include "imagesize/tiffsegment.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::uint32_t kGpsDirectoryTag = 0x8825;
constexpr std::uint32_t kBodySerialNumberTag = 0xA431;
constexpr std::uint32_t kCameraSerialNumberTag = 0xC62F;
constexpr std::uint32_t kTypeIfd = 13;
// Real photos put their Exif block first; a walk that meets this many
// segments before it gives up, so that a crafted file cannot hold it.
constexpr int kMostSegments = 1000;

// The entries of one directory, as far as they lie whole inside the segment.
struct Directory {
    const TiffSegment &segment;
    std::uint64_t start;

    std::uint32_t entryCount() const { return segment.number(start, 2).value_or(0); }
    std::uint64_t entry(std::uint32_t k) const { return start + 2 + k * kTiffEntrySize; }
    bool holds(std::uint32_t k) const { return segment.fits(entry(k), kTiffEntrySize); }
};

// The directory that the pointer entry at entryPos names: one LONG or IFD.
std::optional<std::uint64_t> pointedDirectory(const TiffSegment &segment, std::uint64_t tiffStart,
                                              std::uint64_t entryPos)
{
    const auto type = segment.number(entryPos + 2, 2);
    const auto count = segment.number(entryPos + 4, 4);
    if (!type || !count || (*type != kTiffTypeLong && *type != kTypeIfd) || *count != 1)
        return std::nullopt;
    const auto offset = segment.number(entryPos + 8, 4);
    if (!offset)
        return std::nullopt;
    return tiffStart + *offset;
}

// Whether the entry at entryPos has a value of at least one item.
bool hasValue(const TiffSegment &segment, std::uint64_t entryPos)
{
    return segment.number(entryPos + 4, 4).value_or(0) >= 1;
}

// Whether the directory at start holds tag with a value.
bool holdsTag(const TiffSegment &segment, std::uint64_t start, std::uint32_t tag)
{
    const Directory directory{segment, start};
    const std::uint32_t count = directory.entryCount();
    for (std::uint32_t k = 0; k < count && directory.holds(k); ++k) {
        if (segment.number(directory.entry(k), 2) == tag && hasValue(segment, directory.entry(k)))
            return true;
    }
    return false;
}

// The GPS directory holds at least one entry inside the segment.
bool holdsGpsEntries(const TiffSegment &segment, std::uint64_t start)
{
    const Directory directory{segment, start};
    return directory.entryCount() >= 1 && directory.holds(0);
}

ExifPrivacy privacyOfPayload(ImageBytes &file, std::uint64_t payload, std::uint64_t end)
{
    TiffSegment segment{file, end};
    if (!segment.fits(payload, kExifSignatureSize + 1) || !segment.matches(payload, "Exif\0", 5))
        return {};
    const std::uint64_t tiffStart = payload + kExifSignatureSize;
    if (segment.matches(tiffStart, "MM\0*", 4))
        segment.bigEndian = true;
    else if (!segment.matches(tiffStart, "II*\0", 4))
        return {};
    const auto firstOffset = segment.number(tiffStart + 4, 4);
    if (!firstOffset)
        return {};
    ExifPrivacy privacy;
    const Directory ifd0{segment, tiffStart + *firstOffset};
    const std::uint32_t count = ifd0.entryCount();
    for (std::uint32_t k = 0; k < count && ifd0.holds(k); ++k) {
        const std::uint64_t entry = ifd0.entry(k);
        const auto tag = segment.number(entry, 2);
        if (tag == kCameraSerialNumberTag && hasValue(segment, entry)) {
            privacy.serialNumber = true;
        } else if (tag == kGpsDirectoryTag) {
            if (const auto gps = pointedDirectory(segment, tiffStart, entry))
                privacy.gpsPosition = privacy.gpsPosition || holdsGpsEntries(segment, *gps);
        } else if (tag == kExifDirectoryTag) {
            if (const auto exif = pointedDirectory(segment, tiffStart, entry))
                privacy.serialNumber = privacy.serialNumber || holdsTag(segment, *exif, kBodySerialNumberTag);
        }
    }
    return privacy;
}

// The first Exif block before the first scan, the segments walked by their
// lengths from the start of image; a marker past the header ends the walk.
ExifPrivacy privacyOfJpeg(const HeaderBytes &head, ImageBytes &file)
{
    const std::optional<std::size_t> start = findStartOfImage(head);
    if (!start)
        return {};
    std::uint64_t pos = *start + 2;
    for (int step = 0; step < kMostSegments && pos + 4 <= head.size; ++step) {
        if (head.at(pos) != kMarkerPrefix)
            return {};
        const int code = head.at(pos + 1);
        if (code == kMarkerPrefix) {
            ++pos;
            continue;
        }
        if (code == kStartOfScan || code == kEndOfImage || isStartOfFrame(code))
            return {};
        if (standsAlone(code)) {
            pos += 2;
            continue;
        }
        const std::uint32_t length = static_cast<std::uint32_t>(head.at(pos + 2)) << 8
            | static_cast<std::uint32_t>(head.at(pos + 3));
        if (length < 2)
            return {};
        if (code == kApp1 && TiffSegment{file, pos + 2 + length}.matches(pos + 4, "Exif\0", 5))
            return privacyOfPayload(file, pos + 4, pos + 2 + length);
        pos += 2 + length;
    }
    return {};
}

}  // namespace

ExifPrivacy exifPrivacyOfApp1(const unsigned char *payload, std::size_t size)
{
    if (payload == nullptr)
        return {};
    ImageBytes bytes(payload, size);
    return privacyOfPayload(bytes, 0, size);
}

ExifPrivacy exifPrivacyOfJpeg(const unsigned char *data, std::size_t size)
{
    if (data == nullptr)
        return {};
    const HeaderBytes head{data, std::min(size, kHeaderBufferSize)};
    ImageBytes whole(data, size);
    return privacyOfJpeg(head, whole);
}

ExifPrivacy exifPrivacyOfFile(const std::string &path)
{
    return lookAtImageHead<ExifPrivacy>(path, privacyOfJpeg);
}
