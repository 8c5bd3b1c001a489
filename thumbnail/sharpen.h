#pragma once

#include <QImage>

// A mild unsharp mask, for the softness that downscaling leaves: every colour
// channel moves away from its 3 x 3 blurred surroundings by half the
// difference. Takes Format_Grayscale8, Format_RGB32 or
// Format_ARGB32_Premultiplied and gives the same format (alpha unchanged,
// colours kept within it); any other image comes back as it is.
QImage sharpened(const QImage &image);
