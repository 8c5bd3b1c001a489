#pragma once

#include <QImage>

struct DcPlanes;

// The picture at 1/8 of the photo's size (each side rounded up) that DC
// planes of one or three components give: each block's DC dequantised to its
// mean sample, as a 1 x 1 inverse DCT does; smaller planes brought to the
// largest one's grid by linear (triangle) interpolation between sample
// centres; three components turned from YCbCr to RGB as libjpeg turns them
// when ycc, else taken as R, G and B. Format_Grayscale8 for one component,
// else Format_RGB32; a null image when it cannot be held.
QImage pictureOfDc(const DcPlanes &planes, bool ycc);
