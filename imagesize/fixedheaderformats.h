#pragma once

#include "imagesize/headerbytes.h"
#include "imagesize/imagesize.h"

#include <optional>

// Sizes a PNG, GIF or BMP from the fixed offsets of its header. Returns no
// value when the bytes are none of the three (a PNG whose colour type is not
// one of the five defined ones counts as none); the caller then tries JPEG.
std::optional<ImageSize> sizeOfFixedHeader(const HeaderBytes &head);
