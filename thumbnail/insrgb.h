#pragma once

#include <QColorSpace>
#include <QImage>

// The thumbnail in sRGB and untagged, as the web takes untagged pictures: its
// colours taken from photoSpace, the photo's own space, when that is valid and
// not sRGB already. Grey thumbnails stay as they are.
QImage inSrgb(QImage thumbnail, const QColorSpace &photoSpace);
