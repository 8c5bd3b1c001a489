#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// An sRGB picture made from CMYK samples, or why it could not be.
struct CmykConversion {
    QImage image;     // Format_RGB888; null when it failed
    QString reason;   // empty unless it failed
};

// Turns width x height CMYK samples (four bytes a pixel, C, M, Y, K; with
// invertedCmyk, 0 means full ink as Adobe stores them) into sRGB through the
// embedded ICC profile, perceptually. Fails when the profile is missing or is
// not a CMYK profile that Little CMS can use.
CmykConversion cmykToSrgb(const unsigned char *samples, int width, int height, bool invertedCmyk,
                          const QByteArray &iccProfile);
