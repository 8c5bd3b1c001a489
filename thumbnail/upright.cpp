#include "thumbnail/upright.h"

#include <QColorSpace>
#include <QTransform>

QImageIOHandler::Transformations transformationOfExif(int orientation)
{
    switch (orientation) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    case 5:  // the stored rows become the columns: a transpose
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:  // the transpose through the other diagonal
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

QImage upright(const QImage &picture, QImageIOHandler::Transformations turn)
{
    QImage turned = picture.mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                                     turn.testFlag(QImageIOHandler::TransformationFlip));
    // Qt turns clockwise for a positive angle, y pointing down.
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        turned = turned.transformed(QTransform().rotate(90));
    // Turning makes a new picture, which in Qt 6.4 forgets the colour space.
    turned.setColorSpace(picture.colorSpace());
    return turned;
}
