#pragma once

#include <cstddef>
#include <cstdint>

// The whole of an image file as positions to read from: the bytes held in
// memory and, for a file longer than them, the rest of the file read through
// an open descriptor a few bytes at a time. Unlike HeaderBytes, the end of the
// file is seen as an end, never as zeros.
class ImageBytes
{
public:
    // All of the file is held in memory: data[0..size).
    ImageBytes(const unsigned char *data, std::size_t size);
    // The file's first size bytes are held; the rest is read from descriptor,
    // which stays open and owned by the caller while this object is used.
    ImageBytes(const unsigned char *data, std::size_t size, int descriptor);

    // The byte at pos, or -1 when the file ends before pos or cannot be read.
    int byteAt(std::uint64_t pos);

private:
    int readWindowAt(std::uint64_t pos);

    const unsigned char *m_held;
    std::size_t m_heldSize;
    int m_descriptor = -1;
    // The last few bytes read from the descriptor, so that the reads of one
    // marker or one EXIF entry cost one system call.
    unsigned char m_window[64] = {};
    std::uint64_t m_windowStart = 0;
    std::size_t m_windowSize = 0;
    std::uint64_t m_endSeen = UINT64_MAX;
};
