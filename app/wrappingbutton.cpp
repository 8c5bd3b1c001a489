/*
 * Lets the style draw the button without text, then draws the caption over it, centred and
 * wrapped.
 */
#include "app/wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Left in, the caption would also be drawn by the style, under the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = captionArea();
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

QRect WrappingButton::captionArea() const
{
    // A 100 by 40 button leaves 92 by 36.
    return rect().adjusted(4, 2, -4, -2);
}
