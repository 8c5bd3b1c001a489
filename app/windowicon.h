#pragma once

#include <QIcon>

// The window's icon: a framed photo of a mountain under a sun, drawn in code.
QIcon folvaneIcon();
