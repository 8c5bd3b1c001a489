// imagesize/exifprivacy.h: whether a JPEG's Exif blocks or XMP packet tell
// where the photo was taken or which camera took it. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a JPEG's metadata gives away besides the picture.
struct ExifPrivacy {
    // IFD0 of an Exif block holds a GPS directory pointer (tag 0x8825, one
    // LONG or IFD) whose directory has at least one entry inside the segment;
    // or an XMP packet gives exif:GPSLatitude a value (xmpHoldsGpsPosition).
    bool gpsPosition = false;
    // The Exif directory that IFD0 points to (tag 0x8769) holds a
    // BodySerialNumber (0xA431), or IFD0 a camera serial number (0xC62F),
    // with a count of at least 1.
    bool serialNumber = false;

    bool any() const { return gpsPosition || serialNumber; }
    friend bool operator==(const ExifPrivacy &, const ExifPrivacy &) = default;
};

// How far into a file the walk over a JPEG's segments goes: a segment that
// begins at this byte or later is not looked at. A camera's Exif block is at
// most 64 KiB; with ICC profiles, Photoshop's blocks and the extended XMP in
// which a phone keeps a depth map or a second picture, the metadata of real
// photos stays within a few MiB before their scan. A crafted file of tiny
// segments costs at most this many bytes' walk.
inline constexpr std::uint64_t kExifPrivacyReadLimit = std::uint64_t(8) << 20;

// Reads an APP1 segment's payload (its bytes after the two length bytes,
// payload[0..size)): nothing when it is no Exif block. Never reads outside the
// payload; a directory or entry that does not lie whole inside it counts as
// missing.
ExifPrivacy exifPrivacyOfApp1(const unsigned char *payload, std::size_t size);

// The same for every Exif block and XMP packet among the APP1 segments before
// the first scan of the JPEG held in data[0..size) (a file, or as much of its
// start as the caller has), the segments walked by their lengths up to the
// start of scan, the end of image, a byte that begins no marker, the end of
// the bytes or kExifPrivacyReadLimit; what the blocks before that give is the
// answer. Nothing for what is no JPEG, or has no such block there.
ExifPrivacy exifPrivacyOfJpeg(const unsigned char *data, std::size_t size);

// The same for the JPEG file at path (a local 8-bit file name): its first
// 65,536 bytes are read at once, as the size reader reads them, and the walk
// reads on in the file only the segments' markers and lengths and the APP1
// blocks it meets, never past kExifPrivacyReadLimit but for the rest of a
// segment that begins before it. A missing or unreadable file gives nothing.
// The file is only read, never changed.
ExifPrivacy exifPrivacyOfFile(const std::string &path);
