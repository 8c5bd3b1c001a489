#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QImage>

// Turns width x height CMYK samples (four bytes a pixel, C, M, Y, K; with
// invertedCmyk, 0 means full ink as Adobe stores them) into sRGB through the
// embedded ICC profile, perceptually, as a Format_RGB888 picture. Fails with a
// ThumbnailFault PhotoUnreadable whose cause says why (the profile is missing,
// is not a CMYK profile that Little CMS can use, or the picture cannot be
// held); the fault names no photo, which the caller knows.
Result<QImage> cmykToSrgb(const unsigned char *samples, int width, int height, bool invertedCmyk,
                          const QByteArray &iccProfile);
