#pragma once

#include <QImage>
#include <QSize>

// The picture (Format_Grayscale8, Format_RGB32 or Format_ARGB32_Premultiplied,
// its samples sRGB-encoded) scaled down to target through a Lanczos filter of
// three lobes, in linear light and, with alpha, weighted by it: as sharp as a
// scale can be without the ringing of a sharpening step. The same format
// comes back; a picture already of size target comes back as it is, and one
// of another format or smaller than target as a null image.
QImage lanczosScaled(const QImage &picture, QSize target);

// The bytes that lanczosScaled holds for a picture of size picture, besides
// the picture itself.
qint64 lanczosBytesHeld(QSize picture, QSize target);
