// The reader of a progressive JPEG's DC scans against libjpeg on the same
// files: the same DC coefficient in every block, whatever the sampling, the
// order of the scans and the restart interval; a 1/8 picture within a level
// or two of libjpeg's (more where libjpeg draws subsampled chroma from AC
// coefficients too); and every file it cannot take whole refused, for libjpeg
// to judge.
#include "progressivejpeg.h"
#include "thumbnail/dcpicture.h"
#include "thumbnail/progressivedc.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail_pictures.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

Q_DECLARE_METATYPE(JpegSampling)
Q_DECLARE_METATYPE(DcLayout)

namespace {

constexpr qint64 kEnough = qint64(64) << 20;

// Smooth colours with fine detail in the light: chroma that subsampling keeps,
// luma that only the AC coefficients carry, and sizes that leave part blocks.
QImage testPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int detail = int(24 * std::sin(x * 0.9) * std::cos(y * 0.7));
            const int across = x * 180 / std::max(width, 400);
            const int down = y * 150 / std::max(height, 300);
            picture.setPixel(x, y,
                             qRgb(std::clamp(40 + across + detail, 0, 255), std::clamp(200 - down + detail, 0, 255),
                                  std::clamp(60 + (across + down) / 2 + detail, 0, 255)));
        }
    }
    return picture;
}

// The bytes as a file, read back through a descriptor as a photo is.
class PhotoFile
{
public:
    explicit PhotoFile(const QByteArray &bytes)
    {
        m_path = m_dir.filePath(QStringLiteral("photo.jpg"));
        writeBytes(m_path, bytes);
        m_descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    }
    ~PhotoFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int descriptor() const { return m_descriptor; }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_descriptor = -1;
};

bool readDc(const QByteArray &jpeg, DcPlanes &planes, qint64 maxBytes = kEnough)
{
    const PhotoFile file(jpeg);
    return file.descriptor() >= 0 && readProgressiveDc(file.descriptor(), maxBytes, planes);
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max(
                {largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

QByteArray usualJpeg(int width = 203, int height = 141, int restartMcus = 0)
{
    return progressiveJpeg(testPicture(width, height), {2, 2}, DcLayout::Usual, restartMcus);
}

// The offset of the n-th marker code (0-based) after the first SOS's data
// starts, or -1.
qsizetype markerOffset(const QByteArray &jpeg, int code, int nth = 0)
{
    qsizetype at = 2;
    for (;;) {
        at = jpeg.indexOf(char(0xFF), at);
        if (at < 0 || at + 1 >= jpeg.size())
            return -1;
        if (uchar(jpeg[at + 1]) == code && nth-- == 0)
            return at;
        at += 2;
    }
}

}  // namespace

class ProgressiveDcTest : public QObject
{
    Q_OBJECT

private slots:
    void sameDcAsLibjpeg_data();
    void sameDcAsLibjpeg();
    void refusedForLibjpegToJudge_data();
    void refusedForLibjpegToJudge();
    void holdsNoMoreThanAllowed();
    void damagedPhotosStillFail_data();
    void damagedPhotosStillFail();
};

void ProgressiveDcTest::sameDcAsLibjpeg_data()
{
    QTest::addColumn<JpegSampling>("sampling");
    QTest::addColumn<DcLayout>("layout");
    QTest::addColumn<int>("restartMcus");
    QTest::addColumn<QSize>("size");
    // The most a 1/8 pixel may differ: none but rounding where each pixel is
    // one block's DC; subsampled, libjpeg draws chroma from AC coefficients
    // too, where the DC reader interpolates between blocks.
    QTest::addColumn<int>("tolerance");
    const QSize odd(203, 141);
    QTest::newRow("4:4:4") << JpegSampling{1, 1} << DcLayout::Usual << 0 << odd << 1;
    QTest::newRow("4:4:4, stored as RGB") << JpegSampling{1, 1, false, true} << DcLayout::Usual << 0 << odd << 1;
    QTest::newRow("grey") << JpegSampling{1, 1, true} << DcLayout::Usual << 0 << odd << 1;
    QTest::newRow("grey, two refinements, restarts")
        << JpegSampling{1, 1, true} << DcLayout::TwoRefinements << 3 << odd << 1;
    QTest::newRow("4:2:0") << JpegSampling{2, 2} << DcLayout::Usual << 0 << odd << 8;
    QTest::newRow("4:2:2") << JpegSampling{2, 1} << DcLayout::Usual << 0 << odd << 8;
    QTest::newRow("4:4:0") << JpegSampling{1, 2} << DcLayout::Usual << 0 << odd << 8;
    QTest::newRow("4:1:1") << JpegSampling{4, 1} << DcLayout::Usual << 0 << odd << 12;
    QTest::newRow("4:2:0, a DC scan per component") << JpegSampling{2, 2} << DcLayout::PerComponent << 0 << odd << 8;
    QTest::newRow("4:2:0, chroma's DC in one scan, restarts")
        << JpegSampling{2, 2} << DcLayout::ChromaTogether << 4 << odd << 8;
    QTest::newRow("4:4:4, two refinements") << JpegSampling{1, 1} << DcLayout::TwoRefinements << 0 << odd << 1;
    QTest::newRow("4:2:0, two refinements, restart every MCU")
        << JpegSampling{2, 2} << DcLayout::TwoRefinements << 1 << odd << 8;
    QTest::newRow("4:2:0, restart every 5 MCUs") << JpegSampling{2, 2} << DcLayout::Usual << 5 << odd << 8;
    QTest::newRow("4:2:2, a DC scan per component, restarts")
        << JpegSampling{2, 1} << DcLayout::PerComponent << 7 << odd << 8;
    QTest::newRow("4:2:0, one MCU") << JpegSampling{2, 2} << DcLayout::Usual << 0 << QSize(16, 16) << 8;
    QTest::newRow("4:2:0, one pixel") << JpegSampling{2, 2} << DcLayout::Usual << 0 << QSize(1, 1) << 8;
}

void ProgressiveDcTest::sameDcAsLibjpeg()
{
    QFETCH(JpegSampling, sampling);
    QFETCH(DcLayout, layout);
    QFETCH(int, restartMcus);
    QFETCH(QSize, size);
    QFETCH(int, tolerance);
    const QByteArray jpeg = progressiveJpeg(testPicture(size.width(), size.height()), sampling, layout, restartMcus);
    const LibjpegReading libjpeg = readWithLibjpeg(jpeg);
    DcPlanes planes;
    QVERIFY(readDc(jpeg, planes));
    QCOMPARE(planes.planes.size(), libjpeg.dc.size());
    for (std::size_t c = 0; c < planes.planes.size(); ++c) {
        const DcPlane &plane = planes.planes[c];
        QCOMPARE(plane.blocksWide, libjpeg.blocksWide[c]);
        QCOMPARE(qsizetype(plane.blocksWide) * plane.blocksHigh, qsizetype(libjpeg.dc[c].size()));
        for (int y = 0; y < plane.blocksHigh; ++y) {
            for (int x = 0; x < plane.blocksWide; ++x) {
                const int ours = plane.dc[std::size_t(y) * std::size_t(plane.stride) + std::size_t(x)];
                const int theirs = libjpeg.dc[c][std::size_t(y) * std::size_t(plane.blocksWide) + std::size_t(x)];
                if (ours != theirs)
                    QFAIL(qPrintable(QStringLiteral("component %1, block %2, %3: DC %4, libjpeg's %5")
                                         .arg(c)
                                         .arg(x)
                                         .arg(y)
                                         .arg(ours)
                                         .arg(theirs)));
            }
        }
    }
    const QImage picture = pictureOfDc(planes, !sampling.grey && !sampling.rgb);
    QCOMPARE(picture.size(), libjpeg.eighth.size());
    QCOMPARE(picture.format(), libjpeg.eighth.format());
    const int difference = largestDifference(picture, libjpeg.eighth);
    QVERIFY2(difference <= tolerance, qPrintable(QStringLiteral("differs by %1").arg(difference)));
}

void ProgressiveDcTest::refusedForLibjpegToJudge_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    const QByteArray whole = usualJpeg();
    const qsizetype firstScan = markerOffset(whole, 0xDA);
    const qsizetype secondScan = markerOffset(whole, 0xDA, 1);
    const qsizetype end = markerOffset(whole, 0xD9);
    QVERIFY(firstScan > 0 && secondScan > firstScan && end > secondScan);
    QTest::newRow("cut in the first DC scan") << whole.left(firstScan + 40);
    QTest::newRow("cut in an AC scan") << whole.left(secondScan + 40);
    QTest::newRow("cut before its End Of Image") << whole.left(end);
    QTest::newRow("nothing after the header") << whole.left(firstScan);

    // Bytes that no code of the DC scan explains, before the next scan.
    QByteArray extra = whole;
    extra.insert(secondScan, QByteArray("\x12\x34", 2));
    QTest::newRow("extraneous bytes after the DC scan") << extra;
    QByteArray bitsNoCode = whole;
    bitsNoCode.replace(firstScan + 14, 4, QByteArray("\xff\x00\xff\x00", 4));
    QTest::newRow("bits that are no DC code") << bitsNoCode;

    const QByteArray restarts = usualJpeg(203, 141, 2);
    const qsizetype firstRestart = markerOffset(restarts, 0xD0);
    QVERIFY(firstRestart > 0);
    QByteArray outOfTurn = restarts;
    outOfTurn[firstRestart + 1] = char(0xD3);
    QTest::newRow("a restart marker out of turn") << outOfTurn;
    QByteArray noRestart = restarts;
    noRestart.remove(firstRestart, 2);
    QTest::newRow("a restart marker missing") << noRestart;

    // Frames and scans of other kinds.
    QByteArray sequential = whole;
    sequential[markerOffset(whole, 0xC2) + 1] = char(0xC0);
    QTest::newRow("a sequential frame") << sequential;
    QByteArray arithmetic = whole;
    arithmetic[markerOffset(whole, 0xC2) + 1] = char(0xCA);
    QTest::newRow("an arithmetic frame") << arithmetic;
    QByteArray twelveBits = whole;
    twelveBits[markerOffset(whole, 0xC2) + 4] = char(12);
    QTest::newRow("12-bit samples") << twelveBits;
    QByteArray fractional = whole;
    fractional[markerOffset(whole, 0xC2) + 11] = char(0x31);  // Y sampled 3 x 1 beside 1 x 1 chroma: whole
    fractional[markerOffset(whole, 0xC2) + 14] = char(0x21);  // and Cb 2 x 1: 3 / 2, not whole
    QTest::newRow("sampling of no whole ratio") << fractional;
    QByteArray acFirst = whole;
    // The first scan's spectral selection made 1..63: AC before any DC.
    acFirst[firstScan + 2 + 2 + 1 + 3 * 2] = char(1);
    QTest::newRow("an AC scan before the DC") << acFirst;
    // Whole, but libjpeg's reading of the DC scans would decode an AC scan.
    QTest::newRow("AC of one component before the DC of the others")
        << progressiveJpeg(testPicture(203, 141), {2, 2}, DcLayout::AcBeforeOtherDc, 0);
}

void ProgressiveDcTest::refusedForLibjpegToJudge()
{
    QFETCH(QByteArray, jpeg);
    DcPlanes planes;
    QVERIFY(!readDc(jpeg, planes));
}

// The planes of a 203 x 141 4:2:0 picture, in whole MCUs of 16 x 16 pixels,
// 13 x 9 of them: 26 x 18 blocks of luma and 13 x 9 of each chroma, two bytes
// a block.
void ProgressiveDcTest::holdsNoMoreThanAllowed()
{
    const QByteArray jpeg = usualJpeg();
    const qint64 bytes = (26 * 18 + 2 * 13 * 9) * 2;
    DcPlanes planes;
    QVERIFY(readDc(jpeg, planes, bytes));
    QVERIFY(!readDc(jpeg, planes, bytes - 1));
}

// Through the thumbnail maker, a damaged progressive photo fails as libjpeg
// judges it, however the DC reader met it; a whole one is drawn.
void ProgressiveDcTest::damagedPhotosStillFail_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QString>("cause");  // empty: drawn; "*": libjpeg's own text
    const QByteArray whole = usualJpeg(1200, 800);
    const qsizetype secondScan = markerOffset(whole, 0xDA, 1);
    QTest::newRow("whole") << whole << QString();
    QTest::newRow("cut in its AC scans") << whole.left(secondScan + 100) << "the file ends before its last scan does";
    QByteArray extra = whole;
    extra.insert(secondScan, QByteArray("\x12\x34", 2));
    // The DC reader refuses the stray bytes; libjpeg, which stops after the
    // first DC scan and walks the rest, draws the photo.
    QTest::newRow("extraneous bytes after the first DC scan") << extra << QString();
    QTest::newRow("cut in its first DC scan") << whole.left(markerOffset(whole, 0xDA) + 200) << "*";
    // libjpeg warns of an Adobe transform it does not know while it reads the
    // markers, before any scan.
    QByteArray unknownTransform = whole;
    const int jfifLength = uchar(whole[4]) << 8 | uchar(whole[5]);
    QVERIFY(uchar(whole[3]) == 0xE0);
    unknownTransform.replace(2, 2 + jfifLength,
                             QByteArray("\xff\xee\x00\x0e"
                                        "Adobe\x00\x64\x00\x00\x00\x00\x05",
                                        16));
    QTest::newRow("an Adobe transform libjpeg does not know")
        << unknownTransform << "Unknown Adobe color transform code 5";
}

void ProgressiveDcTest::damagedPhotosStillFail()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QString, cause);
    const PhotoFile file(jpeg);
    // 1/8 of the photo, 150 x 100, is enough for 60 pixels.
    const Result<QImage> rendered = renderThumbnail(file.path(), 60);
    if (cause.isEmpty()) {
        QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
        QCOMPARE(rendered->size(), QSize(60, 40));
        return;
    }
    QVERIFY(!rendered.ok());
    const QString start = QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(file.path()));
    QVERIFY2(reasonOf(rendered).startsWith(start), qPrintable(reasonOf(rendered)));
    if (cause == QLatin1String("*"))
        QVERIFY2(reasonOf(rendered).size() > start.size(), "the reason names a cause");
    else
        QCOMPARE(reasonOf(rendered), start + cause);
}

QTEST_GUILESS_MAIN(ProgressiveDcTest)
#include "thumbnail_progressivedc_test.moc"
