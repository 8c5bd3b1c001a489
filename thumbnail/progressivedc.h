#pragma once

#include <QtGlobal>
#include <vector>

// One component's DC coefficients, one a block, as quantised.
struct DcPlane {
    int horizontalSampling = 1;  // the frame's sampling factors, 1 to 4
    int verticalSampling = 1;
    int blocksWide = 0;  // the blocks that hold the component's picture
    int blocksHigh = 0;
    int stride = 0;          // blocks a row holds, whole MCUs of them
    int dcStep = 0;          // the DC entry of the component's quantisation table
    std::vector<qint16> dc;  // stride x (whole MCU rows of blocks)
};

// A progressive JPEG's picture at 1/8 of its size, as its DC coefficients say.
struct DcPlanes {
    int width = 0;  // the photo's own size
    int height = 0;
    int maxHorizontalSampling = 1;
    int maxVerticalSampling = 1;
    std::vector<DcPlane> planes;  // in frame order
};

// The bytes readProgressiveDc holds for DC planes of a picture whose
// coefficient buffers (every block's 64 coefficients) take coefficientBytes.
constexpr qint64 dcPlaneBytes(qint64 coefficientBytes)
{
    return coefficientBytes / 64;
}

// Reads the progressive Huffman JPEG open at descriptor (8-bit, one or three
// components, any whole-number sampling) from its first byte to its End Of
// Image, without moving the descriptor's offset: decodes the DC scans, first
// ones and refinements, into planes and walks past the AC scans' data without
// decoding it. At most maxBytes are held for the planes. False, with planes
// left unspecified, for a file that it does not take as whole and plain: any
// other kind of frame, tables or scans out of the usual order, data that ends
// early, bits that are no code, bytes no scan accounts for, restart markers out
// of turn, or planes larger than maxBytes; another decoder then has to say
// what is wrong, if anything. Every read and loop is bounded by the file.
bool readProgressiveDc(int descriptor, qint64 maxBytes, DcPlanes &planes);
