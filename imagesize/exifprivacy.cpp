#include "imagesize/exifprivacy.h"

#include "imagesize/headerbytes.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagehead.h"
#include "imagesize/jpeg.h"
#include "imagesize/jpegmarkerwalk.h"
#include "imagesize/tiffsegment.h"
#include "imagesize/xmpgps.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kGpsDirectoryTag = 0x8825;
constexpr std::uint32_t kBodySerialNumberTag = 0xA431;
constexpr std::uint32_t kCameraSerialNumberTag = 0xC62F;
constexpr std::uint32_t kTypeIfd = 13;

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

void addTo(ExifPrivacy &found, const ExifPrivacy &more)
{
    found.gpsPosition = found.gpsPosition || more.gpsPosition;
    found.serialNumber = found.serialNumber || more.serialNumber;
}

// The APP1 segment whose payload is the size bytes at payload: an Exif block
// read in place, or an XMP packet read whole (at most 65,533 bytes).
ExifPrivacy privacyOfApp1(ImageBytes &file, std::uint64_t payload, std::uint32_t size)
{
    const std::uint64_t end = payload + size;
    const TiffSegment segment{file, end};
    if (segment.matches(payload, "Exif\0", 5))
        return privacyOfPayload(file, payload, end);
    if (!segment.matches(payload, kXmpSignature, int(kXmpSignatureSize)))
        return {};
    std::vector<unsigned char> packet(size);
    const std::size_t copied = file.copyOut(payload, packet.data(), packet.size());
    ExifPrivacy privacy;
    privacy.gpsPosition = xmpHoldsGpsPosition(packet.data(), copied);
    return privacy;
}

// Every Exif block and XMP packet before the first scan, the segments walked
// by their lengths from the start of image through the whole file; a byte
// that begins no marker, the end of the file or the read limit ends the walk.
ExifPrivacy privacyOfJpeg(const HeaderBytes &head, ImageBytes &file)
{
    const std::optional<std::size_t> start = findStartOfImage(head);
    if (!start)
        return {};
    ExifPrivacy found;
    std::uint64_t pos = *start + 2;
    while (pos < kExifPrivacyReadLimit && !(found.gpsPosition && found.serialNumber)) {
        if (file.byteAt(pos) != kMarkerPrefix)
            break;
        const int code = file.byteAt(pos + 1);
        if (code == kMarkerPrefix) {
            ++pos;
            continue;
        }
        if (code < 0 || code == kStartOfScan || code == kEndOfImage)
            break;
        if (standsAlone(code)) {
            pos += 2;
            continue;
        }
        const int high = file.byteAt(pos + 2);
        const int low = file.byteAt(pos + 3);
        if (high < 0 || low < 0)
            break;
        const auto length = static_cast<std::uint32_t>(high) << 8 | static_cast<std::uint32_t>(low);
        if (length < 2)
            break;
        if (code == kApp1)
            addTo(found, privacyOfApp1(file, pos + 4, length - 2));
        pos += 2 + length;
    }
    return found;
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
