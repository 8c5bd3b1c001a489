/*
 * Paints the same picture afresh at four pixel sizes, from one set of coordinates on a 32 by 32
 * grid.
 */
#include "app/windowicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap iconPixmap(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's pixels are uninitialized, and the frame does not cover its edges.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Size 48 gives 1.5, so the 28 by 24 frame becomes 42 by 36; integer division would turn 16 /
    // 32 into 0.
    painter.scale(size / 32.0, size / 32.0);

    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(QColor(250, 248, 240));
    painter.drawRoundedRect(QRectF(2, 4, 28, 24), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 180, 230));
    painter.drawRect(QRectF(5, 7, 22, 18));
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(QPointF(22, 12), 2.8, 2.8);

    // The base runs along the sky's bottom edge, y = 7 + 18 = 25, from x = 5 to 27.
    QPainterPath mountain;
    mountain.moveTo(5, 25);
    mountain.lineTo(13, 13);
    mountain.lineTo(18, 19);
    mountain.lineTo(21, 16);
    mountain.lineTo(27, 25);
    mountain.closeSubpath();
    painter.setBrush(QColor(60, 120, 70));
    painter.drawPath(mountain);
    return pixmap;
}

} // namespace

QIcon folvaneIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(iconPixmap(size));
    return icon;
}
