/*
 * Numbers the codes of a DHT table in order from the counts of each length, then derives from them
 * the ranges by length and the lookup entries. A refused table leaves defined as it was.
 */
#include "thumbnail/huffmantable.h"

bool buildHuffmanTable(const std::uint8_t *counts, const std::uint8_t *symbols, int total, bool forDc,
                       HuffmanTable &table)
{
    if (total > 256)
        return false;
    // One entry more than the 256 codes allowed, so that a zero length always follows the last
    // code and ends the numbering loop.
    std::array<std::uint8_t, 257> sizes{};
    std::array<std::uint32_t, 257> codes{};
    int p = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < counts[length - 1]; ++i) {
            if (p >= total)
                return false;
            sizes[std::size_t(p++)] = std::uint8_t(length);
        }
    }
    if (p != total)
        return false;
    // The canonical codes: each length's codes count on from the last one's.
    std::uint32_t code = 0;
    int size = sizes[0];
    for (p = 0; sizes[std::size_t(p)] != 0;) {
        while (sizes[std::size_t(p)] == size)
            codes[std::size_t(p++)] = code++;
        // code is now one past the last one given: two codes of 1 bit leave it at 2, which is
        // refused.
        if (code >= (std::uint32_t(1) << size))
            return false;
        code <<= 1;
        ++size;
    }
    p = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = counts[length - 1];
        if (count == 0) {
            table.maxCode[std::size_t(length)] = -1;
            continue;
        }
        // Added to a code, this gives its symbol's index: with one 2-bit code, the 3-bit codes
        // start at 2, so the offset is 1 - 2 = -1.
        table.valueOffset[std::size_t(length)] = p - std::int32_t(codes[std::size_t(p)]);
        p += count;
        table.maxCode[std::size_t(length)] = std::int32_t(codes[std::size_t(p - 1)]);
    }
    table.maxCode[17] = 0x7FFFFFFF;  // stops the search of a code that is none
    table.lookupLength.fill(0);
    for (p = 0; p < total; ++p) {
        const int length = sizes[std::size_t(p)];
        if (forDc && symbols[p] > 15)
            return false;
        table.symbols[std::size_t(p)] = symbols[p];
        if (length > HuffmanTable::kLookupBits)
            continue;
        const int spare = HuffmanTable::kLookupBits - length;
        // Every 9-bit value that begins with the code gets its entry: the 3-bit code 010 fills 128
        // to 191.
        const std::uint32_t first = codes[std::size_t(p)] << spare;
        for (std::uint32_t k = 0; k < (std::uint32_t(1) << spare); ++k) {
            table.lookupLength[first + k] = std::uint8_t(length);
            table.lookupSymbol[first + k] = symbols[p];
        }
    }
    table.defined = true;
    return true;
}
