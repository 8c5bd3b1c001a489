// PNG thumbnails drawn from rows as they are decoded: every kind of PNG comes
// out as Qt's reader draws it (size, format, colours, transparency, colour
// chunks), damaged files are refused with the same reasons, a large PNG is
// drawn within a budget far smaller than its picture, and the averaging works
// in linear light.
#include "thumbnail/boxaverager.h"
#include "thumbnail/lanczosscale.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/pngdecoder.h"
#include "thumbnail/renderwithqt.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail_pictures.h"
#include "thumbnail_pngfiles.h"

#include <QColorSpace>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The photo is five times the thumbnail along its long side, 200 / 40, so a thumbnail pixel stands
// for about 5 x 5 photo pixels. The palette bands below rely on the width too: 200 / 25 gives
// eight bands, one for each palette entry.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kLongSide = 40;

// How far a thumbnail's mean colour may stray from the one Qt's reader and
// final scale give the same photo: smooth content averages alike in linear
// light and in encoded values.
constexpr double kMeanTolerance = 3.0;

// Smooth ramps in every channel, at 0 to 255.
int ramp(int x, int y, int channel)
{
    // The divisors are the largest coordinates, so the ramps end exactly on their limits: x = 199
    // gives 199 * 255 / 199 = 255. Channel 2 falls from 255 to 0 between opposite corners. Channel
    // 3 serves as alpha and starts at 64, so no pixel is fully transparent and the colour channels
    // still count once premultiplied.
    switch (channel) {
    case 0:
        return x * 255 / (kWidth - 1);
    case 1:
        return y * 255 / (kHeight - 1);
    case 2:
        return 255 - (x + y) * 255 / (kWidth + kHeight - 2);
    default:
        return 64 + y * 191 / (kHeight - 1);
    }
}

// The ramps at 16 bits, with low bytes that an 8-bit read rounds away.
quint16 wide(int value, int x)
{
    // Multiplying by 257 takes 255 to 65535. Up to 199 is then taken off, which is less than 257,
    // so a value of 1 still leaves at least 58 and nothing wraps below zero; 0 is left alone for
    // the same reason. A value of 100 at x = 50 gives 25700 - 50 = 25650, or 0x6432.
    return quint16(value * 257 - (value > 0 ? (x % 200) : 0));
}

// Samples come in the order red, green, blue, alpha. The settings are captured by value because
// the returned function outlives this call.
PngPixel rgbRamps(int bitDepth, bool alpha)
{
    return [=](int x, int y) {
        PngSamples samples{};
        // Without alpha the fourth sample keeps the zero it was initialised with.
        for (int c = 0; c < (alpha ? 4 : 3); ++c)
            samples[std::size_t(c)] = bitDepth == 16 ? wide(ramp(x, y, c), x) : quint16(ramp(x, y, c));
        return samples;
    };
}

// Grey pictures have one sample, or two with alpha, so alpha goes into the second place here and
// not into the fourth as in rgbRamps.
PngPixel greyRamp(int bitDepth, bool alpha)
{
    return [=](int x, int y) {
        const int level = ramp(x, y, 0);
        // Below 8 bits the level keeps its top bits only: at 2 bits, 255 >> 6 is 3 and 128 >> 6 is
        // 2, so the ramp becomes four steps that fit the sample.
        const int shifted = bitDepth < 8 ? level >> (8 - bitDepth) : level;
        PngSamples samples{bitDepth == 16 ? wide(level, x) : quint16(shifted), 0, 0, 0};
        if (alpha)
            samples[1] = bitDepth == 16 ? wide(ramp(x, y, 3), x) : quint16(ramp(x, y, 3));
        return samples;
    };
}

// Bands 25 pixels wide, each of one of eight palette entries.
PngPixel paletteBands()
{
    // At x = 60 the index is 60 / 25 = 2, and at x = 199 it is 7. No index passes 7, so the same
    // bands also fit a palette picture of 4 bits.
    return [](int x, int) { return PngSamples{quint16(x / 25 % 8), 0, 0, 0}; };
}

QByteArray eightColours()
{
    return pngPalette({{{200, 30, 30}},
                       {{30, 200, 30}},
                       {{30, 30, 200}},
                       {{220, 220, 40}},
                       {{40, 220, 220}},
                       {{220, 40, 220}},
                       {{128, 128, 128}},
                       {{250, 250, 250}}});
}

// PNG stores gamma as a whole number of hundred-thousandths: 45455 is 0.45455, or 1 / 2.2, and
// 100000 is 1.
QByteArray gammaChunk(quint32 hundredThousandths)
{
    return pngChunk("gAMA", big32(hundredThousandths));
}

// The points follow the order of a cHRM chunk: x and y of white, then of red, green and blue, in
// hundred-thousandths, so 31270 is 0.3127. A list needs all eight numbers to make a complete
// chunk.
QByteArray chromaticities(const QList<quint32> &points)
{
    QByteArray data;
    for (const quint32 point : points)
        data += big32(point);
    return pngChunk("cHRM", data);
}

// The thumbnail of the photo at path as Qt's reader draws it, whole.
Result<QImage> readerThumbnail(const QString &path, int longSide)
{
    // A file that cannot be opened becomes a fault like that of a failed rendering, so a test can
    // report either through reasonOf.
    QFile photo(path);
    if (!photo.open(QIODevice::ReadOnly))
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, path);
    QImageReader reader(&photo, "png");
    // An orientation in the photo must not turn the expected picture, or its sides would be
    // swapped against the thumbnail's.
    reader.setAutoTransform(false);
    // The budget is new for this call, so nothing that another rendering has taken can make the
    // expected picture fail.
    MemoryBudget budget(kDefaultMemoryBudget);
    return renderWithQt(reader, nullptr, path, longSide, budget);
}

// Each channel's mean, premultiplied, over the picture.
std::array<double, 4> meanColour(const QImage &image)
{
    // One 32-bit format lets the loop read grey, opaque and transparent pictures alike as QRgb.
    // Premultiplied, a pixel counts by its alpha, so whatever colour lies hidden in fully
    // transparent pixels cannot shift the means.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::array<double, 4> sums{};
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            sums[0] += qRed(line[x]);
            sums[1] += qGreen(line[x]);
            sums[2] += qBlue(line[x]);
            sums[3] += qAlpha(line[x]);
        }
    }
    // The picture must have pixels, since an empty one would divide zero by zero; the caller
    // checks that rendering succeeded first.
    for (double &sum : sums)
        sum /= double(argb.width()) * argb.height();
    return sums;
}

QString written(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name = QStringLiteral("photo.png"))
{
    // A failed write gives an empty path, which shows up as a failure when the test opens the
    // photo. The file goes when dir does, so dir has to outlive the use of the path, and a second
    // call with the same name overwrites the first photo.
    const QString path = dir.filePath(name);
    return writeBytes(path, bytes) ? path : QString();
}

// The first chunk of the type in a PNG file, length and CRC included; empty
// when there is none.
QByteArray wholeChunk(const QByteArray &file, const char *type)
{
    // The type's letters stand four bytes into a chunk, after its length. A position below 4
    // therefore means either not found (-1) or no room for a length. The search takes the first
    // match anywhere in the bytes, not just at chunk boundaries.
    const qsizetype at = file.indexOf(type);
    if (at < 4)
        return {};
    quint32 length = 0;
    // The length is big-endian: bytes 0, 0, 1, 2 give 258. It counts the data alone, so 12 more
    // bytes cover the length, the type and the CRC. The cast to quint8 keeps bytes above 127 from
    // being extended as negative numbers.
    for (int k = 0; k < 4; ++k)
        length = (length << 8) | quint8(file[at - 4 + k]);
    return file.mid(at - 4, 12 + qsizetype(length));
}

// A valid RGB PNG of 64 x 48.
QByteArray smallPng()
{
    PngLayout layout;
    layout.width = 64;
    layout.height = 48;
    // The samples stay within 8 bits: 63 * 4 = 252, 47 * 5 = 235, and x ^ y is at most 63.
    return pngFile(layout, [](int x, int y) { return PngSamples{quint16(x * 4), quint16(y * 5), quint16(x ^ y), 0}; });
}

}  // namespace

// Qt Test calls a slot's _data function first and then runs the slot once for each row it added,
// fetching the columns by name. The names and types in addColumn and QFETCH therefore have to
// agree. The expected results come mostly from Qt's own PNG reader, and from fixed values where
// the averaging and scaling are tested by themselves.
class PngTest : public QObject
{
    Q_OBJECT

private slots:
    void kindsComeOutAsQtDrawsThem_data();
    void kindsComeOutAsQtDrawsThem();
    void smallPhotosKeepEveryPixel_data();
    void smallPhotosKeepEveryPixel();
    void colourChunksGiveQtsColourSpace_data();
    void colourChunksGiveQtsColourSpace();
    void damagedFilesAsQtTakesThem_data();
    void damagedFilesAsQtTakesThem();
    void budgetHoldsWhatTheDecodeHolds_data();
    void budgetHoldsWhatTheDecodeHolds();
    void boxesAverageLight_data();
    void boxesAverageLight();
    void lanczosKeepsFlatColoursFlat_data();
    void lanczosKeepsFlatColoursFlat();
    void boxesLeaveLittleMoire();
};

void PngTest::kindsComeOutAsQtDrawsThem_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<int>("longSide");
    // The extra chunks go in before the image data, where a palette has to stand for the pixels to
    // be read.
    const auto png = [](int colourType, int bitDepth, const PngPixel &pixel, const QByteArray &chunks = {},
                        bool interlaced = false) {
        PngLayout layout;
        layout.width = kWidth;
        layout.height = kHeight;
        layout.colourType = colourType;
        layout.bitDepth = bitDepth;
        layout.interlaced = interlaced;
        layout.chunksBeforeData = chunks;
        return pngFile(layout, pixel);
    };
    QTest::newRow("RGB") << png(2, 8, rgbRamps(8, false)) << kLongSide;
    QTest::newRow("RGBA") << png(6, 8, rgbRamps(8, true)) << kLongSide;
    QTest::newRow("RGB, 16 bits") << png(2, 16, rgbRamps(16, false)) << kLongSide;
    QTest::newRow("RGBA, 16 bits") << png(6, 16, rgbRamps(16, true)) << kLongSide;
    QTest::newRow("RGB with a transparent colour")
        << png(2, 8, rgbRamps(8, false), pngChunk("tRNS", QByteArray("\0\x80\0\x40\0\x80", 6))) << kLongSide;
    QTest::newRow("palette") << png(3, 8, paletteBands(), eightColours()) << kLongSide;
    // The tRNS bytes go with the palette entries in order: entry 0 is opaque, entry 1 fully
    // transparent and entry 2 at alpha 128. Entries past the end of the chunk stay opaque, so one
    // picture mixes all three cases.
    QTest::newRow("palette with tRNS") << png(3, 8, paletteBands(),
                                              eightColours() + pngChunk("tRNS", QByteArray("\xff\0\x80", 3)))
                                       << kLongSide;
    QTest::newRow("palette of 4 bits") << png(3, 4, paletteBands(), eightColours()) << kLongSide;
    QTest::newRow("grey") << png(0, 8, greyRamp(8, false)) << kLongSide;
    QTest::newRow("grey, 16 bits") << png(0, 16, greyRamp(16, false)) << kLongSide;
    QTest::newRow("grey, 2 bits") << png(0, 2, greyRamp(2, false)) << kLongSide;
    // The transparent level is 0x0080, or 128. The ramp reaches it only at x = 100, where 100 *
    // 255 / 199 is 128, so a single column drops out of an otherwise opaque picture.
    QTest::newRow("grey with a transparent level")
        << png(0, 8, greyRamp(8, false), pngChunk("tRNS", QByteArray("\0\x80", 2))) << kLongSide;
    QTest::newRow("grey, 16 bits, with a transparent level")
        << png(0, 16, greyRamp(16, false), pngChunk("tRNS", QByteArray("\x80\0", 2))) << kLongSide;
    QTest::newRow("grey and alpha") << png(4, 8, greyRamp(8, true)) << kLongSide;
    QTest::newRow("grey and alpha, 16 bits") << png(4, 16, greyRamp(16, true)) << kLongSide;
    QTest::newRow("interlaced RGB") << png(2, 8, rgbRamps(8, false), {}, true) << kLongSide;
    QTest::newRow("interlaced palette with tRNS")
        << png(3, 8, paletteBands(), eightColours() + pngChunk("tRNS", QByteArray("\xff\0\x80", 3)), true) << kLongSide;
    QTest::newRow("gAMA alone") << png(2, 8, rgbRamps(8, false), gammaChunk(45455)) << kLongSide;
    QTest::newRow("gAMA of 1, linear") << png(2, 8, rgbRamps(8, false), gammaChunk(100000)) << kLongSide;
    QTest::newRow("gAMA and cHRM of wide primaries")
        << png(2, 8, rgbRamps(8, false),
               gammaChunk(45455) + chromaticities({31270, 32900, 73470, 26530, 11420, 82610, 15660, 1770}))
        << kLongSide;
    QTest::newRow("sRGB chunk") << png(2, 8, rgbRamps(8, false), pngChunk("sRGB", QByteArray(1, '\0'))) << kLongSide;
    // Qt's reader, like the size on the pages, turns no PNG by its eXIf.
    const QByteArray quarterTurn = QByteArray("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    // The photo is 200 x 150, not square, so a turn would swap the sides and fail the comparison
    // of sizes.
    QTest::newRow("eXIf of a quarter turn")
        << png(2, 8, rgbRamps(8, false), pngChunk("eXIf", quarterTurn)) << kLongSide;
    QTest::newRow("iCCP, Adobe RGB") << fileBytes(thumbnailFixture(QStringLiteral("adobergb.png"))) << 32;
    // A limit of 500 is above the photo's 200 pixels, so this row takes the path without
    // reduction.
    QTest::newRow("no larger than the thumbnail") << png(6, 8, rgbRamps(8, true)) << 500;
    // Here the reduction is only 200 / 150, about 1.33, against 5 in the rows above.
    QTest::newRow("less than three times the thumbnail") << png(2, 8, rgbRamps(8, false)) << 150;
}

// The same size and format as through Qt's reader, and the same colours
// within a few levels.
void PngTest::kindsComeOutAsQtDrawsThem()
{
    QFETCH(QByteArray, photo);
    QFETCH(int, longSide);
    QTemporaryDir dir;
    const QString path = written(dir, photo);
    const Result<QImage> rendered = renderThumbnail(path, longSide);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    const Result<QImage> expected = readerThumbnail(path, longSide);
    QVERIFY2(expected.ok(), qPrintable(reasonOf(expected)));
    // Size and format are compared before the colours because meanColour converts to one format
    // and averages over any size, so it would hide a difference in either.
    QCOMPARE(rendered->size(), expected->size());
    QCOMPARE(rendered->format(), expected->format());
    QCOMPARE(rendered->colorSpace().isValid(), false);
    const std::array<double, 4> actual = meanColour(*rendered);
    const std::array<double, 4> wanted = meanColour(*expected);
    // Means tell whether colour, gamma and alpha were handled alike, but not whether pixels moved.
    // The comparison pixel by pixel is left to smallPhotosKeepEveryPixel.
    for (std::size_t c = 0; c < 4; ++c) {
        QVERIFY2(std::abs(actual[c] - wanted[c]) <= kMeanTolerance,
                 qPrintable(QStringLiteral("channel %1: mean %2 instead of %3").arg(c).arg(actual[c]).arg(wanted[c])));
    }
}

void PngTest::smallPhotosKeepEveryPixel_data()
{
    // The rows are shared so that a kind of PNG added there is also compared pixel by pixel. Their
    // longSide column goes unread here, as the test sets a limit of its own.
    kindsComeOutAsQtDrawsThem_data();
}

// A photo no larger than its thumbnail is neither averaged nor scaled: pixel
// for pixel what Qt's reader gives, whatever its kind.
void PngTest::smallPhotosKeepEveryPixel()
{
    QFETCH(QByteArray, photo);
    QTemporaryDir dir;
    const QString path = written(dir, photo);
    // The generated photos are 200 pixels wide, so a limit of 500 leaves them at their own size.
    const Result<QImage> rendered = renderThumbnail(path, 500);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    const Result<QImage> expected = readerThumbnail(path, 500);
    QVERIFY2(expected.ok(), qPrintable(reasonOf(expected)));
    QCOMPARE(rendered->format(), expected->format());
    QCOMPARE(rendered->size(), expected->size());
    // As stored: premultiplied where there is alpha.
    const QImage actual = rendered->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage wanted = expected->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    int largest = 0;
    // The sizes were found equal above, so the bounds of one picture serve for both.
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = wanted.pixel(x, y);
            const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                             std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            // The comparison adds 1 for a pixel that differs at all; the count only serves the
            // message, while the largest difference decides the test.
            differing += difference > 0;
            largest = std::max(largest, difference);
        }
    }
    // Sixteen-bit samples may round to the other side of a level.
    QVERIFY2(largest <= 1, qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(largest)));
}

void PngTest::colourChunksGiveQtsColourSpace_data()
{
    QTest::addColumn<QByteArray>("chunks");
    // White first, then red, green and blue, as chromaticities() expects them.
    const QList<quint32> srgbPrimaries{31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
    QTest::newRow("none") << QByteArray();
    QTest::newRow("gAMA alone") << gammaChunk(45455);
    QTest::newRow("gAMA of 1") << gammaChunk(100000);
    QTest::newRow("gAMA of 0, ignored") << gammaChunk(0);
    QTest::newRow("gAMA and cHRM") << gammaChunk(45455) + chromaticities(srgbPrimaries);
    QTest::newRow("cHRM alone") << chromaticities(srgbPrimaries);
    // Red's y is raised to 0.73 beside an x of 0.64. Together they make 1.37, and the two
    // coordinates of a real colour cannot add up to more than 1.
    QTest::newRow("gAMA and cHRM off the chart")
        << gammaChunk(45455) + chromaticities({31270, 32900, 64000, 73000, 30000, 60000, 15000, 6000});
    QTest::newRow("sRGB") << pngChunk("sRGB", QByteArray(1, '\1'));
    // The PNG standard defines rendering intents 0 to 3, so 7 is none of them. The gAMA after it
    // shows whether both readers fall back on the same chunk.
    QTest::newRow("sRGB of an unknown intent") << pngChunk("sRGB", QByteArray(1, '\7')) + gammaChunk(45455);
    // The two chunks contradict each other, so this row and the one with iCCP and gAMA pin down
    // which of them wins.
    QTest::newRow("sRGB before a gAMA of 1") << pngChunk("sRGB", QByteArray(1, '\0')) + gammaChunk(100000);
    const QByteArray profile = wholeChunk(fileBytes(thumbnailFixture(QStringLiteral("adobergb.png"))), "iCCP");
    // Without this check a missing fixture would leave the chunk empty, and the iCCP row would
    // pass as a second copy of the row without chunks.
    QVERIFY(!profile.isEmpty());
    QTest::newRow("iCCP") << profile;
    QTest::newRow("iCCP and gAMA") << profile + gammaChunk(100000);
}

void PngTest::colourChunksGiveQtsColourSpace()
{
    QFETCH(QByteArray, chunks);
    PngLayout layout;
    // Only the header matters here, so a picture of a few pixels is enough.
    layout.width = 8;
    layout.height = 4;
    layout.chunksBeforeData = chunks;
    QTemporaryDir dir;
    const QString path = written(dir, pngFile(layout, rgbRamps(8, false)));
    QFile photo(path);
    QVERIFY(photo.open(QIODevice::ReadOnly));
    PngDecoder png(photo, path);
    // The header has to be read before header() is asked for the colour space. No rows are decoded
    // on this side, while Qt's reader below loads the whole picture.
    QVERIFY(png.readHeader());
    const QImage read(path, "png");
    QVERIFY(!read.isNull());
    // Validity is compared by itself first, so a space that one side lacks altogether is told
    // apart from two spaces that differ.
    QCOMPARE(png.header().colourSpace.isValid(), read.colorSpace().isValid());
    QCOMPARE(png.header().colourSpace, read.colorSpace());
}

void PngTest::damagedFilesAsQtTakesThem_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<bool>("drawn");
    const QByteArray whole = smallPng();
    // This is the first byte of compressed data, just past the chunk's type, while end is the
    // start of the IEND chunk, its length field included.
    const qsizetype data = whole.indexOf("IDAT") + 4;
    const qsizetype end = whole.indexOf("IEND") - 4;
    QTest::newRow("whole") << whole << true;
    // Twenty bytes are the signature (8), the length and type of the header chunk (8) and the
    // width (4), so the cut falls just before the height.
    QTest::newRow("cut in its header") << whole.left(20) << false;
    QTest::newRow("cut in its image data") << whole.left(data + 40) << false;
    QTest::newRow("cut after its image data") << whole.left(end) << false;
    // The IEND chunk has no data and ends in a type of four letters and a CRC of four bytes.
    // Taking off six bytes cuts into the type, whereas taking off four in the next row leaves the
    // type whole, and that file is still drawn.
    QTest::newRow("cut in its end chunk") << whole.left(whole.size() - 6) << false;
    QTest::newRow("its end chunk's CRC left out") << whole.left(whole.size() - 4) << true;
    QTest::newRow("bytes after its end") << whole + "trailing" << true;
    QByteArray flipped = whole;
    // The byte is changed in the finished file, so the chunk's CRC no longer matches its data.
    flipped[data + 30] = char(flipped[data + 30] ^ 0x10);
    QTest::newRow("a bit flipped in its image data") << flipped << false;
    QByteArray header = whole;
    // Byte 20 is the highest byte of the height, so the header would declare 48 + 16777216 rows,
    // but its CRC was computed for 48.
    header[20] = char(header[20] ^ 1);
    QTest::newRow("a bit flipped in its header") << header << false;
    PngLayout layout;
    layout.width = 64;
    layout.height = 48;
    const PngPixel grey = [](int x, int) { return PngSamples{quint16(x), quint16(x), quint16(x), 0}; };
    // These are the rows before compression, so bytes can be dropped, doubled or changed while
    // pngImageData and pngFile still build consistent checksums around them.
    QByteArray rows = pngRows(layout, grey);
    QTest::newRow("rows missing") << pngFile(layout, pngImageData(rows.left(rows.size() / 2))) << false;
    QTest::newRow("rows to spare") << pngFile(layout, pngImageData(rows + rows)) << true;
    // The first byte of a row names its filter, and PNG defines 0 to 4. It is overwritten only
    // now, after the two files above were built from the rows; the next case makes its rows
    // afresh.
    rows[0] = '\7';
    QTest::newRow("an unknown filter") << pngFile(layout, pngImageData(rows)) << false;
    // The chunk's CRC holds, the data's Adler-32 does not: a writer's fault,
    // refused as Qt's reader refuses it.
    QByteArray wrongCheck = pngImageData(pngRows(layout, grey));
    // The Adler-32 ends the compressed data. It is changed before pngFile wraps it, so the CRC is
    // computed over the changed byte.
    wrongCheck[wrongCheck.size() - 1] = char(wrongCheck[wrongCheck.size() - 1] ^ 0x55);
    QTest::newRow("its Adler-32 wrong") << pngFile(layout, wrongCheck) << false;
    // PNG allows depths of 1, 2, 4, 8 and 16. The header alone has to cause the refusal, so no
    // image data follow. The layout is spoilt by this and serves no later row.
    layout.bitDepth = 3;
    QTest::newRow("a bit depth of none") << pngHeader(layout) + pngChunk("IEND", {}) << false;
    // Chunks that the decoder skips unread are checked as libpng checks them.
    const qsizetype afterHeader = whole.indexOf("IDAT") - 4;
    const QByteArray text = pngChunk("tEXt", QByteArray("Comment\0a\x02 text", 18));
    QByteArray textCrcWrong = text;
    textCrcWrong[textCrcWrong.size() - 1] = char(textCrcWrong[textCrcWrong.size() - 1] ^ 1);
    // insert() changes the array it is called on, so each row works on a copy of the whole file.
    // The CRC is wrong, but the lower-case first letter of tEXt marks a chunk that a reader may do
    // without.
    QTest::newRow("a tEXt with a wrong CRC") << QByteArray(whole).insert(afterHeader, textCrcWrong) << true;
    // Offset 8 is just past the signature, where the header chunk should stand.
    QTest::newRow("a tEXt before the header") << QByteArray(whole).insert(8, text) << false;
    QTest::newRow("an unknown chunk before the header")
        << QByteArray(whole).insert(8, pngChunk("prVt", QByteArray("Comment\0a\x02 text", 18))) << true;
    // An upper-case first letter marks a chunk as critical: a reader that does not know it cannot
    // draw the picture correctly. The prVt chunk above is just as unknown, but optional.
    QTest::newRow("an unknown critical chunk") << QByteArray(whole).insert(afterHeader, pngChunk("PRVT", "x")) << false;
}

// Refused or drawn as Qt's reader refuses or draws them, for the same reason.
void PngTest::damagedFilesAsQtTakesThem()
{
    QFETCH(QByteArray, photo);
    QFETCH(bool, drawn);
    QTemporaryDir dir;
    const QString path = written(dir, photo);
    const Result<QImage> rendered = renderThumbnail(path, 16);
    // Both sides are held to the expected outcome, not only to each other, so a change that made
    // both accept a damaged file would still be noticed. The fixed wording at the end does the
    // same for the reason.
    QCOMPARE(rendered.ok(), drawn);
    const Result<QImage> expected = readerThumbnail(path, 16);
    QCOMPARE(expected.ok(), drawn);
    QCOMPARE(reasonOf(rendered), reasonOf(expected));
    if (!drawn)
        QCOMPARE(reasonOf(rendered),
                 QStringLiteral("Cannot read photo %1: Unable to read image data").arg(QDir::toNativeSeparators(path)));
}

void PngTest::budgetHoldsWhatTheDecodeHolds_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<QString>("cause");  // empty: drawn
    // The header declares any size while the data are 64 zero bytes before compression, so a huge
    // picture costs the test nothing. A row built this way shows whether the size is refused from
    // the header or the data are reached.
    const auto declared = [](int width, int height, int colourType, int bitDepth, bool interlaced) {
        PngLayout layout;
        layout.width = width;
        layout.height = height;
        layout.colourType = colourType;
        layout.bitDepth = bitDepth;
        layout.interlaced = interlaced;
        return pngFile(layout, pngImageData(QByteArray(64, '\0')));
    };
    const auto drawn = [](int width, int height, bool interlaced) {
        PngLayout layout;
        layout.width = width;
        layout.height = height;
        layout.interlaced = interlaced;
        return pngFile(layout, [](int x, int y) { return PngSamples{quint16(x & 255), quint16(y & 255), 90, 0}; });
    };
    const QString tooLarge = QStringLiteral("it is too large");
    // Whole, the picture would take 55 MB; its rows take well under 1 MB.
    QTest::newRow("3000 x 2400 in 4 MB") << drawn(3000, 2400, false) << qint64(4) << QString();
    // Even at four bytes a pixel the picture is 600 * 400 * 4 = 960,000 bytes, just under the
    // budget of 1,048,576. The refusal therefore depends on the decode being counted at more than
    // those pixels.
    QTest::newRow("interlaced 600 x 400 in 1 MB") << drawn(600, 400, true) << qint64(1) << tooLarge;
    QTest::newRow("interlaced 600 x 400 in 4 MB") << drawn(600, 400, true) << qint64(4) << QString();
    // At four bytes a pixel this is 3,600,000,000 bytes. A budget of 0 in this table means that
    // the test passes none.
    QTest::newRow("interlaced 30000 x 30000") << declared(30000, 30000, 6, 8, true) << qint64(0) << tooLarge;
    // A row takes 40000 * 8 = 320,000 bytes, so buffers of four such rows exceed 1 MB although the
    // picture has only two.
    QTest::newRow("rows of 40000 pixels of 16 bits in 1 MB")
        << declared(40000, 2, 6, 16, false) << qint64(1) << tooLarge;
    // The same size without interlacing needs only rows, so it passes the budget and fails later:
    // a row needs 120,000 bytes and the data hold 64.
    QTest::newRow("30000 x 30000 with one row of data")
        << declared(30000, 30000, 6, 8, false) << qint64(0) << QStringLiteral("Unable to read image data");
    // libpng's default limit on the width is 1,000,000, one less than declared here.
    QTest::newRow("wider than libpng takes")
        << declared(1000001, 1, 0, 8, false) << qint64(0) << QStringLiteral("Unable to read image data");
}

// The budget is asked for the rows that the decode holds, or the whole
// picture when it is interlaced, and a photo that would need more than the
// whole budget fails at once, before its image data are read.
void PngTest::budgetHoldsWhatTheDecodeHolds()
{
    QFETCH(QByteArray, photo);
    QFETCH(qint64, budget);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString path = written(dir, photo);
    // The table counts in megabytes, and shifting by 20 turns them into bytes. With 0 this object
    // is left unused and a null pointer is passed instead.
    MemoryBudget megabytes(budget << 20);
    const Result<QImage> rendered = renderThumbnail(path, 150, budget > 0 ? &megabytes : nullptr);
    if (cause.isEmpty()) {
        QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
        QCOMPARE(std::max(rendered->width(), rendered->height()), 150);
        return;
    }
    const QString start = QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(path));
    // Only the start of the reason is compared, so more text may follow the cause.
    QVERIFY2(reasonOf(rendered).startsWith(start + cause), qPrintable(reasonOf(rendered)));
}

void PngTest::boxesAverageLight_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("firstPixel");
    QTest::addColumn<QColor>("lastPixel");
    // Black and white side by side are half the light of white: 188, not 128.
    QImage checker(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // Five columns in boxes of two make three boxes, the last one a single pixel wide. It still
    // holds one black and one white pixel, so it comes out at 188 like the full boxes.
    QTest::newRow("a checker") << checker << 2 << QSize(3, 2) << QColor(188, 188, 188) << QColor(188, 188, 188);
    // Transparent red lends none of its colour to the blue beside it.
    QImage half(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            half.setPixel(x, y, x % 2 ? qRgba(0, 0, 255, 255) : qRgba(255, 0, 0, 0));
    // Half of each box is opaque, so alpha is 255 / 2, about 128. Averaged without weighting by
    // alpha, the colour would turn purple.
    QTest::newRow("half transparent") << half << 2 << QSize(2, 1) << QColor(0, 0, 255, 128) << QColor(0, 0, 255, 128);
    // The last boxes of a row and of the picture hold what is left.
    QImage edge(3, 3, QImage::Format_Grayscale8);
    edge.fill(0);
    for (int k = 0; k < 3; ++k) {
        edge.setPixel(2, k, 0xffffffff);
        edge.setPixel(k, 2, 0xffffffff);
    }
    // The first box covers four black pixels. The last holds only the white corner pixel and must
    // be divided by one, not four, to stay at 255.
    QTest::newRow("a grey edge") << edge << 2 << QSize(2, 2) << QColor(0, 0, 0) << QColor(255, 255, 255);
}

void PngTest::boxesAverageLight()
{
    QFETCH(QImage, picture);
    QFETCH(int, side);
    QFETCH(QSize, size);
    QFETCH(QColor, firstPixel);
    QFETCH(QColor, lastPixel);
    const bool grey = picture.format() == QImage::Format_Grayscale8;
    const bool alpha = picture.hasAlphaChannel();
    // The three pictures in the table have different formats, so the three sample layouts are each
    // run once.
    const RowSamples samples = grey ? RowSamples::Grey : alpha ? RowSamples::Rgba : RowSamples::Rgb;
    // Rows as libpng hands them over: grey bytes, or RGB(A) in that order.
    const QImage rows = grey ? picture
                             : picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // The averager is told the full size at the start, then takes the rows one by one from top to
    // bottom, and gives its picture once the last row is in.
    BoxAverager averager(picture.size(), side, samples);
    for (int y = 0; y < rows.height(); ++y)
        averager.addRow(rows.constScanLine(y));
    const QImage reduced = averager.reduced();
    QCOMPARE(reduced.size(), size);
    // The expected colours are not premultiplied, so the pixel is converted back before comparing.
    // At half alpha that rounding can cost a level, which the tolerance of 2 allows for.
    const auto shown = [](const QImage &image, int x, int y) {
        return QColor::fromRgba(qUnpremultiply(image.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y)));
    };
    QVERIFY2(colourNear(shown(reduced, 0, 0), firstPixel, 2), colourText(shown(reduced, 0, 0)));
    QVERIFY2(colourNear(shown(reduced, size.width() - 1, size.height() - 1), lastPixel, 2),
             colourText(shown(reduced, size.width() - 1, size.height() - 1)));
}

void PngTest::lanczosKeepsFlatColoursFlat_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("grey") << QImage::Format_Grayscale8 << qRgb(77, 77, 77);
    QTest::newRow("colour") << QImage::Format_RGB32 << qRgb(200, 30, 90);
    // This format stores colours already multiplied by alpha: at 128, a red of 200 is held as 100.
    QTest::newRow("half transparent") << QImage::Format_ARGB32_Premultiplied << qPremultiply(qRgba(200, 30, 90, 128));
}

// The filter's lobes sum to one at every place, edges too: nothing rings or
// darkens on a flat picture.
void PngTest::lanczosKeepsFlatColoursFlat()
{
    QFETCH(QImage::Format, format);
    QFETCH(QRgb, colour);
    // Neither 97 / 40 nor 61 / 25 is a whole number, so the filter falls differently on the source
    // from one pixel to the next and its weights are tested at many offsets.
    QImage flat(97, 61, format);
    // fill() takes a colour that is not premultiplied and converts it to the picture's format, so
    // the premultiplied value from the table is undone first. Passed as it is, it would be
    // multiplied by alpha twice.
    flat.fill(format == QImage::Format_Grayscale8 ? QColor(colour) : QColor::fromRgba(qUnpremultiply(colour)));
    const QImage scaled = lanczosScaled(flat, QSize(40, 25));
    QCOMPARE(scaled.size(), QSize(40, 25));
    QCOMPARE(scaled.format(), format);
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            QVERIFY2(colourNear(scaled.pixelColor(x, y), flat.pixelColor(0, 0), 1),
                     qPrintable(QStringLiteral("%1, %2: ").arg(x).arg(y) + colourText(scaled.pixelColor(x, y))));
    // Scaling to the same size must give back the same pixels, with no tolerance.
    QCOMPARE(lanczosScaled(flat, flat.size()), flat);
}

// Stripes finer than a fifth of the thumbnail's pixels, which the whole
// picture's scale smooths away: through the boxes and the final scale they
// stray from it by a few levels, where boxes three times the thumbnail's size
// leave moire of a dozen. Sine stripes across a 4000-pixel row, periods from
// 2 to 30 pixels, each fraction of a pixel apart.
void PngTest::boxesLeaveLittleMoire()
{
    const QSize stored(4000, 40);
    const QSize target = thumbnailSize(stored, 150);
    const int side = boxSide(stored, 150);
    // The extent in boxes is kept as a fraction. With a side of 3, for example, 4000 pixels span
    // 1333.33 boxes, although the averaged picture is 1334 pixels wide because its last box is
    // only partly filled.
    const QSizeF boxes(double(stored.width()) / side, double(stored.height()) / side);
    int worst = 0;
    double worstPeriod = 0;
    // Growing by one percent gives about 270 periods, with steps from 0.02 pixels at the fine end
    // to 0.3 at the coarse end.
    for (double period = 2; period <= 30; period *= 1.01) {
        QImage whole(stored, QImage::Format_RGB888);
        for (int x = 0; x < stored.width(); ++x) {
            // The shift of 0.3 keeps the finest stripes visible: at a period of 2 the sine would
            // otherwise be zero at every whole x and the row flat grey. With it the levels swing
            // between about 24 and 231. The sum stays within 0 to 255, so the cast loses nothing.
            const uchar level = uchar(std::lround(127.5 + 127.5 * std::sin(2 * M_PI * (x + 0.3) / period)));
            for (int y = 0; y < stored.height(); ++y)
                std::fill_n(whole.scanLine(y) + 3 * x, 3, level);
        }
        BoxAverager averager(stored, side, RowSamples::Rgb);
        for (int y = 0; y < stored.height(); ++y)
            averager.addRow(whole.constScanLine(y));
        // Both pictures go through the same final step, so what differs between them comes from
        // the boxes.
        const QImage reduced = finishThumbnail(averager.reduced(), target, boxes);
        const QImage reference = finishThumbnail(whole, target);
        for (int x = 0; x < target.width(); ++x) {
            // The stripes run straight down and are grey, so the first row and one channel stand
            // for the whole thumbnail.
            const int off = std::abs(qGreen(reduced.pixel(x, 0)) - qGreen(reference.pixel(x, 0)));
            if (off > worst) {
                worst = off;
                worstPeriod = period;
            }
        }
    }
    // The check waits until all periods are done, so a failure names the worst one and not merely
    // the first above the limit.
    QVERIFY2(worst <= 8, qPrintable(QStringLiteral("off by %1 at a period of %2").arg(worst).arg(worstPeriod)));
}

// The pictures are drawn in memory, so the test runs without a display.
QTEST_GUILESS_MAIN(PngTest)
#include "thumbnail_png_test.moc"
