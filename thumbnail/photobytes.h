#pragma once

#include <QtGlobal>
#include <vector>

// A photo's bytes read forward from an open descriptor, a bounded chunk at a
// time, without moving the descriptor's offset (pread), so that a decoder
// sharing the descriptor keeps its place.
class PhotoBytes
{
public:
    // Reads the file open at descriptor (which stays the caller's) from its
    // first byte on.
    explicit PhotoBytes(int descriptor);

    // The next byte, or -1 at the end of the file or when it cannot be read.
    int next()
    {
        if (m_next == m_end && !refill())
            return -1;
        return *m_next++;
    }

    // The next two bytes as a big-endian number; -1 when the file ends first.
    int next16();

    // Moves past the next 0xFF byte; false when the file ends first.
    bool passNextFF();

    // Moves past count bytes; false when the file ends first.
    bool skip(qint64 count);

private:
    bool refill();

    int m_descriptor;
    qint64 m_offset = 0;  // of the byte after the chunk
    std::vector<unsigned char> m_chunk;
    const unsigned char *m_next = nullptr;
    const unsigned char *m_end = nullptr;
};
