#pragma once

#include "imagesize/exiforientation.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagesize.h"

#include <cstdint>

// Where the walk in the header stopped at its limit.
enum class ChainPlace {
    lastByteOfSegment,  // a jump to p + 1 + length: one byte short of the next marker
    markerPlace,        // a single step: a marker (or fill bytes before it) must stand here
};

// Goes on with the marker walk in the file beyond the header, from pos, reading
// only the bytes of each marker. Returns the frame's size, turned by the
// orientation met so far or later (up to the first scan), or 0 x 0 at the end of the file or at a
// byte that is no marker where one must stand.
ImageSize continueMarkerChain(ImageBytes &file, std::uint64_t pos, ChainPlace place, ExifOrientation &orientation);
