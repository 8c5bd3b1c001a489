#pragma once

#include <QImage>

// The picture turned and mirrored as its EXIF Orientation (1 to 8) says a
// viewer shows it; any other value leaves it as it is.
QImage upright(const QImage &picture, int orientation);
