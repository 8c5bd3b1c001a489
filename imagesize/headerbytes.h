#pragma once

#include <cstddef>

// The first bytes of an image file as every header test sees them: up to
// 65,536 bytes from the file's first byte. Past the bytes the file really has,
// every index reads as 0, exactly as if they had been read into a zeroed
// buffer of 65,536 bytes; so nothing has to be zeroed and nothing past the
// held bytes is ever touched.
struct HeaderBytes {
    const unsigned char *data = nullptr;
    std::size_t size = 0;

    int at(std::size_t index) const { return index < size ? data[index] : 0; }
};

// How many bytes of a file the header tests look at.
inline constexpr std::size_t kHeaderBufferSize = 65536;

// The one bound of the JPEG start search and of the marker walk inside the
// header: a position here or beyond ends the walk in the header.
inline constexpr std::size_t kJpegScanLimit = 65525;
