// The final scale of every thumbnail: stripes finer than the thumbnail's
// pixels average to their light without moire, detail at the thumbnail's own
// scale keeps its contrast, no colour shows through from under transparency,
// and the size and format come out as promised.
#include "thumbnail/thumbnailscale.h"
#include "thumbnail_pictures.h"

#include <QTest>

namespace {

// Columns of white and black, period pixels a cycle, white for the first
// whites of each.
QImage stripes(QSize size, QImage::Format format, int period, int whites)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = x % period < whites ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return picture.convertToFormat(format);
}

// The encoded grey of a mix of white and black that is whites / period white.
int greyOfLight(double light)
{
    return int(std::lround(255 * (light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055)));
}

struct Range {
    int lowest = 255;
    int highest = 0;
};

// The lowest and highest green of the thumbnail's pixels, its outer columns
// and rows left out where asked.
Range greensOf(const QImage &image, int margin = 0)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Range range;
    for (int y = margin; y < argb.height() - margin; ++y) {
        for (int x = margin; x < argb.width() - margin; ++x) {
            range.lowest = std::min(range.lowest, qGreen(argb.pixel(x, y)));
            range.highest = std::max(range.highest, qGreen(argb.pixel(x, y)));
        }
    }
    return range;
}

}  // namespace

class ScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void fineStripesAverageToTheirLight_data();
    void fineStripesAverageToTheirLight();
    void detailOfTheThumbnailsScaleKeepsItsContrast_data();
    void detailOfTheThumbnailsScaleKeepsItsContrast();
    void noColourFromUnderTheTransparency_data();
    void noColourFromUnderTheTransparency();
    void sizeAndFormat_data();
    void sizeAndFormat();
};

void ScaleTest::fineStripesAverageToTheirLight_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("whites");
    // A 6000 x 4000 photo decoded at 1/8, and a 9600 x 7200 one, whose
    // reduction is no whole number.
    QTest::newRow("every other column, 750 x 500") << QSize(750, 500) << QImage::Format_RGB32 << 2 << 1;
    QTest::newRow("every other column, grey") << QSize(750, 500) << QImage::Format_Grayscale8 << 2 << 1;
    QTest::newRow("one in three, 1200 x 900") << QSize(1200, 900) << QImage::Format_RGB32 << 3 << 1;
    QTest::newRow("three in seven, 1200 x 900") << QSize(1200, 900) << QImage::Format_RGB32 << 7 << 3;
    QTest::newRow("every other column, with alpha") << QSize(750, 500) << QImage::Format_ARGB32_Premultiplied << 2 << 1;
    // Pictures drawn at their own size, averaged into boxes first.
    QTest::newRow("one in three, 4000 x 3000") << QSize(4000, 3000) << QImage::Format_RGB32 << 3 << 1;
    QTest::newRow("every other column, 4000 x 3000, with alpha")
        << QSize(4000, 3000) << QImage::Format_ARGB32_Premultiplied << 2 << 1;
    QTest::newRow("three in seven, 4000 x 3000, grey") << QSize(4000, 3000) << QImage::Format_Grayscale8 << 7 << 3;
}

// A mix of white and black seen from afar is its share of white light: half
// white is 188, not the 128 of encoded values averaged. A filter that lets
// through what is finer than the thumbnail's pixels shows it as moire, and a
// sharpening step as ringing. The outer three pixels are left out: there the
// picture's edge cuts the filter, which weighs what is left anew, and the
// stripes show by a few levels.
void ScaleTest::fineStripesAverageToTheirLight()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QFETCH(int, period);
    QFETCH(int, whites);
    const QSize target = thumbnailSize(size, 150);
    const QImage thumbnail = finishThumbnail(stripes(size, format, period, whites), target);
    QCOMPARE(thumbnail.size(), target);
    const int expected = greyOfLight(double(whites) / period);
    const Range greens = greensOf(thumbnail, 3);
    QVERIFY2(
        std::abs(greens.lowest - expected) <= 2 && std::abs(greens.highest - expected) <= 2,
        qPrintable(QStringLiteral("from %1 to %2 instead of %3").arg(greens.lowest).arg(greens.highest).arg(expected)));
}

void ScaleTest::detailOfTheThumbnailsScaleKeepsItsContrast_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("period");
    QTest::newRow("8 thumbnail pixels a cycle, 750 x 500") << QSize(750, 500) << 40;
    QTest::newRow("8 thumbnail pixels a cycle, 1200 x 900") << QSize(1200, 900) << 64;
    QTest::newRow("8 thumbnail pixels a cycle, 4000 x 3000, in boxes first") << QSize(4000, 3000) << 213;
}

// Bands four thumbnail pixels wide come out black and white in their middles:
// the filter is as wide as the reduction and no wider.
void ScaleTest::detailOfTheThumbnailsScaleKeepsItsContrast()
{
    QFETCH(QSize, size);
    QFETCH(int, period);
    const QImage thumbnail = finishThumbnail(stripes(size, QImage::Format_RGB32, period, period / 2),
                                             thumbnailSize(size, 150));
    const Range greens = greensOf(thumbnail, 4);
    QVERIFY2(greens.lowest <= 8 && greens.highest >= 247,
             qPrintable(QStringLiteral("from %1 to %2").arg(greens.lowest).arg(greens.highest)));
}

void ScaleTest::noColourFromUnderTheTransparency_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("750 x 500") << QSize(750, 500);
    QTest::newRow("4000 x 2667, in boxes first") << QSize(4000, 2667);
}

// Opaque red beside a transparent picture whose colour, unpremultiplied, is
// green: every pixel of the edge that shows anything shows full red.
void ScaleTest::noColourFromUnderTheTransparency()
{
    QFETCH(QSize, size);
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x < size.width() * 373 / 750 ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 0));
    }
    const QImage thumbnail = finishThumbnail(picture, QSize(150, 100));
    QCOMPARE(thumbnail.format(), QImage::Format_ARGB32_Premultiplied);
    const QImage straight = thumbnail.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < straight.width(); ++x) {
        const QRgb pixel = straight.pixel(x, 50);
        if (qAlpha(pixel) < 16)
            continue;
        QVERIFY2(qRed(pixel) >= 250 && qGreen(pixel) <= 3 && qBlue(pixel) <= 3,
                 qPrintable(QStringLiteral("column %1: ").arg(x) + colourText(QColor::fromRgba(pixel))));
    }
    QCOMPARE(qAlpha(straight.pixel(10, 50)), 255);
    QCOMPARE(qAlpha(straight.pixel(140, 50)), 0);
}

void ScaleTest::sizeAndFormat_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QImage::Format>("format");
    const auto flat = [](QSize size, QImage::Format format) {
        QImage picture(size, format);
        picture.fill(QColor(200, 120, 40, 160));
        return picture;
    };
    QTest::newRow("colour") << flat({750, 500}, QImage::Format_RGB888) << QSize(150, 100) << QImage::Format_RGB32;
    QTest::newRow("alpha, straight") << flat({300, 225}, QImage::Format_ARGB32) << QSize(150, 113)
                                     << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("grey of 16 bits") << flat({320, 200}, QImage::Format_Grayscale16) << QSize(150, 94)
                                     << QImage::Format_Grayscale8;
    QTest::newRow("far larger than its thumbnail, alpha")
        << flat({4000, 3000}, QImage::Format_ARGB32) << QSize(150, 113) << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("a line across") << flat({3000, 2}, QImage::Format_RGB32) << QSize(150, 1) << QImage::Format_RGB32;
    QTest::newRow("a column") << flat({1, 900}, QImage::Format_RGB32) << QSize(1, 150) << QImage::Format_RGB32;
    QTest::newRow("one side kept") << flat({150, 800}, QImage::Format_RGB32) << QSize(150, 100) << QImage::Format_RGB32;
    QTest::newRow("already the thumbnail's size")
        << flat({150, 100}, QImage::Format_RGB32) << QSize(150, 100) << QImage::Format_RGB32;
}

// The size asked for exactly, in the working format, and a flat picture
// flat at its own colour to the edges.
void ScaleTest::sizeAndFormat()
{
    QFETCH(QImage, picture);
    QFETCH(QSize, target);
    QFETCH(QImage::Format, format);
    const QImage thumbnail = finishThumbnail(picture, target);
    QCOMPARE(thumbnail.size(), target);
    QCOMPARE(thumbnail.format(), format);
    const QColor expected = picture.convertToFormat(format).pixelColor(0, 0);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x)
            QVERIFY2(colourNear(thumbnail.pixelColor(x, y), expected, 1),
                     qPrintable(QStringLiteral("%1, %2: ").arg(x).arg(y) + colourText(thumbnail.pixelColor(x, y))));
    }
}

QTEST_GUILESS_MAIN(ScaleTest)
#include "thumbnail_scale_test.moc"
