// imagesize/xmpgps.h: whether a JPEG's XMP packet tells where the photo was
// taken. Plain C++, no Qt.
#pragma once

#include <cstddef>

// The signature that begins an APP1 segment holding an XMP packet, its NUL
// included.
inline constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";
inline constexpr std::size_t kXmpSignatureSize = sizeof kXmpSignature;

// Whether the XMP packet in payload[0..size) (an APP1 payload, signature and
// all, or any text) gives exif:GPSLatitude a value: as an attribute,
// exif:GPSLatitude="48,51.5N", or as an element,
// <exif:GPSLatitude>48,51.5N</exif:GPSLatitude>. An empty value is none.
// Never reads outside the payload.
bool xmpHoldsGpsPosition(const unsigned char *payload, std::size_t size);
