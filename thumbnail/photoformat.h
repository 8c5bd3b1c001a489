#pragma once

#include <QByteArray>
#include <QByteArrayView>

// How many of a file's first bytes photoFormatOfHead looks at.
inline constexpr qsizetype kPhotoFormatHeadSize = 26;

// The format of a photo by its first bytes, by the signatures that the size
// reader (imagesize/) takes: "png", "gif", "bmp" and "webp" by their fixed
// headers, "jpeg" for a file that starts with a JPEG's Start Of Image and a
// marker. Empty for anything else (TIFF, ICO, XPM, PPM and text among them),
// whatever the file's name says.
QByteArray photoFormatOfHead(QByteArrayView head);
