// JPEGs whose scans could keep a decode going for minutes, and JPEGs that end
// before their last scan: the scans counted by the markers before anything
// decodes them, a stop that ends a long decode with nothing written, whichever
// decoder runs it (PNG's among them), and a photo cut short named as damaged
// whichever reader would draw it. The photos are made here by libjpeg, Qt's
// writer and zlib.
#include "progressivejpeg.h"
#include "thumbnail/thumbnailbatch.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail_pictures.h"
#include "thumbnail_pngfiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <span>
#include <zlib.h>

namespace {

// The deepest successive approximation libjpeg writes for 8-bit samples.
constexpr int kDeepestBit = 10;

using progressivejpeg::scan;

// The DC scan of every component at once, or a refinement of it.
jpeg_scan_info dcOfAll(int components, int ah, int al)
{
    return components == 1 ? scan({0}, 0, 0, ah, al) : scan({0, 1, 2, 3}, 0, 0, ah, al);
}

// The scans that send the first component's coefficients first to last in a
// scan of their own, a bit at a time from bit bits - 1 down (bits from 1 to
// kDeepestBit + 1).
void addAcScans(std::vector<jpeg_scan_info> &scans, int first, int last, int bits)
{
    scans.push_back(scan({0}, first, last, 0, bits - 1));
    for (int al = bits - 2; al >= 0; --al)
        scans.push_back(scan({0}, first, last, al + 1, al));
}

// A progression of exactly total scans (65 to 694) for a picture of one or
// four components: the DC of all at once, then each AC coefficient of the
// first component alone, the first ones bit by bit, until the scans add up.
std::vector<jpeg_scan_info> progressionOf(int components, int total)
{
    std::vector<jpeg_scan_info> scans{dcOfAll(components, 0, 0)};
    int extra = total - 1 - 63;
    for (int k = 1; k <= 63; ++k) {
        const int deeper = std::clamp(extra, 0, kDeepestBit);
        extra -= deeper;
        addAcScans(scans, k, k, 1 + deeper);
    }
    return scans;
}

// The first component's AC coefficients all in one band sent bit by bit,
// after the DC of all. With dcHeldBack, the DC's last two bits come after
// them, as the reader of DC scans does not take.
std::vector<jpeg_scan_info> bitByBit(int components, bool dcHeldBack)
{
    std::vector<jpeg_scan_info> scans{dcOfAll(components, 0, dcHeldBack ? 2 : 0)};
    addAcScans(scans, 1, 63, kDeepestBit + 1);
    if (dcHeldBack) {
        scans.push_back(dcOfAll(components, 2, 1));
        scans.push_back(dcOfAll(components, 1, 0));
    }
    return scans;
}

// The colour profile of the fixture's CMYK photo.
QByteArray cmykProfile()
{
    const QByteArray photo = fileBytes(thumbnailFixture(QStringLiteral("cmyk-profile.jpg")));
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(photo.constData()), photo.size());
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    JOCTET *data = nullptr;
    unsigned size = 0;
    QByteArray profile;
    if (jpeg_read_icc_profile(&info, &data, &size))
        profile = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    std::free(data);
    jpeg_destroy_decompress(&info);
    return profile;
}

// A picture of one grey level (one component) or one ink mix (four, CMYK with
// the fixture's profile) as a JPEG of the given scans.
QByteArray flatJpeg(int width, int height, int components, std::vector<jpeg_scan_info> scans)
{
    const QByteArray profile = components == 4 ? cmykProfile() : QByteArray();
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_CMYK;
    jpeg_set_defaults(&info);
    info.scan_info = scans.data();
    info.num_scans = int(scans.size());
    jpeg_start_compress(&info, TRUE);
    if (!profile.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(profile.constData()), unsigned(profile.size()));
    std::vector<unsigned char> row(std::size_t(width) * std::size_t(components), 100);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// The offsets of every marker in jpeg outside marker segments' bodies, the
// End Of Image the last; within entropy-coded data a 0xFF is stuffed or a
// restart.
QList<qsizetype> markersOf(const QByteArray &jpeg)
{
    QList<qsizetype> offsets;
    for (qsizetype at = 2; at + 1 < jpeg.size();) {
        const int found = uchar(jpeg[at + 1]);
        if (uchar(jpeg[at]) != 0xFF || found == 0 || found == 0xFF || (found >= 0xD0 && found <= 0xD7)) {
            ++at;
            continue;
        }
        offsets.append(at);
        if (found == 0xD9 || at + 3 >= jpeg.size())
            break;
        at += 2 + (uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]));
    }
    return offsets;
}

QList<qsizetype> offsetsOf(const QByteArray &jpeg, int code)
{
    QList<qsizetype> offsets = markersOf(jpeg);
    offsets.removeIf([&](qsizetype at) { return uchar(jpeg[at + 1]) != code; });
    return offsets;
}

// The first coefficient of the scan whose Start Of Scan is at at.
int spectralStartOf(const QByteArray &jpeg, qsizetype at)
{
    return uchar(jpeg[at + 5 + 2 * uchar(jpeg[at + 4])]);
}

// A flat picture of about 300 scans that each cost a decode a pass over the
// first component's blocks, made in the time of a dozen: flat's AC scans of
// bitByBit, with the tables written before each, sent once for each of 27
// narrower bands. A flat picture's AC coefficients are all zero, so that those
// scans' data is the same whatever their band.
QByteArray inBands(const QByteArray &flat)
{
    constexpr int bands = 27;
    const QList<qsizetype> markers = markersOf(flat);
    qsizetype first = -1;  // where the AC scans begin: where the data of the scan before ends
    qsizetype last = -1;   // and where they end
    QList<QByteArray> acScans;
    for (qsizetype k = 1; k + 1 < markers.size(); ++k) {
        if (uchar(flat[markers[k] + 1]) != 0xDA || spectralStartOf(flat, markers[k]) == 0)
            continue;
        qsizetype start = k - 1;
        while (uchar(flat[markers[start] + 1]) == 0xC4)
            --start;
        acScans.append(flat.mid(markers[start + 1], markers[k + 1] - markers[start + 1]));
        if (first < 0)
            first = markers[start + 1];
        last = markers[k + 1];
    }
    QByteArray banded = flat.left(first);
    for (int b = 0; b < bands; ++b) {
        for (QByteArray acScan : acScans) {
            const qsizetype at = acScan.indexOf("\xff\xda");
            const int components = uchar(acScan[at + 4]);
            acScan[at + 5 + 2 * components] = char(1 + b * 63 / bands);
            acScan[at + 6 + 2 * components] = char((b + 1) * 63 / bands);
            banded += acScan;
        }
    }
    return banded + flat.mid(last);
}

// A progressive JPEG by Qt's writer with one of its AC refinement scans (a
// scan of the luma's AC with Ah > 0) sent times more.
QByteArray withRefinementRepeated(int times)
{
    QImage flat(512, 512, QImage::Format_RGB32);
    flat.fill(qRgb(90, 140, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(flat))
        return {};
    const QList<qsizetype> scans = offsetsOf(jpeg, 0xDA);
    for (qsizetype k = 0; k + 1 < scans.size(); ++k) {
        const qsizetype at = scans[k];
        const int high = uchar(jpeg[at + 7 + 2 * uchar(jpeg[at + 4])]) >> 4;
        if (spectralStartOf(jpeg, at) > 0 && high > 0) {
            const QByteArray refinement = jpeg.mid(at, scans[k + 1] - at);
            return jpeg.insert(scans[k + 1], refinement.repeated(times));
        }
    }
    return {};
}

// A square PNG of 16-bit RGBA, transparent black, whose every row is sent
// under the Paeth filter, the slowest for libpng to undo: seconds of decoding
// from a file of a few hundred kilobytes. Its runs of zeros, compressed as
// runs alone, take zlib far less time than that.
QByteArray slowPng(int side, bool interlaced)
{
    PngLayout layout;
    layout.width = side;
    layout.height = side;
    layout.bitDepth = 16;
    layout.colourType = 6;
    layout.interlaced = interlaced;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return {};
    QByteArray imageData;
    const auto compress = [&](QByteArray row, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(row.data());
        stream.avail_in = uInt(row.size());
        char out[1 << 16];
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            imageData.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    static constexpr PngPass whole{0, 0, 1, 1};
    for (const PngPass &pass : interlaced ? std::span<const PngPass>(kAdam7Passes) : std::span(&whole, 1)) {
        QByteArray row(1 + 8 * ((side - pass.x + pass.stepX - 1) / pass.stepX), '\0');
        row[0] = 4;
        for (int y = pass.y; y < side; y += pass.stepY)
            compress(row, Z_NO_FLUSH);
    }
    compress({}, Z_FINISH);
    deflateEnd(&stream);
    return pngFile(layout, imageData);
}

QString cannotRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot read photo %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

class ManyScansTest : public QObject
{
    Q_OBJECT

private slots:
    void scansAreCountedBeforeDecoding_data();
    void scansAreCountedBeforeDecoding();
    void stopEndsALongDecode_data();
    void stopEndsALongDecode();
    void cutShortIsDamagedWhicheverReaderDraws_data();
    void cutShortIsDamagedWhicheverReaderDraws();

private:
    QTemporaryDir m_dir;
};

// As many scans as any encoder writes are drawn; one more is refused before
// any of them is decoded, however few bytes they take.
void ManyScansTest::scansAreCountedBeforeDecoding_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("300 scans") << flatJpeg(64, 48, 1, progressionOf(1, 300)) << true;
    QTest::newRow("301 scans") << flatJpeg(64, 48, 1, progressionOf(1, 301)) << false;
    QTest::newRow("100,000 repeated refinement scans") << withRefinementRepeated(100000) << false;
}

void ManyScansTest::scansAreCountedBeforeDecoding()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, drawn);
    QVERIFY(!jpeg.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("scans.jpg"));
    QVERIFY(writeBytes(path, jpeg));
    QElapsedTimer timer;
    timer.start();
    const Result<QImage> rendered = renderThumbnail(path, 32);
    if (drawn) {
        QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
        return;
    }
    QCOMPARE(reasonOf(rendered),
             cannotRead(path, QStringLiteral("it has more than 300 scans, more than any camera or program writes")));
    // Decoding the 100,000 scans would take minutes; refusing them, milliseconds.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// A decode of about 300 scans, each a pass over the blocks of a large
// picture, takes a second or so, and one of a large PNG three; a stop asked a
// few milliseconds into it ends it well within a second (Qt's reader still
// turns what it has read into pixels, in a tenth of one), and the photo is
// neither made nor failed: nothing is written.
void ManyScansTest::stopEndsALongDecode_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<int>("longSide");
    // At 2/8 of its size, through Qt's reader.
    QTest::newRow("Qt's reader") << inBands(flatJpeg(4000, 4000, 1, bitByBit(1, false))) << 400;
    // At 1/8, through libjpeg's reading of the scans before the DC's last bit.
    QTest::newRow("libjpeg at 1/8") << inBands(flatJpeg(4000, 4000, 1, bitByBit(1, true))) << 120;
    QTest::newRow("libjpeg's CMYK") << inBands(flatJpeg(4000, 4000, 4, bitByBit(4, false))) << 120;
    // Three seconds or so unstopped, row by row or, interlaced, read whole.
    QTest::newRow("PNG") << slowPng(12000, false) << 150;
    QTest::newRow("interlaced PNG") << slowPng(10000, true) << 150;
}

void ManyScansTest::stopEndsALongDecode()
{
    QFETCH(QByteArray, photo);
    QFETCH(int, longSide);
    QVERIFY(!photo.isEmpty());
    QTemporaryDir dir;
    const ThumbnailJob job{dir.filePath(QStringLiteral("slow")), dir.filePath(QStringLiteral("thumbs/slow.jpg"))};
    QVERIFY(writeBytes(job.photoPath, photo));
    ThumbnailBatchSettings settings;
    settings.longSide = longSide;
    settings.threads = 1;
    settings.tickInterval = std::chrono::milliseconds(5);
    QElapsedTimer timer;
    timer.start();
    qint64 stoppedAt = -1;
    ThumbnailBatchCallbacks callbacks;
    // Asked on and on while the batch winds down; the stop is the first no.
    callbacks.keepGoing = [&] {
        if (timer.elapsed() < 30)
            return true;
        if (stoppedAt < 0)
            stoppedAt = timer.elapsed();
        return false;
    };
    const ThumbnailTally tally = makeThumbnails({job}, settings, callbacks);
    const qint64 ended = timer.elapsed();

    QVERIFY(tally.stopped);
    QCOMPARE(tally.made + tally.kept + tally.failed, 0);
    QCOMPARE(tally.notStarted, 1);
    QVERIFY(!QFile::exists(job.thumbnailPath));
    QCOMPARE(folderEntries(dir.filePath(QStringLiteral("thumbs"))), QStringList());
    QVERIFY2(ended - stoppedAt < 1000, qPrintable(QStringLiteral("%1 ms after the stop").arg(ended - stoppedAt)));
}

// Cut after its first scan, or just before its End Of Image, a progressive
// photo is damaged: at 1200 x 800 Qt's reader would draw it, at 3000 x 2000
// the reader of DC scans or libjpeg.
void ManyScansTest::cutShortIsDamagedWhicheverReaderDraws_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("drawn");
    for (const QSize size : {QSize(1200, 800), QSize(3000, 2000)}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(200, 120, 40));
        const QByteArray whole = progressiveJpeg(picture, {2, 2}, DcLayout::Usual, 0);
        const QList<qsizetype> scans = offsetsOf(whole, 0xDA);
        const QList<qsizetype> end = offsetsOf(whole, 0xD9);
        QVERIFY(scans.size() > 2 && end.size() == 1);
        const QByteArray name = QByteArray::number(size.width()) + " x " + QByteArray::number(size.height());
        QTest::newRow(name + ", whole") << whole << true;
        QTest::newRow(name + ", cut after its first scan") << whole.left(scans[1]) << false;
        QTest::newRow(name + ", cut before its End Of Image") << whole.left(end[0]) << false;
    }
}

void ManyScansTest::cutShortIsDamagedWhicheverReaderDraws()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, drawn);
    const QString path = m_dir.filePath(QStringLiteral("cut.jpg"));
    QVERIFY(writeBytes(path, jpeg));
    const Result<QImage> rendered = renderThumbnail(path, 150);
    if (drawn)
        QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    else
        QCOMPARE(reasonOf(rendered), cannotRead(path, QStringLiteral("the file ends before its last scan does")));
}

QTEST_GUILESS_MAIN(ManyScansTest)
#include "thumbnail_manyscans_test.moc"
