#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

// The picture (Format_Grayscale8, Format_RGB32 or Format_ARGB32_Premultiplied,
// its samples sRGB-encoded) resized to target through a Lanczos filter of
// three lobes in linear light, stretched by the reduction on each axis so
// that every sample it covers lends its share (a reduction that neither
// aliases nor blurs, and needs no sharpening after it); with alpha, colours
// are weighted by it, so that none shows through from under transparency.
// The filter runs across each row as it is read and then down into the
// thumbnail's rows, holding a row of light and the thumbnail's light; a
// picture more than kReducedMultiple times its thumbnail's size is averaged
// in light into boxes as its rows are read, as a PNG's are, so that the
// filter takes a few dozen samples for each of the thumbnail's. The same
// format comes back; a picture already of size target comes back as it is,
// and one of another format, an empty target, or a thumbnail that cannot be
// held, as a null image. extent, when given, is how much of the picture from
// its top left the thumbnail shows, in its pixels: less than its size when
// its last column and row stand for less than a pixel's width of the photo.
QImage lanczosScaled(const QImage &picture, QSize target, QSizeF extent = {});

// The bytes that lanczosScaled holds for a picture of size picture, besides
// the picture itself, the thumbnail included.
qint64 lanczosBytesHeld(QSize picture, QSize target);
