#pragma once

#include "thumbnail/huffmantable.h"

#include <cstdint>

class PhotoBytes;

// The bits of one scan's entropy-coded data, up to the marker that ends it:
// a stuffed 0xFF 0x00 is a data byte 0xFF, fill bytes 0xFF before a marker
// count for nothing, and past the marker come zeros, which the decode must not
// take (overran()).
class ScanBits
{
public:
    explicit ScanBits(PhotoBytes &bytes) : m_bytes(bytes) {}

    // The next count bits (1 to 16) as a number, the first one highest.
    int take(int count)
    {
        if (m_count < count)
            fill();
        m_count -= count;
        return int((m_bits >> m_count) & ((std::uint64_t(1) << count) - 1));
    }

    // The next Huffman code's symbol; -1 for bits that are no code of table.
    int decode(const HuffmanTable &table);

    // Whether the decode took bits from past the end of the data.
    bool overran() const { return m_count < m_padding; }

    // At a restart or the end of the scan: drops the rest of the byte under way
    // and finds the marker that follows. False when the data overran, or when
    // whole bytes are left before the marker, which the decode did not explain.
    bool endInterval();

    // The marker code that ended the data, once endInterval found it; -1 when
    // the file ended instead.
    int marker() const { return m_marker; }

    // After a restart marker: the data goes on from the byte after it.
    void restart() { m_marker = 0; }

private:
    void fill();
    int nextDataByte();

    PhotoBytes &m_bytes;
    std::uint64_t m_bits = 0;  // the low m_count bits are unread
    int m_count = 0;
    int m_padding = 0;  // how many of those are zeros from past the data's end
    int m_marker = 0;   // 0 while the data goes on
};
