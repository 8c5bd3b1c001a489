#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QFont;
class QWidget;

// A caption and the room it has: the part of its control that stays visible.
struct CaptionRoom {
    QString caption;
    QSize room;
    bool wraps = false;  // a caption that may take several lines
};

// True when every caption fits its room in full at this font.
bool captionsFit(const QFont &font, const QList<CaptionRoom> &rooms);

// The window's default font, made smaller in quarter points only as far as
// needed for every caption to be readable in full (never below 6 points).
QFont fontShowingEveryCaption(const QFont &defaultFont, const QList<CaptionRoom> &rooms);
