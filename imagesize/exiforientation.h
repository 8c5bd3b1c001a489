#pragma once

#include "imagesize/imagebytes.h"
#include "imagesize/imagesize.h"

#include <cstdint>

// What an APP1 segment says about the picture's turn, read as the browser
// reads it.
struct ExifBlock {
    // The payload is at least seven bytes and begins "Exif\0" (the sixth byte,
    // a pad, may be anything). The first such segment is the picture's Exif
    // block even when what follows is no TIFF header.
    bool isExif = false;
    // 1 to 8 from the first Orientation entry that is one SHORT with a value
    // from 1 to 8, in IFD0 or in the Exif directory that IFD0's first
    // ExifIFD pointer (one LONG) names, at that pointer's place among IFD0's
    // entries; 0 when there is none.
    int orientation = 0;
};

// Reads the APP1 segment whose marker begins at markerPos and whose length
// field says length. Every field is checked against the segment's end and the
// file's end; whatever lies outside counts as missing.
ExifBlock readExifBlock(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length);
// The same for the segment's payload alone, the bytes [payload, end).
ExifBlock readExifPayload(ImageBytes &file, std::uint64_t payload, std::uint64_t end);

// Keeps the Orientation of the first Exif block among the APP1 segments that
// come before the first scan, and turns the frame's stored size by it.
class ExifOrientation
{
public:
    void meetApp1(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length);
    // Orientations 5 to 8 store the picture turned by a quarter: the size a
    // viewer shows has width and height swapped. Every other one keeps it.
    ImageSize turn(ImageSize stored) const;
    // turn() for the frame header at framePos. When no Exif block came before
    // it, the segments between the frame header and the first scan are read
    // for one first, as the decoder reads them: a byte that is no marker is
    // passed over, fill bytes too, and the search ends at the scan, at the
    // file's end or at a marker that would end the decoding.
    ImageSize turnAtFrame(ImageBytes &file, std::uint64_t framePos, ImageSize stored);

private:
    bool m_met = false;
    int m_orientation = 0;
};
