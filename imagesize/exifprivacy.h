// imagesize/exifprivacy.h: whether a JPEG's Exif block tells where the photo
// was taken or which camera took it. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <string>

// What an Exif block gives away besides the picture.
struct ExifPrivacy {
    // IFD0 holds a GPS directory pointer (tag 0x8825, one LONG or IFD) whose
    // directory has at least one entry inside the segment.
    bool gpsPosition = false;
    // The Exif directory that IFD0 points to (tag 0x8769) holds a
    // BodySerialNumber (0xA431), or IFD0 a camera serial number (0xC62F),
    // with a count of at least 1.
    bool serialNumber = false;

    bool any() const { return gpsPosition || serialNumber; }
    friend bool operator==(const ExifPrivacy &, const ExifPrivacy &) = default;
};

// Reads an APP1 segment's payload (its bytes after the two length bytes,
// payload[0..size)): nothing when it is no Exif block. Never reads outside the
// payload; a directory or entry that does not lie whole inside it counts as
// missing.
ExifPrivacy exifPrivacyOfApp1(const unsigned char *payload, std::size_t size);

// The same for the first Exif block among the APP1 segments before the first
// scan of the JPEG held in data[0..size) (a file, or as much of its start as
// the caller has). Nothing for what is no JPEG, or has no Exif block there.
ExifPrivacy exifPrivacyOfJpeg(const unsigned char *data, std::size_t size);

// The same for the JPEG file at path (a local 8-bit file name): its first
// 65,536 bytes are read at once, as the size reader reads them, and only the
// rest of an APP1 segment that begins in them is read further. A missing or
// unreadable file gives nothing. The file is only read, never changed.
ExifPrivacy exifPrivacyOfFile(const std::string &path);
