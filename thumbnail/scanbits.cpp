/*
 * Feeds a scan's entropy-coded bytes into a 64-bit buffer, from which codes are taken highest bit
 * first. Once a marker or the file's end is met, zeros keep the buffer filled and are counted in
 * m_padding, so decoding needs no end check at each bit. endInterval settles that count, and
 * restart must clear the marker before more data is read.
 */
#include "thumbnail/scanbits.h"

#include "thumbnail/photobytes.h"

namespace {

constexpr int kMarkerPrefix = 0xFF;
// Not zero, so the end of the file stops the data just as a marker does.
constexpr int kAtEndOfFile = -1;

}  // namespace

// The next byte of data, or, once a marker or the end of the file is met, a
// zero of padding.
int ScanBits::nextDataByte()
{
    if (m_marker != 0) {
        m_padding += 8;
        return 0;
    }
    int byte = m_bytes.next();
    if (byte == kMarkerPrefix) {
        int code = m_bytes.next();
        while (code == kMarkerPrefix)
            code = m_bytes.next();
        if (code == 0)
            return kMarkerPrefix;
        m_marker = code < 0 ? kAtEndOfFile : code;
        m_padding += 8;
        return 0;
    }
    if (byte < 0) {
        m_marker = kAtEndOfFile;
        m_padding += 8;
        return 0;
    }
    return byte;
}

void ScanBits::fill()
{
    // Stops with 49 to 56 bits held, so the shift never pushes unread bits out.
    while (m_count <= 56 - 8) {
        m_bits = m_bits << 8 | std::uint64_t(nextDataByte());
        m_count += 8;
    }
}

int ScanBits::decode(const HuffmanTable &table)
{
    // No code is longer than 16 bits, so the shifts below cannot go negative.
    if (m_count < 16)
        fill();
    const int look = int((m_bits >> (m_count - HuffmanTable::kLookupBits)) & ((1 << HuffmanTable::kLookupBits) - 1));
    if (const int length = table.lookupLength[std::size_t(look)]) {
        m_count -= length;
        return table.lookupSymbol[std::size_t(look)];
    }
    int length = HuffmanTable::kLookupBits + 1;
    std::int32_t code = std::int32_t((m_bits >> (m_count - length)) & ((1 << length) - 1));
    while (code > table.maxCode[std::size_t(length)]) {
        if (++length > 16)
            return -1;
        code = std::int32_t((m_bits >> (m_count - length)) & ((1 << length) - 1));
    }
    m_count -= length;
    return table.symbols[std::size_t((table.valueOffset[std::size_t(length)] + code) & 0xFF)];
}

bool ScanBits::endInterval()
{
    // With 21 bits held and 16 of them padding, 5 are left of the last byte, which is allowed; 8
    // or more would be an unused byte.
    const int unread = m_count - m_padding;
    if (unread < 0 || unread >= 8)
        return false;
    m_bits = 0;
    m_count = 0;
    m_padding = 0;
    if (m_marker != 0)
        return true;
    // The data ended on a byte boundary: the marker must come next.
    if (m_bytes.next() != kMarkerPrefix)
        return false;
    int code = m_bytes.next();
    while (code == kMarkerPrefix)
        code = m_bytes.next();
    if (code == 0)
        return false;
    m_marker = code < 0 ? kAtEndOfFile : code;
    return true;
}
