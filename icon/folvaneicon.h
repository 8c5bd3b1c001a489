#pragma once

#include <QByteArray>
#include <QIcon>

// The window's icon: a framed photo of a mountain under a sun, drawn in code
// at 16, 32, 48 and 64 pixels.
QIcon folvaneIcon();

// The same drawing as a scalable SVG document (a 32 x 32 view box), for the
// desktop's icon theme: every shape the window's icon paints, with its fill
// and outline. Needs no QGuiApplication.
QByteArray folvaneIconSvg();
