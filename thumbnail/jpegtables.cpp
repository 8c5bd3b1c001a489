/*
 * Reads the table segments of a JPEG, keeping what decoding DC coefficients takes. Each reader
 * counts the segment's stated length down as it goes and succeeds only when the tables fill it
 * exactly. Tables stored before a failure stay in place.
 */
#include "thumbnail/jpegtables.h"

#include "thumbnail/photobytes.h"

bool readHuffmanTables(PhotoBytes &bytes, JpegTables &tables)
{
    // The length counts its own two bytes. One segment may hold several tables, and a later one
    // for the same slot replaces the earlier.
    int left = bytes.next16() - 2;
    while (left > 0) {
        const int slot = bytes.next();
        std::array<std::uint8_t, 16> counts{};
        int total = 0;
        for (std::uint8_t &count : counts) {
            const int read = bytes.next();
            if (read < 0)
                return false;
            count = std::uint8_t(read);
            total += read;
        }
        // The slot byte, 16 counts and the symbols: a length of 31 leaves 29, which one table of
        // 12 symbols uses up.
        left -= 17 + total;
        // Checked before the symbols are read, since total bounds the writes into their 256
        // entries.
        if (slot < 0 || (slot & 15) >= JpegTables::kSlots || (slot >> 4) > 1 || total > 256 || left < 0)
            return false;
        std::array<std::uint8_t, 256> symbols{};
        for (int k = 0; k < total; ++k) {
            const int read = bytes.next();
            if (read < 0)
                return false;
            symbols[std::size_t(k)] = std::uint8_t(read);
        }
        // AC tables serve only the scans that are passed over.
        if ((slot >> 4) == 0
            && !buildHuffmanTable(counts.data(), symbols.data(), total, true, tables.dcTables[std::size_t(slot & 15)]))
            return false;
    }
    return left == 0;
}

bool readQuantisationTables(PhotoBytes &bytes, JpegTables &tables)
{
    int left = bytes.next16() - 2;
    while (left > 0) {
        const int slot = bytes.next();
        const int precision = slot >> 4;
        if (slot < 0 || precision > 1 || (slot & 15) >= JpegTables::kSlots)
            return false;
        const int entryBytes = precision + 1;
        // A table takes 65 bytes with 8-bit entries, 129 with 16-bit ones.
        left -= 1 + 64 * entryBytes;
        if (left < 0)
            return false;
        // The first entry, in zigzag order, is the DC one.
        const int dcStep = entryBytes == 2 ? bytes.next16() : bytes.next();
        if (dcStep < 0 || !bytes.skip(63 * entryBytes))
            return false;
        tables.dcSteps[std::size_t(slot & 15)] = dcStep;
    }
    return left == 0;
}

bool readRestartInterval(PhotoBytes &bytes, JpegTables &tables)
{
    // Two length bytes and the two of the interval.
    if (bytes.next16() != 4)
        return false;
    tables.restartInterval = bytes.next16();
    return tables.restartInterval >= 0;
}
