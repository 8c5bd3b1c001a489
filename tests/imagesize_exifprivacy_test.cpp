// What a photo's Exif block gives away: a GPS directory with entries in it,
// or a camera serial number (BodySerialNumber in the Exif directory, or the
// camera serial number in IFD0), in either byte order. A pointer that leads
// outside the block, an empty GPS directory and a block cut short give
// nothing, and nothing is read outside the segment.
#include "imagesize/exifprivacy.h"
#include "imagesize_bytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

Q_DECLARE_METATYPE(Bytes)

namespace {

constexpr int kByte = 1;
constexpr int kAscii = 2;
constexpr int kIfd = 13;
constexpr int kGpsPointer = 0x8825;
constexpr int kExifPointer = 0x8769;
constexpr int kBodySerialNumber = 0xA431;
constexpr int kCameraSerialNumber = 0xC62F;
constexpr int kGpsVersion = 0x0000;

// Where the tail of exifSegment() starts, from the TIFF header.
std::uint32_t tailOffset(std::size_t ifd0Entries)
{
    return std::uint32_t(8 + 2 + 12 * ifd0Entries + 4);
}

// The payload of an APP1 Exif segment (its bytes after the length).
Bytes payloadOf(const Bytes &segment)
{
    return Bytes(segment.begin() + 4, segment.end());
}

Bytes gpsDirectory(bool motorola)
{
    return TiffWriter{motorola}.directory({{kGpsVersion, kByte, 4, 0x02020000}});
}

Bytes serialDirectory(bool motorola)
{
    // "123" and its NUL fit in the entry's four value bytes.
    return TiffWriter{motorola}.directory({{kBodySerialNumber, kAscii, 4, 0x00333231}});
}

Bytes jpegWith(const Bytes &segments)
{
    return startOfImage() + segments + segmentOfLength(0xDB, 67) + frame(0xC0, 640, 480) + scanAndEnd();
}

bool writeBytes(const QString &path, const Bytes &content)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char *>(content.data()), std::streamsize(content.size()));
    return bool(out.flush());
}

}  // namespace

class ExifPrivacyTest : public QObject
{
    Q_OBJECT

private slots:
    void segments_data();
    void segments();
    void onlyTheFirstExifBlockBeforeTheFrameCounts();
    void aBlockReachingPastTheHeaderIsReadOnInTheFile();
};

void ExifPrivacyTest::segments_data()
{
    QTest::addColumn<Bytes>("payload");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<bool>("serial");

    for (const bool motorola : {false, true}) {
        const char *order = motorola ? "MM" : "II";
        const TiffWriter tiff{motorola};
        const Bytes gps = payloadOf(
            exifSegment(motorola, {{kGpsPointer, kLong, 1, tailOffset(1)}}, gpsDirectory(motorola)));
        QTest::addRow("%s GPS", order) << gps << true << false;
        QTest::addRow("%s GPS pointer as IFD", order)
            << payloadOf(exifSegment(motorola, {{kGpsPointer, kIfd, 1, tailOffset(1)}}, gpsDirectory(motorola))) << true
            << false;
        QTest::addRow("%s body serial number", order)
            << payloadOf(exifSegment(motorola, {{kExifPointer, kLong, 1, tailOffset(1)}}, serialDirectory(motorola)))
            << false << true;
        QTest::addRow("%s camera serial number in IFD0", order)
            << payloadOf(exifSegment(motorola, {{kCameraSerialNumber, kAscii, 4, 0x00333231}})) << false << true;
        const Bytes gpsThenExif = gpsDirectory(motorola) + serialDirectory(motorola);
        QTest::addRow("%s both", order) << payloadOf(exifSegment(
            motorola,
            {{kGpsPointer, kLong, 1, tailOffset(2)},
             {kExifPointer, kLong, 1, tailOffset(2) + std::uint32_t(gpsDirectory(motorola).size())}},
            gpsThenExif)) << true << true;
        QTest::addRow("%s neither", order)
            << payloadOf(exifSegment(motorola, {{kOrientation, kShort, 1, 6}, {kExifPointer, kLong, 1, tailOffset(2)}},
                                     tiff.directory({{0x9003, kAscii, 4, 0x00303032}})))
            << false << false;
        QTest::addRow("%s empty GPS directory", order)
            << payloadOf(exifSegment(motorola, {{kGpsPointer, kLong, 1, tailOffset(1)}}, tiff.directory({}))) << false
            << false;
        QTest::addRow("%s GPS pointer out of the block", order)
            << payloadOf(exifSegment(motorola, {{kGpsPointer, kLong, 1, 60000}})) << false << false;
        QTest::addRow("%s GPS pointer not one LONG", order)
            << payloadOf(exifSegment(motorola, {{kGpsPointer, kLong, 2, tailOffset(1)}}, gpsDirectory(motorola)))
            << false << false;
        QTest::addRow("%s serial number with no value", order)
            << payloadOf(exifSegment(motorola, {{kCameraSerialNumber, kAscii, 0, 0}})) << false << false;
        // Cut inside the GPS directory's one entry, and inside IFD0 itself.
        QTest::addRow("%s truncated in the GPS directory", order) << cutAt(gps, gps.size() - 8) << false << false;
        QTest::addRow("%s truncated in IFD0", order) << cutAt(gps, 6 + 8 + 2 + 5) << false << false;
    }
    QTest::newRow("no Exif signature") << (bytes({'E', 'x', 'i', 'x', 0, 0}) + TiffWriter{}.header()) << false << false;
    QTest::newRow("no TIFF header") << (bytes({'E', 'x', 'i', 'f', 0, 0}) + filler(40)) << false << false;
    QTest::newRow("empty") << Bytes{} << false << false;
}

void ExifPrivacyTest::segments()
{
    QFETCH(Bytes, payload);
    QFETCH(bool, gps);
    QFETCH(bool, serial);
    const ExifPrivacy expected{gps, serial};
    QCOMPARE(exifPrivacyOfApp1(payload.data(), payload.size()), expected);
    // The same block as a JPEG's APP1 segment, after an APP0 one.
    const Bytes jpeg = jpegWith(segment(0xE0, filler(14)) + segment(0xE1, payload));
    QCOMPARE(exifPrivacyOfJpeg(jpeg.data(), jpeg.size()), expected);
}

void ExifPrivacyTest::onlyTheFirstExifBlockBeforeTheFrameCounts()
{
    const Bytes gps = exifSegment(false, {{kGpsPointer, kLong, 1, tailOffset(1)}}, gpsDirectory(false));
    const Bytes plain = orientationSegment(1);
    const Bytes first = jpegWith(plain + gps);
    QCOMPARE(exifPrivacyOfJpeg(first.data(), first.size()), ExifPrivacy{});
    // An APP1 segment that is no Exif block (XMP, say) is passed over.
    const Bytes xmpFirst = jpegWith(segment(0xE1, bytes({'h', 't', 't', 'p', 0})) + gps);
    QCOMPARE(exifPrivacyOfJpeg(xmpFirst.data(), xmpFirst.size()), (ExifPrivacy{true, false}));
    // After the frame header and in what is no JPEG, nothing is looked for.
    const Bytes afterFrame = startOfImage() + frame(0xC0, 640, 480) + gps + scanAndEnd();
    QCOMPARE(exifPrivacyOfJpeg(afterFrame.data(), afterFrame.size()), ExifPrivacy{});
    const Bytes png = pngHeader(10, 10, 2) + gps;
    QCOMPARE(exifPrivacyOfJpeg(png.data(), png.size()), ExifPrivacy{});
}

void ExifPrivacyTest::aBlockReachingPastTheHeaderIsReadOnInTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The GPS directory lies past the first 65,536 bytes, still inside the segment.
    const std::size_t padding = 64000;
    const Bytes gps = exifSegment(false, {{kGpsPointer, kLong, 1, tailOffset(1) + std::uint32_t(padding)}},
                                  filler(padding) + gpsDirectory(false));
    const Bytes jpeg = jpegWith(segment(0xE0, filler(4000)) + gps);
    QVERIFY(jpeg.size() > 65536 + 100);
    const QString path = dir.filePath("far.jpg");
    QVERIFY(writeBytes(path, jpeg));
    QCOMPARE(exifPrivacyOfFile(path.toStdString()), (ExifPrivacy{true, false}));
    QCOMPARE(exifPrivacyOfJpeg(jpeg.data(), jpeg.size()), (ExifPrivacy{true, false}));
    QCOMPARE(exifPrivacyOfFile(dir.filePath("missing.jpg").toStdString()), ExifPrivacy{});
}

QTEST_GUILESS_MAIN(ExifPrivacyTest)
#include "imagesize_exifprivacy_test.moc"
