#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

// The size of the thumbnail of a picture shown at size picture: longSide on
// its longer side and the shorter one in proportion, at least 1; the picture's
// own size when its longer side is no more than longSide.
QSize thumbnailSize(QSize picture, int longSide);

// The numerator M (1 to 8) of libjpeg's M/8 DCT scaling that decodes a picture
// stored at size stored to the smallest size whose longer side is still at
// least twice longSide, so that the final scale has pixels to average; 8
// (no scaling) when no smaller one is large enough.
int decodeScaleNumerator(QSize stored, int longSide);

// The size libjpeg decodes stored to at numerator/8: each side rounded up.
QSize decodedSize(QSize stored, int numerator);

// A decoded picture, already upright and in sRGB, brought to its thumbnail of
// size target (from thumbnailSize of the photo's own size): grey pictures stay
// grey, transparency stays (premultiplied), and a picture that has to be
// scaled is scaled in linear light by a Lanczos filter as wide as the
// reduction (lanczosScaled). extent, when given, is the part of the picture
// the photo spans, as lanczosScaled takes it. A null image when the thumbnail
// cannot be held.
QImage finishThumbnail(const QImage &picture, QSize target, QSizeF extent = {});
