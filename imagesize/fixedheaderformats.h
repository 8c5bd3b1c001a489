#pragma once

#include "imagesize/headerbytes.h"
#include "imagesize/imagesize.h"

#include <optional>

// Sizes a PNG, GIF, BMP or WebP from the fixed offsets of its header. Returns
// no value when the bytes are none of the four (a PNG whose colour type is not
// one of the five defined ones counts as none); the caller then tries JPEG. A
// WebP whose first chunk is not one of its three image headers, or is cut
// off, gives 0 x 0.
std::optional<ImageSize> sizeOfFixedHeader(const HeaderBytes &head);
