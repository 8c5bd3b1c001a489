/*
 * Picks a picture's colour space by trying its colour chunks in a fixed order, where one that is
 * absent or unusable gives way to the next.
 */
#include "thumbnail/pngcolourspace.h"

namespace {

// A chromaticity that a colour space can be built on: both coordinates from
// 0 to 1, their sum no more than 1.
bool validChromaticity(QPointF point)
{
    return point.x() >= 0 && point.x() <= 1 && point.y() >= 0 && point.y() <= 1 && point.x() + point.y() <= 1;
}

bool validPrimaries(const PngColourChunks &chunks)
{
    // The flag has to be tested too: points left at their default (0, 0) would pass the range
    // check.
    return chunks.hasChromaticities && validChromaticity(chunks.white) && validChromaticity(chunks.red)
        && validChromaticity(chunks.green) && validChromaticity(chunks.blue);
}

}  // namespace

QColorSpace colourSpaceOfChunks(const PngColourChunks &chunks)
{
    if (!chunks.iccProfile.isEmpty()) {
        const QColorSpace profile = QColorSpace::fromIccProfile(chunks.iccProfile);
        // A damaged profile does not end the search; the sRGB and gAMA chunks still get their
        // turn.
        if (profile.isValid())
            return profile;
    }
    if (chunks.srgbIntent >= 0 && chunks.srgbIntent <= 3)
        return QColorSpace(QColorSpace::SRgb);
    if (chunks.gamma > 0) {
        // The file's exponent encodes and Qt's decodes, hence the inverse: 0.45455 becomes about
        // 2.2.
        const float exponent = float(1.0 / chunks.gamma);
        if (validPrimaries(chunks))
            return QColorSpace(chunks.white, chunks.red, chunks.green, chunks.blue,
                               QColorSpace::TransferFunction::Gamma, exponent);
        return QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, exponent);
    }
    return {};
}
