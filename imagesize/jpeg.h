// imagesize/jpeg.h: what other rooms may read of a JPEG through imagesize/:
// the one table of marker codes, the EXIF orientation of an APP1 segment, and
// whether the rest of a file reaches its End Of Image. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>

// The marker codes that the JPEG walks tell apart.
inline constexpr int kMarkerPrefix = 0xFF;
inline constexpr int kStartOfImage = 0xD8;
inline constexpr int kEndOfImage = 0xD9;
inline constexpr int kStartOfScan = 0xDA;
inline constexpr int kApp1 = 0xE1;  // Exif
inline constexpr int kApp2 = 0xE2;  // ICC profile
// Inside entropy-coded data a 0xFF is followed by 0x00 (a stuffed byte), by a
// restart marker 0xD0 to 0xD7, or it ends the scan. 0x01 (TEM) stands alone.
inline constexpr int kStuffedZero = 0x00;
inline constexpr int kTemporary = 0x01;
inline constexpr int kFirstRestart = 0xD0;
inline constexpr int kLastRestart = 0xD7;

// The start-of-frame codes SOF0 to SOF15 of ITU-T T.81; 0xC4 (Huffman tables),
// 0xC8 (reserved) and 0xCC (arithmetic conditioning) lie among them but begin
// no frame.
constexpr bool isStartOfFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// The codes after 0xFF that no length follows.
constexpr bool standsAlone(int code)
{
    return code == kStuffedZero || code == kTemporary || (code >= kFirstRestart && code <= kLastRestart);
}

// What an APP1 segment's payload (its bytes after the two length bytes,
// payload[0..size)) says of the picture's turn, read as the browser reads it:
// nullopt when it is no Exif block (fewer than seven bytes, or not beginning
// "Exif\0"); else the Orientation, 1 to 8, or 0 when there is none it takes.
// Only one SHORT with a value from 1 to 8 counts, in IFD0 or in the Exif
// directory that IFD0 points to; any other type or count is none. The first
// APP1 segment before the first scan that is an Exif block decides, even with
// 0. Never reads outside the payload.
std::optional<int> exifOrientationOfApp1(const unsigned char *payload, std::size_t size);

// Whether the rest of a JPEG reaches its End Of Image marker: the bytes held
// unread (held[0..heldCount)), then what remains of the file rest. Entropy-coded
// data is passed over to its next marker, marker segments by their length, so
// that a file cut short is told from a whole one without decoding it.
// pendingMarker is a marker code read already, 0 for none. False, too, when
// the file cannot be read on.
bool reachesEndOfImage(const unsigned char *held, std::size_t heldCount, std::FILE *rest, int pendingMarker);
