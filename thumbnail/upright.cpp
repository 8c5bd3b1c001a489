#include "thumbnail/upright.h"

#include <QTransform>

QImage upright(const QImage &picture, int orientation)
{
    // Qt turns clockwise for a positive angle, y pointing down.
    const QTransform quarter = QTransform().rotate(90);
    switch (orientation) {
    case 2:
        return picture.mirrored(true, false);
    case 3:
        return picture.mirrored(true, true);
    case 4:
        return picture.mirrored(false, true);
    case 5:   // the stored rows become the columns: a transpose
        return picture.transformed(quarter).mirrored(true, false);
    case 6:
        return picture.transformed(quarter);
    case 7:   // the transpose through the other diagonal
        return picture.transformed(quarter).mirrored(false, true);
    case 8:
        return picture.transformed(QTransform().rotate(270));
    default:
        return picture;
    }
}
