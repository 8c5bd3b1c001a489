#pragma once

#include <QImage>
#include <QImageIOHandler>

// The turn that an EXIF Orientation (1 to 8) asks for, as Qt's readers report
// it; none for any other value.
QImageIOHandler::Transformations transformationOfExif(int orientation);

// The picture turned as a viewer shows it: mirrored and flipped first, then
// turned a quarter clockwise, as QImageIOHandler defines the flags.
QImage upright(const QImage &picture, QImageIOHandler::Transformations turn);
