// The icon theme's SVG icon shows what the window's icon paints: librsvg's
// rsvg-convert, a renderer of its own, draws the SVG document, and its picture
// must match the window's pixmap of the same size up to antialiasing.
#include "icon/folvaneicon.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The SVG document drawn by rsvg-convert at size x size pixels; a null image
// and a failed check of the caller when it cannot be drawn.
QImage renderSvg(const QByteArray &svg, int size)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (renderer.isEmpty()) {
        qWarning("rsvg-convert is missing (apt-get install librsvg2-bin)");
        return {};
    }
    QProcess process;
    process.start(renderer,
                  {QStringLiteral("--width=%1").arg(size), QStringLiteral("--height=%1").arg(size),
                   QStringLiteral("--format=png")});
    process.write(svg);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("rsvg-convert failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QImage::fromData(process.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage windowIcon(int size)
{
    return folvaneIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How many pixels differ in some channel by more than antialiasing does:
// two renderers shade an edge pixel differently, but by far less than a
// quarter of its range.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > 64)
                ++count;
        }
    }
    return count;
}

}  // namespace

class IconTest : public QObject
{
    Q_OBJECT

private slots:
    void svgIsADocumentOfFilledShapes();
    void svgDrawsWhatTheWindowPaints_data();
    void svgDrawsWhatTheWindowPaints();
    void comparisonSeesAChangedShape_data();
    void comparisonSeesAChangedShape();
};

void IconTest::svgIsADocumentOfFilledShapes()
{
    QXmlStreamReader xml(folvaneIconSvg());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
    int paths = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("path")) {
            ++paths;
            QVERIFY(xml.attributes().value(QStringLiteral("d")).startsWith(QStringLiteral("M ")));
            QVERIFY(xml.attributes().value(QStringLiteral("fill")).startsWith(u'#'));
        }
        xml.skipCurrentElement();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(paths, 4);
}

void IconTest::svgDrawsWhatTheWindowPaints_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64})
        QTest::addRow("%d px", size) << size;
}

void IconTest::svgDrawsWhatTheWindowPaints()
{
    QFETCH(int, size);
    const QImage drawn = renderSvg(folvaneIconSvg(), size);
    QVERIFY(!drawn.isNull());
    const QImage painted = windowIcon(size);
    QCOMPARE(drawn.size(), painted.size());
    QCOMPARE(differingPixels(drawn, painted), 0);
}

// The comparison above fails for an icon that is off by one unit of its
// 32 x 32 square, or one colour, or one outline.
void IconTest::comparisonSeesAChangedShape_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("sun one unit left") << QByteArray("<path d=\"M 24.8")
                                       << QByteArray("<path transform=\"translate(-1 0)\" d=\"M 24.8");
    QTest::newRow("mountain's peak one unit lower") << QByteArray(" L 13 13 ") << QByteArray(" L 13 14 ");
    QTest::newRow("sky of the frame's colour") << QByteArray("#78b4e6") << QByteArray("#faf8f0");
    QTest::newRow("frame without its outline") << QByteArray("stroke=\"#3c3c3c\"") << QByteArray("stroke=\"none\"");
}

void IconTest::comparisonSeesAChangedShape()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QByteArray svg = folvaneIconSvg();
    QVERIFY2(svg.contains(from), from.constData());
    svg.replace(from, to);
    const QImage drawn = renderSvg(svg, 32);
    QVERIFY(!drawn.isNull());
    QVERIFY(differingPixels(drawn, windowIcon(32)) > 0);
}

QTEST_MAIN(IconTest)
#include "icon_test.moc"
