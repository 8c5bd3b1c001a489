// Drawing a thumbnail from a real encoder's photo: upright as a viewer shows it,
// in sRGB whatever profile the photo carries, grey kept grey, transparency
// kept; and the reasons for photos that cannot be read.
#include "thumbnail/jpegdecoder.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail/upright.h"
#include "thumbnail_pictures.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The quadrants of orientation-N.jpg as stored.
const QColor red(0xe0, 0x20, 0x20);
const QColor green(0x20, 0xc0, 0x20);
const QColor blue(0x20, 0x20, 0xe0);
const QColor yellow(0xe0, 0xe0, 0x20);

// Flat patches keep their colours within a few levels through JPEG at quality
// 95, WebP and a profile's conversion; the plain read of a wide-gamut photo is
// off by 20 levels and more.
constexpr int kTolerance = 6;

using Quadrants = QList<QColor>;  // top left, top right, bottom left, bottom right

void verifyQuadrants(const QImage &image, const Quadrants &expected)
{
    for (int k = 0; k < 4; ++k) {
        const QColor actual = cellCentre(image, k % 2, k / 2, 2, 2);
        QVERIFY2(colourNear(actual, expected[k], kTolerance),
                 QByteArray("quadrant ") + QByteArray::number(k) + ": " + colourText(actual) + " instead of "
                     + colourText(expected[k]));
    }
}

}  // namespace

class RenderTest : public QObject
{
    Q_OBJECT

private slots:
    void orientation_data();
    void orientation();
    void uprightTurnsAsTheTagSays_data();
    void uprightTurnsAsTheTagSays();
    void largeProgressiveJpeg_data();
    void largeProgressiveJpeg();
    void coloursComeOutInSrgb_data();
    void coloursComeOutInSrgb();
    void cmykWithoutProfileIsNotMade();
    void greyStaysGrey();
    void transparencyIsKept();
    void sizes_data();
    void sizes();
    void unreadablePhotos_data();
    void unreadablePhotos();
    void photosLargerThanTheBudgetAreNotDecoded_data();
    void photosLargerThanTheBudgetAreNotDecoded();
    void onlyTheFiveFormatsAreDrawn_data();
    void onlyTheFiveFormatsAreDrawn();
    void libjpegKeepsToItsLimit();
    void readerWarningsNameThePhoto();
};

void RenderTest::orientation_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Quadrants>("shown");
    const QSize landscape(48, 32);
    const QSize portrait(32, 48);
    QTest::newRow("1 as stored") << 1 << landscape << Quadrants{red, green, blue, yellow};
    QTest::newRow("2 mirrored") << 2 << landscape << Quadrants{green, red, yellow, blue};
    QTest::newRow("3 half turn") << 3 << landscape << Quadrants{yellow, blue, green, red};
    QTest::newRow("4 flipped") << 4 << landscape << Quadrants{blue, yellow, red, green};
    QTest::newRow("5 transposed") << 5 << portrait << Quadrants{red, blue, green, yellow};
    QTest::newRow("6 quarter clockwise") << 6 << portrait << Quadrants{blue, red, yellow, green};
    QTest::newRow("7 transversed") << 7 << portrait << Quadrants{yellow, green, blue, red};
    QTest::newRow("8 quarter anticlockwise") << 8 << portrait << Quadrants{green, yellow, red, blue};
}

// The pixels are turned; the thumbnail written from them carries no
// orientation tag that a browser could apply a second time.
void RenderTest::orientation()
{
    QFETCH(int, tag);
    QFETCH(QSize, size);
    QFETCH(Quadrants, shown);
    const QString photo = thumbnailFixture(QStringLiteral("orientation-%1.jpg").arg(tag));
    const Result<QImage> rendered = renderThumbnail(photo, 48);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), size);
    verifyQuadrants(*rendered, shown);

    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("thumbnail.jpg"));
    const Result<QByteArray> encoded = encodeThumbnail(*rendered, "jpeg", written);
    QVERIFY(writeBytes(written, *encoded));
    QImageReader reader(written);
    QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
    reader.setAutoTransform(true);
    const QImage reread = reader.read();
    QCOMPARE(reread.size(), size);
    verifyQuadrants(reread, shown);
}

void RenderTest::uprightTurnsAsTheTagSays_data()
{
    orientation_data();
}

// The turn alone, as Qt's reader reports it for the tag.
void RenderTest::uprightTurnsAsTheTagSays()
{
    QFETCH(int, tag);
    QFETCH(QSize, size);
    QFETCH(Quadrants, shown);
    QImageReader reader(thumbnailFixture(QStringLiteral("orientation-%1.jpg").arg(tag)));
    reader.setAutoTransform(false);
    QCOMPARE(reader.transformation(), transformationOfExif(tag));
    const QImage stored = reader.read();
    QCOMPARE(stored.size(), QSize(96, 64));
    const QImage turned = upright(stored, transformationOfExif(tag));
    QCOMPARE(turned.size(), size * 2);
    verifyQuadrants(turned, shown);
}

void RenderTest::largeProgressiveJpeg_data()
{
    QTest::addColumn<int>("longSide");
    QTest::addColumn<QSize>("size");
    // 384 pixels long: up to 24, 1/8 of the photo is enough, and its DC scans
    // give it; from 25 on, the whole file is decoded.
    QTest::newRow("from the DC scans") << 24 << QSize(16, 24);
    QTest::newRow("from every scan") << 25 << QSize(17, 25);
}

// Upright and in sRGB by either way of decoding.
void RenderTest::largeProgressiveJpeg()
{
    QFETCH(int, longSide);
    QFETCH(QSize, size);
    const QString photo = thumbnailFixture(QStringLiteral("progressive-adobergb-orientation-6.jpg"));
    const Result<QImage> rendered = renderThumbnail(photo, longSide);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), size);
    verifyQuadrants(*rendered, {blue, red, yellow, green});
}

void RenderTest::coloursComeOutInSrgb_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("reference");
    // Whether the photo's own numbers, read without its profile, lie outside
    // the tolerance: the fault that reading the profile mends.
    QTest::addColumn<bool>("plainReadDiffers");
    const QString srgb = QStringLiteral("srgb-reference.png");
    QTest::newRow("Adobe RGB JPEG") << "adobergb.jpg" << srgb << true;
    QTest::newRow("ProPhoto RGB JPEG") << "prophoto.jpg" << srgb << true;
    QTest::newRow("Adobe RGB PNG") << "adobergb.png" << srgb << true;
    QTest::newRow("CMYK JPEG with profile") << "cmyk-profile.jpg"
                                            << "cmyk-profile-srgb.png" << true;
    QTest::newRow("progressive JPEG, no profile") << "progressive.jpg" << srgb << false;
    QTest::newRow("lossy WebP") << "photo.webp" << srgb << false;
    QTest::newRow("Adobe RGB WebP") << "adobergb.webp" << srgb << true;
}

void RenderTest::coloursComeOutInSrgb()
{
    QFETCH(QString, photo);
    QFETCH(QString, reference);
    QFETCH(bool, plainReadDiffers);
    const QImage expectedColours(thumbnailFixture(reference));
    QCOMPARE(expectedColours.size(), QSize(128, 128));
    // 32 pixels from 128: libjpeg decodes at half size, then the final scale.
    const Result<QImage> rendered = renderThumbnail(thumbnailFixture(photo), 32);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), QSize(32, 32));
    const QImage plain(thumbnailFixture(photo));
    bool plainOutside = false;
    for (int k = 0; k < 4; ++k) {
        const QColor expected = cellCentre(expectedColours, k % 2, k / 2, 2, 2);
        const QColor actual = cellCentre(*rendered, k % 2, k / 2, 2, 2);
        QVERIFY2(colourNear(actual, expected, kTolerance),
                 QByteArray("patch ") + QByteArray::number(k) + ": " + colourText(actual) + " instead of "
                     + colourText(expected));
        plainOutside |= !colourNear(cellCentre(plain, k % 2, k / 2, 2, 2), expected, kTolerance);
    }
    QCOMPARE(plainOutside, plainReadDiffers);
}

void RenderTest::cmykWithoutProfileIsNotMade()
{
    const QString photo = thumbnailFixture(QStringLiteral("cmyk-no-profile.jpg"));
    const Result<QImage> rendered = renderThumbnail(photo, 32);
    QVERIFY(!rendered.ok());
    QCOMPARE(reasonOf(rendered),
             QStringLiteral("The CMYK photo %1 carries no colour profile, so its colours cannot be known")
                 .arg(QDir::toNativeSeparators(photo)));
}

void RenderTest::greyStaysGrey()
{
    const Result<QImage> rendered = renderThumbnail(thumbnailFixture(QStringLiteral("grey.jpg")), 32);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->format(), QImage::Format_Grayscale8);
    QCOMPARE(rendered->size(), QSize(32, 32));
    QVERIFY(colourNear(cellCentre(*rendered, 0, 0, 1, 2), QColor(0x40, 0x40, 0x40), kTolerance));
    QVERIFY(colourNear(cellCentre(*rendered, 0, 1, 1, 2), QColor(0xc0, 0xc0, 0xc0), kTolerance));

    const Result<QByteArray> encoded = encodeThumbnail(*rendered, "jpeg", QStringLiteral("grey_t.jpg"));
    QVERIFY2(encoded.ok(), qPrintable(reasonOf(encoded)));
    QCOMPARE(QImage::fromData(*encoded).format(), QImage::Format_Grayscale8);
}

// Kept where the format has it; on white where it has not.
void RenderTest::transparencyIsKept()
{
    const Result<QImage> rendered = renderThumbnail(thumbnailFixture(QStringLiteral("alpha.png")), 32);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), QSize(32, 16));
    QVERIFY(rendered->hasAlphaChannel());

    const QColor opaqueRed(0xd0, 0x20, 0x20);
    for (const QByteArray &format : {QByteArray("png"), QByteArray("webp")}) {
        const Result<QByteArray> encoded = encodeThumbnail(*rendered, format, QStringLiteral("alpha_t.") + format);
        QVERIFY2(encoded.ok(), qPrintable(reasonOf(encoded)));
        const QImage reread = QImage::fromData(*encoded, format.constData());
        QVERIFY2(colourNear(cellCentre(reread, 0, 0, 2, 1), opaqueRed, kTolerance), format.constData());
        QCOMPARE(cellCentre(reread, 1, 0, 2, 1).alpha(), 0);
    }
    for (const QByteArray &format : {QByteArray("jpeg"), QByteArray("bmp")}) {
        const Result<QByteArray> encoded = encodeThumbnail(*rendered, format, QStringLiteral("alpha_t.") + format);
        QVERIFY2(encoded.ok(), qPrintable(reasonOf(encoded)));
        const QImage reread = QImage::fromData(*encoded, format.constData());
        QVERIFY2(colourNear(cellCentre(reread, 0, 0, 2, 1), opaqueRed, kTolerance), format.constData());
        QVERIFY2(colourNear(cellCentre(reread, 1, 0, 2, 1), Qt::white, kTolerance), format.constData());
    }
}

void RenderTest::sizes_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("longSide");
    QTest::addColumn<QSize>("size");
    QTest::newRow("landscape in proportion") << "orientation-1.jpg" << 30 << QSize(30, 20);
    QTest::newRow("turned photo, portrait") << "orientation-6.jpg" << 30 << QSize(20, 30);
    QTest::newRow("one pixel short of the photo") << "srgb-reference.png" << 127 << QSize(127, 127);
    QTest::newRow("as large as the photo") << "srgb-reference.png" << 128 << QSize(128, 128);
    QTest::newRow("photo smaller: its own size") << "progressive.jpg" << 500 << QSize(128, 128);
    QTest::newRow("tiny") << "orientation-1.jpg" << 1 << QSize(1, 1);
}

void RenderTest::sizes()
{
    QFETCH(QString, photo);
    QFETCH(int, longSide);
    QFETCH(QSize, size);
    const Result<QImage> rendered = renderThumbnail(thumbnailFixture(photo), longSide);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    QCOMPARE(rendered->size(), size);
}

void RenderTest::unreadablePhotos_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("longSide");
    QTest::addColumn<QString>("cause");  // empty: the reader's own text, whatever it is
    QTest::newRow("missing") << thumbnailFixture(QStringLiteral("no-such-photo.jpg")) << 32 << QString();
    QTest::newRow("text under a photo's name")
        << thumbnailFixture(QStringLiteral("not-an-image.jpg")) << 32 << QString();
    QTest::newRow("JPEG cut inside its header") << thumbnailFixture(QStringLiteral("truncated.jpg")) << 32 << QString();
    QTest::newRow("a folder") << thumbnailFixture(QString()) << 32 << QString();
    // Cut halfway through the image data of 160 x 120 pictures: the readers
    // would fill the rest in. 8 pixels long, a progressive thumbnail comes
    // from the DC scans, which the cut leaves whole.
    QTest::newRow("baseline JPEG cut in its scan")
        << thumbnailFixture(QStringLiteral("cut-baseline.jpg")) << 32 << QString();
    QTest::newRow("progressive JPEG cut in its scans")
        << thumbnailFixture(QStringLiteral("cut-progressive.jpg")) << 32 << QString();
    QTest::newRow("progressive JPEG cut after its DC scans")
        << thumbnailFixture(QStringLiteral("cut-progressive.jpg")) << 8 << "the file ends before its last scan does";
    QTest::newRow("PNG cut in its image data") << thumbnailFixture(QStringLiteral("cut.png")) << 32 << QString();
    QTest::newRow("BMP cut in its pixels")
        << thumbnailFixture(QStringLiteral("cut.bmp")) << 32 << "the file ends before its pixels do";
    QTest::newRow("GIF cut in its image data")
        << thumbnailFixture(QStringLiteral("cut.gif")) << 32 << "the file ends before its last image does";
}

void RenderTest::unreadablePhotos()
{
    QFETCH(QString, photo);
    QFETCH(int, longSide);
    QFETCH(QString, cause);
    const Result<QImage> rendered = renderThumbnail(photo, longSide);
    QVERIFY(!rendered.ok());
    const QString start = QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(photo));
    QVERIFY2(reasonOf(rendered).startsWith(start), qPrintable(reasonOf(rendered)));
    QVERIFY2(reasonOf(rendered).size() > start.size(), "the reason names a cause");
    if (!cause.isEmpty())
        QCOMPARE(reasonOf(rendered), start + cause);
}

// A few hundred bytes can declare a picture of gigabytes; libjpeg would hold
// every block of it before reading a scan. Such a photo fails at once, named
// as too large, and nothing of it is held.
void RenderTest::photosLargerThanTheBudgetAreNotDecoded_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<QString>("cause");
    const QString beyondDefault = QStringLiteral(
        "it is too large: drawing it would take 2362 MB, more than the 640 MB that thumbnails may take at once");
    QTest::newRow("progressive 20000 x 20000")
        << hugeJpeg(20000, 20000, HugeJpeg::Progressive) << qint64(0) << beyondDefault;
    QTest::newRow("a scan per component, 20000 x 20000")
        << hugeJpeg(20000, 20000, HugeJpeg::MultiScan) << qint64(0) << beyondDefault;
    QTest::newRow("progressive 65500 x 65500")
        << hugeJpeg(65500, 65500, HugeJpeg::Progressive) << qint64(0)
        << QStringLiteral("it is too large: drawing it would take 25321 MB, "
                          "more than the 640 MB that thumbnails may take at once");
    // 3000 x 2000 at 1/8 needs 36 MB of coefficients.
    QTest::newRow("progressive 3000 x 2000 in a budget of 16 MB")
        << hugeJpeg(3000, 2000, HugeJpeg::Progressive) << qint64(16)
        << QStringLiteral(
               "it is too large: drawing it would take 37 MB, more than the 16 MB that thumbnails may take at once");
    QTest::newRow("a PNG in a budget of 1 MB")
        << fileBytes(thumbnailFixture(QStringLiteral("alpha.png"))) << qint64(1)
        << QStringLiteral("it is too large: drawing it would take 2 MB, more than the 1 MB that thumbnails may take "
                          "at once");
}

void RenderTest::photosLargerThanTheBudgetAreNotDecoded()
{
    QFETCH(QByteArray, photo);
    QFETCH(qint64, budget);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.jpg"));
    QVERIFY(writeBytes(path, photo));
    MemoryBudget megabytes(budget << 20);
    const Result<QImage> rendered = renderThumbnail(path, 150, budget > 0 ? &megabytes : nullptr);
    QCOMPARE(reasonOf(rendered), QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(path)) + cause);
}

// The content decides, whatever the name says, as for the sizes on the pages.
void RenderTest::onlyTheFiveFormatsAreDrawn_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("TIFF") << tiffBytes() << false;
    QTest::newRow("ICO") << icoBytes() << false;
    QTest::newRow("XPM") << xpmBytes() << false;
    QTest::newRow("PPM") << ppmBytes() << false;
    QTest::newRow("text") << QByteArray("not a photo\n") << false;
    QTest::newRow("PNG") << fileBytes(thumbnailFixture(QStringLiteral("alpha.png"))) << true;
    QTest::newRow("WebP") << fileBytes(thumbnailFixture(QStringLiteral("photo.webp"))) << true;
}

void RenderTest::onlyTheFiveFormatsAreDrawn()
{
    QFETCH(QByteArray, photo);
    QFETCH(bool, drawn);
    QVERIFY(!photo.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(writeBytes(path, photo));
    const Result<QImage> rendered = renderThumbnail(path, 32);
    if (drawn) {
        QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
        return;
    }
    const QString start = QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(path));
    QCOMPARE(reasonOf(rendered), start + "it is not a PNG, GIF, BMP, JPEG or WebP file");
}

// Past the budget's own count, libjpeg is told the most its whole-picture
// buffers may take, and fails rather than take more.
void RenderTest::libjpegKeepsToItsLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.jpg"));
    QVERIFY(writeBytes(path, hugeJpeg(20000, 20000, HugeJpeg::Progressive)));
    QFile photo(path);
    QVERIFY(photo.open(QIODevice::ReadOnly));
    JpegDecoder jpeg(path, photo.handle());
    QVERIFY(jpeg.readHeader());
    QCOMPARE(jpeg.header().coefficientBytes, qint64(2500) * 2500 * 3 * 128);
    QVERIFY(jpeg.header().multipleScans);
    jpeg.limitMemory(qint64(1) << 20);
    QVERIFY(jpeg.decodeEighthFromDc().isNull());
    QCOMPARE(jpeg.fault().cause, ThumbnailFault::Cause::NotEnoughMemory);
}

// A PNG whose text chunk fails its check: libpng warns and goes on, and the
// warning says which photo it is about.
void RenderTest::readerWarningsNameThePhoto()
{
    QByteArray png = fileBytes(thumbnailFixture(QStringLiteral("alpha.png")));
    QVERIFY(png.size() > 33);
    // After the signature and IHDR: a tEXt chunk with a wrong CRC.
    const QByteArray text = QByteArray("\0\0\0\x05tEXtA\0abc", 13) + QByteArray("\0\0\0\0", 4);
    png.insert(33, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("warned.png"));
    QVERIFY(writeBytes(path, png));
    QTest::ignoreMessage(
        QtInfoMsg, qPrintable(QDir::toNativeSeparators(path) + QStringLiteral(": libpng warning: tEXt: CRC error")));
    const Result<QImage> rendered = renderThumbnail(path, 32);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
}

QTEST_GUILESS_MAIN(RenderTest)
#include "thumbnail_render_test.moc"
