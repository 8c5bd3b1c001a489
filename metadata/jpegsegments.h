// metadata/jpegsegments.h: the segments of a JPEG before its picture data.
// Plain C++.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Walks the segments of the JPEG in data[0..size) by their lengths from the
// start of image, calling segment(code, payload, length) with each segment's
// marker code and its bytes after the two length bytes, as far as they lie
// inside data. Gives where the metadata ends: just past the first
// start-of-scan or end-of-image marker, or at a byte that begins no marker;
// nothing when the segments go on past the bytes, or data is no JPEG.
std::optional<std::size_t> walkJpegSegments(
    const unsigned char *data, std::size_t size,
    const std::function<void(int code, std::size_t payload, std::size_t length)> &segment = {});

// The Exif blocks among the APP1 segments before the scan: where each one's
// TIFF data starts, past "Exif\0\0", and how many bytes it has.
std::vector<std::pair<std::size_t, std::size_t>> jpegExifBlocks(const unsigned char *data, std::size_t size);
