#pragma once

#include "photolist/parsephotolist.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// The list text and settings that one fuzzer input stands for.
struct PhotoListFuzzInput {
    QString listText;
    PhotoListSettings settings;
};

// Splits fuzzer bytes into settings and list text. Byte 0 picks how the rest is
// decoded (bits 0-1: 0 windows-1252, 1 UTF-8, 2 UTF-16LE, 3 windows-1252 with
// each LF made CR LF, as the list box stores a typed line break) and sets
// CheckIntermediate (bit 2); byte 1 gives CaptionLines, byte 2 the intermediate
// suffix length, each mostly small, sometimes negative or huge; bytes 3 on are
// the text. Missing bytes read as 0, so every input, even an empty one, is a case.
PhotoListFuzzInput photoListFuzzInput(const std::uint8_t *data, std::size_t size);

// What is wrong with parse as the result of reading listText with settings, or
// the empty text. A readable list gives entries that hold what a block must (one
// caption per caption line, a full-size name exactly when asked for, no CR in a
// value) and no more than its lines can hold; an unreadable one gives a ListFault.
QString photoListParseFault(const QString &listText, const PhotoListSettings &settings, const Result<PhotoList> &parse);

// Parses listText from a buffer of exactly its length, so that a read past its
// end touches memory that AddressSanitizer guards, and checks the result with
// photoListParseFault. A readable list must also read the same with any text
// behind it, and its entries, written out again as a clean list, must read back
// as they are. Returns the first fault found, or the empty text.
QString photoListFault(const QString &listText, const PhotoListSettings &settings);
