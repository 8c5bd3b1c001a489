// metadata/xmpleftunread.h: the XMP that exiv2 leaves unread: a packet its
// XMP toolkit refuses, and a JPEG's Extended XMP, which it does not look for.
// Only the metadata room includes exiv2's headers.
#pragma once

#include "metadata/photometadata.h"

#include <exiv2/exiv2.hpp>

#include <cstddef>
#include <string>

// Whether the text of an XMP packet gives GPSLatitude or GPSLongitude (with
// any prefix, as an element or an attribute) a value that is not blank.
// Reads the text as it stands, for a packet no XML parser accepts.
bool xmpTextNamesGpsPosition(const std::string &packet);

// For an XMP packet that came out as no properties: when the XMP toolkit
// refuses it (a repeated property, a control byte, an undeclared prefix),
// marks privacy.xmpNotRead and, when its text gives a GPS property a value,
// gpsInXmp. A packet that parses to nothing, or none, is left be.
void addRefusedXmp(MetadataPrivacy &privacy, const std::string &packet);

// What the Extended XMP of the JPEG in data[0..size) gives away: each
// extension put together from its parts by GUID and offset and read like
// the main packet. An extension that is incomplete, or that the toolkit
// refuses, marks privacy.xmpNotRead, and gpsInXmp when its text gives a GPS
// property a value.
void addExtendedXmp(MetadataPrivacy &privacy, const unsigned char *data, std::size_t size);
