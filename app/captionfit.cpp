/*
 * Picks a font by trial: one function measures a set of captions at a given font, and the other
 * shrinks the font until that test passes or the sizes run out.
 */
#include "app/captionfit.h"

#include <QFont>
#include <QFontMetrics>

bool captionsFit(const QFont &font, const QList<CaptionRoom> &rooms)
{
    const QFontMetrics metrics(font);
    for (const CaptionRoom &room : rooms) {
        if (!room.wraps) {
            if (metrics.horizontalAdvance(room.caption) > room.room.width() || metrics.height() > room.room.height())
                return false;
            continue;
        }
        const QRect area(QPoint(0, 0), room.room);
        const QRect needed = metrics.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, room.caption);
        if (needed.width() > area.width() || needed.height() > area.height())
            return false;
    }
    return true;
}

QFont fontShowingEveryCaption(const QFont &defaultFont, const QList<CaptionRoom> &rooms)
{
    QFont font = defaultFont;
    // From 9 points the tries are 9, 8.75, 8.5 and so on down to 6, and if none fits, the last one
    // tried is returned. A font sized in pixels reports -1 here, so it comes back unchanged.
    for (qreal size = font.pointSizeF(); size >= 6.0; size -= 0.25) {
        font.setPointSizeF(size);
        if (captionsFit(font, rooms))
            return font;
    }
    return font;
}
