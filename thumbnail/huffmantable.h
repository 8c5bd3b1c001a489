#pragma once

#include <array>
#include <cstdint>

// One Huffman table of a JPEG's DHT segment, ready for decoding: the codes of
// up to 9 bits by a table lookup, the longer ones by their lengths' ranges.
struct HuffmanTable {
    static constexpr int kLookupBits = 9;

    bool defined = false;
    std::array<std::uint8_t, 1 << kLookupBits> lookupLength{};  // 0: a longer code
    std::array<std::uint8_t, 1 << kLookupBits> lookupSymbol{};
    std::array<std::int32_t, 18> maxCode{};  // by length; -1 when there is no code of that length
    std::array<std::int32_t, 17> valueOffset{};
    std::array<std::uint8_t, 256> symbols{};
};

// Builds the table of the 16 code counts (codes of 1 to 16 bits) and their
// symbols, symbols[0..total), total the counts' sum. False for a table that
// no decoder takes: more than 256 codes, codes that do not fit in their
// lengths, or, for a DC table (forDc), a symbol above 15.
bool buildHuffmanTable(const std::uint8_t *counts, const std::uint8_t *symbols, int total, bool forDc,
                       HuffmanTable &table);
