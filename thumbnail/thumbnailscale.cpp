/*
 * Computes the pixel sizes for decoding and for the finished thumbnail, then converts and scales
 * the decoded picture to match.
 */
#include "thumbnail/thumbnailscale.h"

#include "thumbnail/lanczosscale.h"

#include <algorithm>
#include <cmath>

namespace {

QImage::Format workingFormat(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return QImage::Format_Grayscale8;
    default:
        return picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    }
}

int ceilDivide(qint64 value, int divisor)
{
    // Adding divisor - 1 rounds a non-negative value up: 4001 / 8 gives 501.
    return int((value + divisor - 1) / divisor);
}

}  // namespace

QSize thumbnailSize(QSize picture, int longSide)
{
    const int longer = std::max(picture.width(), picture.height());
    if (longer <= longSide || longSide < 1)
        return picture;
    // For 4000 x 3000 and longSide 200 the shorter side is 150; for 4000 x 5 it rounds to 0 and is
    // raised to 1.
    const auto shorter = [&](int side) { return std::max(1, int(std::lround(double(side) * longSide / longer))); };
    if (picture.width() >= picture.height())
        return {longSide, shorter(picture.height())};
    return {shorter(picture.width()), longSide};
}

int decodeScaleNumerator(QSize stored, int longSide)
{
    const int longer = std::max(stored.width(), stored.height());
    // With longer 4000 and longSide 300, 1/8 gives 500, below the 600 needed, so 2/8 with 1000 is
    // chosen.
    for (int numerator = 1; numerator < 8; ++numerator) {
        if (ceilDivide(qint64(longer) * numerator, 8) >= 2 * qint64(longSide))
            return numerator;
    }
    return 8;
}

QSize decodedSize(QSize stored, int numerator)
{
    return {ceilDivide(qint64(stored.width()) * numerator, 8), ceilDivide(qint64(stored.height()) * numerator, 8)};
}

QImage finishThumbnail(const QImage &picture, QSize target, QSizeF extent)
{
    const QImage working = picture.convertToFormat(workingFormat(picture));
    // The conversion comes first, so even an unscaled picture leaves in the working format; extent
    // plays no part here.
    if (target == working.size())
        return working;
    return lanczosScaled(working, target, extent);
}
