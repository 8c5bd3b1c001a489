// metadata/exiv2fields.h: the fields of PhotoMetadata taken from what exiv2
// read. Only the metadata room includes exiv2's headers.
#pragma once

#include "metadata/photometadata.h"

#include <exiv2/exiv2.hpp>

#include <optional>
#include <string>

// The GPS positions and serial numbers among the Exif tags and XMP properties.
MetadataPrivacy privacyOf(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp);

// The alt text, titles and descriptions.
MetadataTexts textsOf(const Exiv2::ExifData &exif, const Exiv2::IptcData &iptc, const Exiv2::XmpData &xmp);

// The date the photo was taken, from the first source that holds a real date.
std::optional<DateTaken> dateTakenOf(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp);

// text as UTF-8 (a byte sequence that is no UTF-8 read as windows-1252), without
// the blanks and NULs around it; none when nothing is left.
std::optional<std::string> cleanText(const std::string &text);

// The last part of an XMP key's path: "GPSLatitude" for
// "Xmp.iptcExt.LocationCreated[1]/Iptc4xmpExt:GPSLatitude".
std::string xmpPropertyName(const std::string &key);
