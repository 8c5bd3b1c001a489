#pragma once

#include "thumbnail/huffmantable.h"

#include <array>

class PhotoBytes;

// The tables of a JPEG's marker segments, as far as a reader of its DC scans
// needs them: the DC Huffman tables, the DC step of each quantisation table,
// and the restart interval.
struct JpegTables {
    static constexpr int kSlots = 4;

    std::array<HuffmanTable, kSlots> dcTables;
    std::array<int, kSlots> dcSteps{-1, -1, -1, -1};  // -1: not defined
    int restartInterval = 0;                          // MCUs between restart markers; 0 for none
};

// Each reads one segment from its length bytes on, the marker read already,
// into tables. False for a segment that is cut short, whose lengths do not
// add up, that names a slot past the fourth, or whose DC Huffman table no
// decoder takes; AC Huffman tables are checked for their lengths alone.
bool readHuffmanTables(PhotoBytes &bytes, JpegTables &tables);
bool readQuantisationTables(PhotoBytes &bytes, JpegTables &tables);
bool readRestartInterval(PhotoBytes &bytes, JpegTables &tables);
