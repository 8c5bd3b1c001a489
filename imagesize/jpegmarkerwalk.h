#pragma once

#include "imagesize/headerbytes.h"
#include "imagesize/imagebytes.h"
#include "imagesize/imagesize.h"

#include <cstddef>
#include <optional>

// The index of the first 0xFF 0xD8 0xFF in the header from which the marker
// walk can start, i.e. with its second 0xFF below the scan limit; none
// otherwise.
std::optional<std::size_t> findStartOfImage(const HeaderBytes &head);

// Sizes a JPEG by walking its marker segments from the start-of-image sequence
// up to the frame header: in the header by its rules, then on in the file
// (which must hold head at its start). 0 x 0 when no frame header is reached.
ImageSize sizeOfJpeg(const HeaderBytes &head, ImageBytes &file);
