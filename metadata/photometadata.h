// metadata/photometadata.h: what a photo's own metadata says, read through
// exiv2: whether it gives away where it was taken or which camera took it, the
// texts its photographer gave it, and when it was taken. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// How much of a photo file is read: its first 32 MiB. A JPEG's metadata stands
// before its picture data, so a JPEG is read only up to its first scan; the
// metadata of a PNG, a WebP or a TIFF-based file can stand anywhere in it.
inline constexpr std::size_t kMetadataFileCap = std::size_t(32) << 20;

// How much memory reading one photo's metadata may hold besides the file's
// bytes. exiv2 copies every value it reads, and an XMP packet takes some
// forty times its size once parsed, so a crafted file could make a few MiB
// into gigabytes; the reading stops here instead (MetadataFault::TooMuchToHold).
inline constexpr std::size_t kMetadataHeldCap = std::size_t(16) << 20;

// Where in a file a piece of metadata was found.
enum class MetadataPlace {
    Exif,       // the Exif directories (IFD0, Exif, GPS), a TIFF-based file's own included
    MakerNote,  // the camera maker's note inside the Exif block
    Xmp,        // the XMP packet
};

// One serial number tag with a value, as exiv2 names it.
struct SerialNumberFound {
    MetadataPlace place = MetadataPlace::Exif;
    bool lens = false;  // a lens's serial number, else the camera body's
    std::string key;    // "Exif.Photo.BodySerialNumber", "Exif.Nikon3.SerialNumber", "Xmp.aux.SerialNumber"
    friend bool operator==(const SerialNumberFound &, const SerialNumberFound &) = default;
};

// What the metadata gives away besides the picture.
struct MetadataPrivacy {
    // The Exif GPS directory holds at least one tag with a value.
    bool gpsInExif = false;
    // An XMP property GPSLatitude or GPSLongitude (exif:, or inside a struct
    // such as Iptc4xmpExt:LocationCreated) has a value.
    bool gpsInXmp = false;
    // Every tag whose name holds "Serial" (BodySerialNumber, LensSerialNumber,
    // a DNG's CameraSerialNumber, a maker's SerialNumber or
    // InternalSerialNumber, XMP aux:SerialNumber) with a value that is not
    // blank and not all zeros, in the order exiv2 read them.
    std::vector<SerialNumberFound> serialNumbers;
    // An XMP packet that the XMP toolkit refuses (a repeated property, a
    // control byte in a value, an undeclared prefix), or a JPEG's Extended
    // XMP that is incomplete or refused: what it says is not all known.
    bool xmpNotRead = false;

    bool gpsPosition() const { return gpsInExif || gpsInXmp; }
    // Whether a serial number of a camera (lens false) or a lens (lens true) stands in place.
    bool serialNumberIn(MetadataPlace place, bool lens) const;
    bool any() const { return gpsPosition() || !serialNumbers.empty() || xmpNotRead; }
    friend bool operator==(const MetadataPrivacy &, const MetadataPrivacy &) = default;
};

// The texts a photographer gave the photo, each as UTF-8 with surrounding
// blanks and NULs taken off; a text that is blank then is none. XMP's language
// alternatives give their x-default entry, else their first. Camera
// boilerplate ("OLYMPUS DIGITAL CAMERA") is given as it stands: telling it
// from a caption is the caller's.
struct MetadataTexts {
    std::optional<std::string> altText;               // Xmp.iptc4xmpCore.AltTextAccessibility
    std::optional<std::string> xmpTitle;              // Xmp.dc.title
    std::optional<std::string> iptcObjectName;        // Iptc.Application2.ObjectName
    std::optional<std::string> xmpDescription;        // Xmp.dc.description
    std::optional<std::string> iptcCaption;           // Iptc.Application2.Caption (Caption-Abstract)
    std::optional<std::string> exifImageDescription;  // Exif.Image.ImageDescription
    std::optional<std::string> exifUserComment;       // Exif.Photo.UserComment, its character code resolved

    // The title: XMP's, else IPTC's Object Name.
    std::optional<std::string> title() const;
    // Every description there is, most trusted first: XMP's, IPTC's caption,
    // the Exif ImageDescription, the Exif UserComment.
    std::vector<std::string> descriptions() const;
    friend bool operator==(const MetadataTexts &, const MetadataTexts &) = default;
};

// When the photo was taken, as the camera's clock read it.
struct DateTaken {
    enum class Source {
        ExifDateTimeOriginal,    // Exif.Photo.DateTimeOriginal, with Exif.Photo.OffsetTimeOriginal
        XmpDateTimeOriginal,     // Xmp.exif.DateTimeOriginal
        XmpPhotoshopDateCreated  // Xmp.photoshop.DateCreated
    };
    Source source = Source::ExifDateTimeOriginal;
    // An XMP date may give only a year, or a year and month: the rest is then
    // the first month, day, hour and so on.
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // East of UTC in minutes, when the metadata tells it.
    std::optional<int> utcOffsetMinutes;
    friend bool operator==(const DateTaken &, const DateTaken &) = default;
};

// All that was read from a photo's metadata; a photo without any gives the
// defaults.
struct PhotoMetadata {
    MetadataPrivacy privacy;
    MetadataTexts texts;
    // DateTimeOriginal, else XMP's exif:DateTimeOriginal, else
    // photoshop:DateCreated; none when none holds a real date (a camera that
    // was never set writes "0000:00:00 00:00:00").
    std::optional<DateTaken> dateTaken;
    friend bool operator==(const PhotoMetadata &, const PhotoMetadata &) = default;
};

// Why a photo's metadata could not be read.
struct MetadataFault {
    enum class What {
        CannotOpen,      // the file could not be opened or read: error
        NotRegularFile,  // a folder, pipe or device: never opened for reading
        UnknownFormat,   // exiv2 knows no format it has: no metadata to read
        Unreadable,      // exiv2 refused its metadata: detail is exiv2's reason
        TooMuchToHold,   // reading it would hold more than kMetadataHeldCap
    };
    What what = What::Unreadable;
    int error = 0;       // CannotOpen: the errno value
    std::string detail;  // Unreadable: exiv2's message, in English
    // Unreadable: the file is larger than kMetadataFileCap and only its start was read.
    bool cutAtCap = false;
    friend bool operator==(const MetadataFault &, const MetadataFault &) = default;
};

// The metadata, or why it could not be read.
using MetadataResult = std::variant<PhotoMetadata, MetadataFault>;

// Reads the metadata of the image held in data[0..size) (JPEG, PNG, WebP,
// TIFF and the raw formats built on it, and every other format exiv2 reads).
// Never throws and never reads outside the bytes; holds at most
// kMetadataHeldCap while it reads. Gives UnknownFormat for bytes of no format
// exiv2 knows, Unreadable with exiv2's reason for metadata it refuses, and
// TooMuchToHold for metadata that would take more. Safe to call from several
// threads at once; exiv2 prints nothing.
MetadataResult readPhotoMetadata(const unsigned char *data, std::size_t size);

// The same for the file at path (a local 8-bit file name), of which at most
// kMetadataFileCap bytes are read. Only a regular file is opened, without
// waiting on a pipe (NotRegularFile); a file that cannot be opened or read
// gives CannotOpen with its errno (ENOENT when it is not there). The file is
// only read, never changed.
MetadataResult readPhotoMetadataFile(const std::string &path);
