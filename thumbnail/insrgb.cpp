/*
 * Tags the thumbnail with the photo's space so that Qt can convert from it, then drops the tag in
 * every case.
 */
#include "thumbnail/insrgb.h"

QImage inSrgb(QImage thumbnail, const QColorSpace &photoSpace)
{
    if (photoSpace.isValid() && photoSpace != QColorSpace(QColorSpace::SRgb)
        && thumbnail.format() != QImage::Format_Grayscale8) {
        thumbnail.setColorSpace(photoSpace);
        thumbnail.convertToColorSpace(QColorSpace::SRgb);
    }
    thumbnail.setColorSpace(QColorSpace());
    return thumbnail;
}
