#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QPointF>

// What a PNG's colour chunks say, as libpng hands them over once it has
// checked them against each other.
struct PngColourChunks {
    QByteArray iccProfile;           // iCCP, uncompressed; empty when absent
    int srgbIntent = -1;             // sRGB's rendering intent; -1 when absent
    double gamma = 0;                // gAMA, the file's encoding exponent (1/2.2 for most); 0 when absent
    bool hasChromaticities = false;  // cHRM
    QPointF white, red, green, blue;
};

// The colour space that the chunks give the picture, the one Qt's own PNG
// reader gives it, so that a PNG comes out in the same colours whichever
// reader draws it: a usable iCCP profile first, then a valid sRGB chunk, then
// gAMA (with cHRM's primaries when they are valid, else sRGB's) as a pure
// gamma curve. Invalid when none of them applies: the picture is taken as sRGB.
QColorSpace colourSpaceOfChunks(const PngColourChunks &chunks);
