// A WebP's thumbnail, decoded by libwebp straight to about its size: as Qt's
// reader at full size and the final scale draw it, transparency and colour
// profile kept, an animation's first frame, drawn as stored as the page sizes
// measure it, damaged files refused in Qt's reader's own words, and a stop
// that ends a decode.
#include "imagesize/imagesize.h"
#include "thumbnail/insrgb.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/stoprequest.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail/webpdecoder.h"
#include "thumbnail_pictures.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The colours of srgb-reference.png's patches, which the animation's first
// frame shows.
const QColor orangeRed(0xc8, 0x3c, 0x1e);
const QColor green(0x28, 0xa0, 0x3c);
const QColor blue(0x28, 0x46, 0xc8);
const QColor yellow(0xe6, 0xd2, 0x28);

// Flat patches through lossy WebP at quality 95 and the final scale.
constexpr int kPatchTolerance = 6;

// How far the thumbnail may stray from Qt's reader's full decode, finished by
// the same scale: in the mean of each channel over the whole thumbnail, and in the
// mean of each cell of a 4 x 4 grid, in levels of 255. Both decoders take
// the same samples; they part only in how they average them.
constexpr double kWholeMeanTolerance = 1.0;
constexpr double kCellMeanTolerance = 2.0;

// How far the thumbnail's detail (detailOf) may stray from the full decode's,
// as a fraction of it: a thumbnail blurred, or sharpened, is off by more.
constexpr double kDetailTolerance = 0.15;

struct ChannelMeans {
    double red = 0, green = 0, blue = 0, alpha = 0;
};

// The premultiplied means of the pixels of image within rect.
ChannelMeans meansOf(const QImage &image, QRect rect)
{
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ChannelMeans sum;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            sum.red += qRed(line[x]);
            sum.green += qGreen(line[x]);
            sum.blue += qBlue(line[x]);
            sum.alpha += qAlpha(line[x]);
        }
    }
    const double count = double(rect.width()) * rect.height();
    return {sum.red / count, sum.green / count, sum.blue / count, sum.alpha / count};
}

// The mean difference between each pixel's green and the mean of its four
// neighbours': how much fine detail the picture shows.
double detailOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto at = [&rgb](int x, int y) { return qGreen(rgb.pixel(x, y)); };
    double sum = 0;
    for (int y = 1; y + 1 < rgb.height(); ++y) {
        for (int x = 1; x + 1 < rgb.width(); ++x)
            sum += std::abs(4 * at(x, y) - at(x - 1, y) - at(x + 1, y) - at(x, y - 1) - at(x, y + 1)) / 4.0;
    }
    return sum / (double(rgb.width() - 2) * (rgb.height() - 2));
}

double largestDifference(const ChannelMeans &a, const ChannelMeans &b)
{
    return std::max(
        {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue), std::abs(a.alpha - b.alpha)});
}

// What the thumbnail of the WebP at path came to through Qt's reader at full
// size: the whole picture, finished by the same scale, in sRGB.
QImage thumbnailFromFullDecode(const QString &path, QSize size)
{
    QImageReader reader(path, "webp");
    const QImage whole = reader.read();
    return inSrgb(finishThumbnail(whole, size), whole.colorSpace());
}

// A WebP of the given kind whose header declares a picture of width x
// height, followed by a few bytes of bitstream.
enum class DeclaredWebp { Lossy, Lossless };
QByteArray declaredWebp(DeclaredWebp kind, int width, int height)
{
    QByteArray chunk;
    if (kind == DeclaredWebp::Lossy) {
        // A key frame's tag (first partition of 16 bytes), the start code,
        // and the 14-bit sides.
        chunk = QByteArray("VP8 ") + little32(10 + 16) + QByteArray("\x10\x02\x00\x9d\x01\x2a", 6)
            + little16(quint16(width)) + little16(quint16(height)) + QByteArray(16, '\0');
    } else {
        const quint32 sides = quint32(width - 1) | quint32(height - 1) << 14;
        chunk = QByteArray("VP8L") + little32(5 + 16) + '\x2f' + little32(sides) + QByteArray(16, '\0');
    }
    return QByteArray("RIFF") + little32(quint32(4 + chunk.size())) + "WEBP" + chunk;
}

// The lossy WebP's bitstream cut to its first half, in a container whose
// sizes say so: whole to the container's reader, short to the decoder.
QByteArray bitstreamCutInHalf(const QByteArray &simpleLossy)
{
    const qsizetype payload = (simpleLossy.size() - 20) / 2;
    const QByteArray chunk = QByteArray("VP8 ") + little32(quint32(payload)) + simpleLossy.mid(20, payload);
    return QByteArray("RIFF") + little32(quint32(4 + chunk.size())) + "WEBP" + chunk;
}

}  // namespace

class WebpTest : public QObject
{
    Q_OBJECT

private slots:
    void asTheFullDecodeDrawsIt_data();
    void asTheFullDecodeDrawsIt();
    void noColourFromUnderTheTransparency_data();
    void noColourFromUnderTheTransparency();
    void firstFrameOfAnAnimation();
    void drawnAsStoredLikeItsPageSize();
    void damagedFilesInQtsReadersWords_data();
    void damagedFilesInQtsReadersWords();
    void memoryTheDecodeNeeds_data();
    void memoryTheDecodeNeeds();
    void stopEndsTheDecode_data();
    void stopEndsTheDecode();
};

void WebpTest::asTheFullDecodeDrawsIt_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("longSide");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("lossy photo") << "photo-noise.webp" << 150 << QSize(150, 113) << false;
    QTest::newRow("lossy photo, a tenth of its size") << "photo-noise.webp" << 40 << QSize(40, 30) << false;
    QTest::newRow("lossy photo, smaller than twice the thumbnail")
        << "photo-noise.webp" << 250 << QSize(250, 188) << false;
    QTest::newRow("lossy photo at its own size") << "photo-noise.webp" << 400 << QSize(400, 300) << false;
    QTest::newRow("lossy photo in Adobe RGB") << "photo-noise-adobergb.webp" << 150 << QSize(150, 113) << false;
    QTest::newRow("lossless with alpha") << "alpha-lossless.webp" << 32 << QSize(32, 16) << true;
    QTest::newRow("lossy with alpha") << "alpha-lossy.webp" << 32 << QSize(32, 16) << true;
}

void WebpTest::asTheFullDecodeDrawsIt()
{
    QFETCH(QString, photo);
    QFETCH(int, longSide);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    const QString path = thumbnailFixture(photo);
    const Result<QImage> rendered = renderThumbnail(path, longSide);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), size);
    QCOMPARE(rendered->hasAlphaChannel(), alpha);
    const QImage expected = thumbnailFromFullDecode(path, size);
    QCOMPARE(rendered->format(), expected.format());
    const double whole = largestDifference(meansOf(*rendered, rendered->rect()), meansOf(expected, expected.rect()));
    QVERIFY2(whole <= kWholeMeanTolerance, qPrintable(QStringLiteral("whole mean off by %1").arg(whole)));
    for (int cell = 0; cell < 16; ++cell) {
        const QRect rect(size.width() * (cell % 4) / 4, size.height() * (cell / 4) / 4, size.width() / 4,
                         size.height() / 4);
        const double off = largestDifference(meansOf(*rendered, rect), meansOf(expected, rect));
        QVERIFY2(off <= kCellMeanTolerance, qPrintable(QStringLiteral("cell %1 off by %2").arg(cell).arg(off)));
    }
    const double detail = detailOf(*rendered);
    const double expectedDetail = detailOf(expected);
    QVERIFY2(std::abs(detail - expectedDetail) <= kDetailTolerance * expectedDetail,
             qPrintable(QStringLiteral("detail %1 instead of %2").arg(detail).arg(expectedDetail)));
}

void WebpTest::noColourFromUnderTheTransparency_data()
{
    QTest::addColumn<QString>("photo");
    QTest::newRow("lossless") << "alpha-lossless.webp";
    QTest::newRow("lossy") << "alpha-lossy.webp";
}

// Red beside transparent green: every pixel that shows anything, the edge's
// too, shows red.
void WebpTest::noColourFromUnderTheTransparency()
{
    QFETCH(QString, photo);
    const Result<QImage> rendered = renderThumbnail(thumbnailFixture(photo), 32);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    const QImage straight = rendered->convertToFormat(QImage::Format_ARGB32);
    int shown = 0;
    for (int y = 0; y < straight.height(); ++y) {
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb pixel = straight.pixel(x, y);
            if (qAlpha(pixel) < 16)
                continue;
            ++shown;
            QVERIFY2(
                qRed(pixel) > 2 * qGreen(pixel),
                qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(colourText(QColor::fromRgba(pixel)))));
        }
    }
    // The red half, and the column at the edge.
    QVERIFY(shown > straight.width() * straight.height() / 2);
}

void WebpTest::firstFrameOfAnAnimation()
{
    const Result<QImage> rendered = renderThumbnail(thumbnailFixture(QStringLiteral("animated.webp")), 48);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), QSize(48, 32));
    const QList<QColor> patches{orangeRed, green, blue, yellow};
    for (int k = 0; k < 4; ++k) {
        const QColor actual = cellCentre(*rendered, k % 2, k / 2, 2, 2);
        QVERIFY2(colourNear(actual, patches[k], kPatchTolerance),
                 QByteArray("patch ") + QByteArray::number(k) + ": " + colourText(actual));
    }
}

// Qt's reader reports no turn for a WebP whatever its EXIF says, and the size
// reader measures it as stored: the thumbnail keeps the page's shape.
void WebpTest::drawnAsStoredLikeItsPageSize()
{
    const QString path = thumbnailFixture(QStringLiteral("orientation-6.webp"));
    QCOMPARE(imageSizeOfFile(path.toStdString()), (ImageSize{96, 64}));
    const Result<QImage> rendered = renderThumbnail(path, 48);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), QSize(48, 32));
    // The quadrants of orientation-N.jpg as stored: red, green, blue, yellow.
    const QList<QColor> stored{QColor(0xe0, 0x20, 0x20), QColor(0x20, 0xc0, 0x20), QColor(0x20, 0x20, 0xe0),
                               QColor(0xe0, 0xe0, 0x20)};
    for (int k = 0; k < 4; ++k) {
        const QColor actual = cellCentre(*rendered, k % 2, k / 2, 2, 2);
        QVERIFY2(colourNear(actual, stored[k], kPatchTolerance),
                 QByteArray("quadrant ") + QByteArray::number(k) + ": " + colourText(actual));
    }
}

void WebpTest::damagedFilesInQtsReadersWords_data()
{
    QTest::addColumn<QByteArray>("photo");
    const QByteArray noise = fileBytes(thumbnailFixture(QStringLiteral("photo-noise.webp")));
    QTest::newRow("cut halfway") << fileBytes(thumbnailFixture(QStringLiteral("cut.webp")));
    QTest::newRow("bitstream cut, container whole") << bitstreamCutInHalf(noise);
    QTest::newRow("lossy header, no picture") << declaredWebp(DeclaredWebp::Lossy, 400, 300);
    QTest::newRow("lossless header, no picture") << declaredWebp(DeclaredWebp::Lossless, 400, 300);
    QTest::newRow("RIFF WEBP and nothing more") << QByteArray("RIFF\x04\0\0\0WEBP", 12);
    QByteArray scrambled = noise;
    for (qsizetype at = 40; at < scrambled.size(); at += 7)
        scrambled[at] = char(~scrambled[at]);
    QTest::newRow("scrambled after its header") << scrambled;
}

void WebpTest::damagedFilesInQtsReadersWords()
{
    QFETCH(QByteArray, photo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.webp"));
    QVERIFY(writeBytes(path, photo));
    QImageReader reader(path, "webp");
    QVERIFY2(reader.read().isNull(), "Qt's reader decodes it");
    const Result<QImage> rendered = renderThumbnail(path, 32);
    QCOMPARE(reasonOf(rendered),
             QStringLiteral("Cannot read photo %1: %2").arg(QDir::toNativeSeparators(path), reader.errorString()));
}

void WebpTest::memoryTheDecodeNeeds_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("tooLarge");
    // 16383 x 16383: a lossless picture is held whole, a gigabyte; a lossy one
    // is scaled as it is decoded and needs a few megabytes, so it is decoded
    // and found damaged.
    QTest::newRow("lossless 16383 x 16383")
        << declaredWebp(DeclaredWebp::Lossless, 16383, 16383) << kDefaultMemoryBudget << true;
    QTest::newRow("lossy 16383 x 16383") << declaredWebp(DeclaredWebp::Lossy, 16383, 16383) << kDefaultMemoryBudget
                                         << false;
    QTest::newRow("lossy photo in 1 MB") << fileBytes(thumbnailFixture(QStringLiteral("photo-noise.webp")))
                                         << (qint64(1) << 20) << true;
    QTest::newRow("lossy photo in 3 MB") << fileBytes(thumbnailFixture(QStringLiteral("photo-noise.webp")))
                                         << (qint64(3) << 20) << false;
}

void WebpTest::memoryTheDecodeNeeds()
{
    QFETCH(QByteArray, photo);
    QFETCH(qint64, budget);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.webp"));
    QVERIFY(writeBytes(path, photo));
    MemoryBudget bytes(budget);
    const Result<QImage> rendered = renderThumbnail(path, 150, &bytes);
    const bool refused = !rendered.ok()
        && std::get<ThumbnailFault>(rendered.fault()).cause == ThumbnailFault::Cause::TooLarge;
    QVERIFY2(refused == tooLarge, qPrintable(reasonOf(rendered)));
    if (refused)
        QVERIFY(std::get<ThumbnailFault>(rendered.fault()).memoryNeeded > budget);
}

// libwebp is handed the picture a step at a time, and a stop asked ends the
// decode between two steps with no picture.
void WebpTest::stopEndsTheDecode_data()
{
    QTest::addColumn<QString>("photo");
    QTest::newRow("lossy") << "photo-noise.webp";
    QTest::newRow("lossless") << "alpha-lossless.webp";
}

void WebpTest::stopEndsTheDecode()
{
    QFETCH(QString, photo);
    const QByteArray file = fileBytes(thumbnailFixture(photo));
    const std::optional<WebpHeader> header = webpHeaderOfHead(file);
    QVERIFY(header);
    const WebpDecoder webp(file);
    StopRequest stop;
    QVERIFY(!webp.decode(header->size, header->hasAlpha, &stop).isNull());
    stop.ask();
    QVERIFY(webp.decode(header->size, header->hasAlpha, &stop).isNull());
}

QTEST_GUILESS_MAIN(WebpTest)
#include "thumbnail_webp_test.moc"
