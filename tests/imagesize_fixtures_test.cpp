// Real encoders' files, made by scripts/make-imagesize-fixtures: each is sized
// by the file reader and the byte-buffer reader alike.
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

QString fixturePath(const QString &name)
{
    return QStringLiteral(FOLVANE_TEST_DATA "/imagesize/") + name;
}

struct Fixture {
    const char *name;
    int width;
    int height;
};

// Sizes as a viewer shows them: EXIF orientations 5 to 8 swap the stored size.
const Fixture fixtures[] = {
    {"png-type0-gray.png", 33, 17},
    {"png-type2-rgb.png", 34, 18},
    {"png-type3-palette.png", 35, 19},
    {"png-type4-gray-alpha.png", 36, 20},
    {"png-type6-rgba.png", 37, 21},
    {"gif87a.gif", 41, 23},
    {"gif89a-screen-larger.gif", 60, 45},  // the logical screen, not the 42 x 24 frame
    {"bmp-core12.bmp", 43, 25},
    {"bmp-info40.bmp", 44, 26},
    {"bmp-v4-108.bmp", 45, 27},
    {"bmp-v5-124.bmp", 46, 28},
    {"bmp-top-down.bmp", 47, 29},
    {"jpeg-baseline.jpg", 49, 31},
    {"jpeg-progressive.jpg", 50, 32},
    {"jpeg-arithmetic.jpg", 51, 33},
    {"jpeg-arithmetic-progressive.jpg", 52, 34},
    {"jpeg-cmyk.jpg", 53, 35},
    {"jpeg-exif-thumbnail.jpg", 54, 36},  // not the 16 x 12 thumbnail inside APP1
    {"jpeg-orientation3-intel.jpg", 62, 42},
    {"jpeg-orientation5-motorola.jpg", 43, 63},
    {"jpeg-orientation6-intel.jpg", 40, 60},
    {"jpeg-orientation8-motorola.jpg", 41, 61},
    {"jpeg-icc-big.jpg", 64, 44},                  // frame header past the first 64 KiB
    {"webp-lossy.webp", 65, 45},                   // VP8
    {"webp-lossy-tallest.webp", 2, 16383},         // VP8's 14-bit height at its largest
    {"webp-lossless.webp", 66, 46},                // VP8L
    {"webp-lossless-alpha.webp", 67, 47},          // VP8L keeps alpha in its own bitstream
    {"webp-lossy-alpha.webp", 68, 48},             // VP8X, then ALPH and VP8
    {"webp-animated.webp", 69, 49},                // VP8X and ANIM, frames of the canvas size
    {"webp-animated-canvas-larger.webp", 72, 52},  // the canvas, not the 40 x 30 frames on it
};

Bytes readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    return Bytes(content.begin(), content.end());
}

}  // namespace

class FixturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFixtureHasItsSize();
    void fixtureSizes_data();
    void fixtureSizes();
};

void FixturesTest::everyFixtureHasItsSize()
{
    QSet<QString> listed;
    for (const Fixture &fixture : fixtures)
        listed.insert(QString::fromLatin1(fixture.name));
    const QStringList present = QDir(fixturePath({})).entryList(QDir::Files);
    QCOMPARE(QSet<QString>(present.begin(), present.end()), listed);
}

void FixturesTest::fixtureSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (const Fixture &fixture : fixtures)
        QTest::newRow(fixture.name) << QString::fromLatin1(fixture.name) << fixture.width << fixture.height;
}

void FixturesTest::fixtureSizes()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const ImageSize expected{width, height};
    const std::string path = QFile::encodeName(fixturePath(name)).toStdString();

    QCOMPARE(imageSizeOfFile(path), expected);
    const Bytes content = readAll(fixturePath(name));
    QVERIFY(!content.empty());
    QCOMPARE(imageSizeOfBytes(content.data(), content.size()), expected);
}

QTEST_GUILESS_MAIN(FixturesTest)
#include "imagesize_fixtures_test.moc"
