#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The pixel size of an image as its header gives it; 0 x 0 when it could not be
// sized. Both range from 0 to 65,535.
struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Sizes an image from the first bytes of its file (up to 65,536 of them, the
// file's start at data[0]). Never reads outside data[0..size).
ImageSize imageSizeOfBytes(const unsigned char *data, std::size_t size);

// Sizes the image file at path (a local 8-bit file name). A missing, unreadable
// or unrecognised file gives 0 x 0. The file is only read, never changed.
ImageSize imageSizeOfFile(const std::string &path);

// Two bytes as a 16-bit value: high * 256 + low.
std::int32_t ByteWord(std::int32_t low, std::int32_t high);

// The stateful face: GetImageSize measures a file and leaves its size in
// ImageWidth() and ImageHeight() until the next call.
void GetImageSize(const std::string &path);
std::int32_t ImageWidth();
std::int32_t ImageHeight();
