// imagesize/: the pixel size of PNG, GIF, BMP, WebP and JPEG files from their
// headers, in plain C++ without Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The pixel size of an image as its header gives it; 0 x 0 when it could not be
// sized. Both range from 0 to 65,535 and reach the caller whole.
struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const ImageSize &, const ImageSize &) = default;
};

// Sizes an image from its bytes, data[0..size) being the whole file (or as much
// of its start as the caller has). PNG, GIF, BMP, WebP and the JPEG start
// search look at the first 65,536 bytes only; a JPEG marker chain that runs
// past them is followed on into the rest. Never reads outside data[0..size);
// anything it cannot size gives 0 x 0.
ImageSize imageSizeOfBytes(const unsigned char *data, std::size_t size);

// Sizes the image file at path (a local 8-bit file name), reading its first
// 65,536 bytes at once and, only for a JPEG whose marker chain (up to the
// frame header, or up to the first scan when no Exif block came before the
// frame header) runs past them, a few bytes at each further marker. A missing, unreadable or unrecognised
// file gives 0 x 0. The file is only read, never changed.
ImageSize imageSizeOfFile(const std::string &path);

// Two bytes as a 16-bit value: high * 256 + low (each taken modulo 256).
std::int32_t ByteWord(std::int32_t low, std::int32_t high);
