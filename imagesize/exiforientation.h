#pragma once

#include "imagesize/imagebytes.h"
#include "imagesize/imagesize.h"

#include <cstdint>

// What an APP1 segment says about the picture's turn.
struct ExifBlock {
    bool isExif = false;  // the segment holds "Exif\0\0" and a TIFF header
    int orientation = 0;  // IFD0's Orientation tag, 1 to 8; 0 when missing or broken
};

// Reads the APP1 segment whose marker begins at markerPos and whose length
// field says length. Every field is checked against the segment's end and the
// file's end; whatever lies outside counts as missing.
ExifBlock readExifBlock(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length);
// The same for the segment's payload alone, the bytes [payload, end).
ExifBlock readExifPayload(ImageBytes &file, std::uint64_t payload, std::uint64_t end);

// Keeps the Orientation of the first Exif block the marker walk meets before
// the frame header, and turns the frame's stored size by it.
class ExifOrientation
{
public:
    void meetApp1(ImageBytes &file, std::uint64_t markerPos, std::uint32_t length);
    // Orientations 5 to 8 store the picture turned by a quarter: the size a
    // viewer shows has width and height swapped. Every other one keeps it.
    ImageSize turn(ImageSize stored) const;

private:
    bool m_met = false;
    int m_orientation = 0;
};
