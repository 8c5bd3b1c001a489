#pragma once

#include <QString>
#include <QStringView>

// text with every control character (text/controlcharacters.h) written as its
// code, "\x1b" for ESC and "\u009b" for C1's CSI, so that a terminal or a
// message box shows the character instead of acting on it or stopping at it.
// Line feeds stay as they are when keepLineFeeds, for a message of several lines.
QString withControlsShown(QStringView text, bool keepLineFeeds = false);
