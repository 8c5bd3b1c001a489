#include "icon/folvaneicon.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// One shape of the icon in its 32 x 32 square, painted in list order. The
// window's pixmaps and the SVG document are both made from this one list.
struct IconShape {
    QPainterPath path;
    QColor fill;
    QColor outline;  // invalid: no outline
    qreal outlineWidth = 0;
};

QList<IconShape> iconShapes()
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(2, 4, 28, 24), 2, 2);
    QPainterPath sky;
    sky.addRect(QRectF(5, 7, 22, 18));
    QPainterPath sun;
    sun.addEllipse(QPointF(22, 12), 2.8, 2.8);
    QPainterPath mountain;
    mountain.moveTo(5, 25);
    mountain.lineTo(13, 13);
    mountain.lineTo(18, 19);
    mountain.lineTo(21, 16);
    mountain.lineTo(27, 25);
    mountain.closeSubpath();

    return {
        {frame, QColor(250, 248, 240), QColor(60, 60, 60), 1.5},
        {sky, QColor(120, 180, 230), QColor(), 0},
        {sun, QColor(250, 200, 60), QColor(), 0},
        {mountain, QColor(60, 120, 70), QColor(), 0},
    };
}

// How outlines join at corners, as the painter and as SVG name it.
constexpr Qt::PenJoinStyle outlineJoin = Qt::BevelJoin;
constexpr char outlineJoinSvg[] = "bevel";

QPixmap iconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    for (const IconShape &shape : iconShapes()) {
        if (shape.outline.isValid())
            painter.setPen(QPen(shape.outline, shape.outlineWidth, Qt::SolidLine, Qt::SquareCap, outlineJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(shape.fill);
        painter.drawPath(shape.path);
    }
    return pixmap;
}

QByteArray svgNumber(qreal value)
{
    return QByteArray::number(value, 'g', 6);
}

QByteArray svgPoint(const QPainterPath::Element &element)
{
    return svgNumber(element.x) + ' ' + svgNumber(element.y);
}

// The path as SVG path data: moves, lines and cubic curves, each subpath that
// ends where it began closed with Z so that its outline joins there too.
QByteArray svgPathData(const QPainterPath &path)
{
    QByteArray data;
    QPointF subpathStart;
    auto closeIfBack = [&](int last) {
        if (last >= 0 && QPointF(path.elementAt(last)) == subpathStart)
            data += " Z";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            closeIfBack(i - 1);
            subpathStart = element;
            data += (data.isEmpty() ? "M " : " M ") + svgPoint(element);
            break;
        case QPainterPath::LineToElement:
            data += " L " + svgPoint(element);
            break;
        case QPainterPath::CurveToElement:
            data += " C " + svgPoint(element) + ' ' + svgPoint(path.elementAt(i + 1)) + ' '
                + svgPoint(path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    closeIfBack(path.elementCount() - 1);
    return data;
}

}  // namespace

QIcon folvaneIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(iconPixmap(size));
    return icon;
}

QByteArray folvaneIconSvg()
{
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
                     "  <title>Folvane</title>\n";
    for (const IconShape &shape : iconShapes()) {
        // QPainterPath fills by the odd-even rule unless told otherwise.
        svg += "  <path d=\"" + svgPathData(shape.path) + "\" fill=\"" + shape.fill.name().toLatin1()
            + "\" fill-rule=\"evenodd\"";
        if (shape.outline.isValid()) {
            svg += " stroke=\"" + shape.outline.name().toLatin1() + "\" stroke-width=\"" + svgNumber(shape.outlineWidth)
                + "\" stroke-linejoin=\"" + outlineJoinSvg + '"';
        }
        svg += "/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
