// What a photo's Exif blocks give away: a GPS directory with entries in it,
// or a camera serial number (BodySerialNumber in the Exif directory, or the
// camera serial number in IFD0), in either byte order; and a position in its
// XMP packet. A pointer that leads
// outside the block, an empty GPS directory and a block cut short give
// nothing, and nothing is read outside the segment.
#include "imagesize/exifprivacy.h"
#include "imagesize_bytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <string>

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

// APPn segments from just after the start of image up to the byte at, as long
// as a segment can be.
Bytes paddingTo(std::size_t at)
{
    Bytes out = startOfImage();
    out.reserve(at + 70000);
    int code = 0xE0;
    while (out.size() < at) {
        std::size_t length = std::min<std::size_t>(at - out.size(), 65537);
        // What is left after this segment must be enough for one more.
        if (at - out.size() - length > 0 && at - out.size() - length < 4)
            length -= 4;
        const Bytes one = segment(code, filler(length - 4));
        out.insert(out.end(), one.begin(), one.end());
        code = code == 0xEF ? 0xE0 : code + 1;
    }
    return out;
}

// The start of a JPEG, then the smallest segments there are (APP0 segments
// of length 2, which cost the walk the most steps for the bytes) up to the
// byte at.
Bytes tinySegmentsTo(Bytes out, std::size_t at)
{
    out.reserve(at + 4);
    while (out.size() < at)
        out.insert(out.end(), {0xFF, 0xE0, 0x00, 0x02});
    return out;
}

Bytes xmpSegment(const std::string &packet)
{
    const std::string payload = std::string("http://ns.adobe.com/xap/1.0/") + '\0' + packet;
    return segment(0xE1, Bytes(payload.begin(), payload.end()));
}

std::string xmpDescription(const std::string &inside)
{
    return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
           "xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
        + inside + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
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
    void everyBlockBeforeTheScanCounts_data();
    void everyBlockBeforeTheScanCounts();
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

// Every Exif block and XMP packet up to the start of scan, wherever it lies
// in the file, up to the read limit; each file read from memory and from disk.
void ExifPrivacyTest::everyBlockBeforeTheScanCounts_data()
{
    QTest::addColumn<Bytes>("jpeg");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<bool>("serial");

    const Bytes gps = exifSegment(false, {{kGpsPointer, kLong, 1, tailOffset(1)}}, gpsDirectory(false));
    const Bytes serial = exifSegment(true, {{kCameraSerialNumber, kAscii, 4, 0x00333231}});
    const Bytes appSegments = segment(0xE0, filler(65533)) + segment(0xE2, filler(65533));
    QTest::newRow("after 128 KiB of other APPn segments") << jpegWith(appSegments + gps) << true << false;
    QTest::newRow("in a second APP1, after one that tells only the turn")
        << jpegWith(orientationSegment(1) + gps) << true << false;
    QTest::newRow("a serial number in one, a position in another")
        << jpegWith(serial + appSegments + gps) << true << true;
    QTest::newRow("after the frame header, before the scan")
        << (startOfImage() + frame(0xC0, 640, 480) + gps + scanAndEnd()) << true << false;
    QTest::newRow("after the scan") << (jpegWith({}) + gps) << false << false;
    QTest::newRow("in no JPEG") << (pngHeader(10, 10, 2) + gps) << false << false;

    QTest::newRow("XMP attribute")
        << jpegWith(xmpSegment(xmpDescription("exif:GPSLatitude=\"48,51.5N\" exif:GPSLongitude=\"2,17.4E\">")))
        << true << false;
    QTest::newRow("XMP element, after an Exif block that tells only the turn")
        << jpegWith(orientationSegment(6)
                    + xmpSegment(xmpDescription("><exif:GPSLatitude>48,51.5N</exif:GPSLatitude>")))
        << true << false;
    QTest::newRow("XMP without a position")
        << jpegWith(xmpSegment(xmpDescription("exif:GPSLatitude=\"\" exif:DateTimeOriginal=\"2024-06-01\">")))
        << false << false;
    QTest::newRow("XMP text in an APP1 that is no XMP packet")
        << jpegWith(segment(0xE1, bytes({'h', 't', 't', 'p', 0}))
                    + segment(0xE1, Bytes{'e', 'x', 'i', 'f', ':', 'G', 'P', 'S', 'L', 'a', 't', 'i', 't', 'u', 'd',
                                          'e', '=', '"', '1', '"'}))
        << false << false;

    // A segment that begins before the limit is read whole; one at the limit,
    // and anything behind it, is not looked at.
    const std::size_t limit = std::size_t(kExifPrivacyReadLimit);
    QTest::newRow("beginning just before the read limit")
        << (paddingTo(limit - 1) + gps + frame(0xC0, 640, 480) + scanAndEnd()) << true << false;
    QTest::newRow("beginning at the read limit")
        << (paddingTo(limit) + gps + frame(0xC0, 640, 480) + scanAndEnd()) << false << false;
    QTest::newRow("tiny segments past the read limit")
        << (tinySegmentsTo(startOfImage(), limit + 64) + gps + frame(0xC0, 640, 480) + scanAndEnd()) << false << false;
    QTest::newRow("found before segments that pass the read limit")
        << (tinySegmentsTo(startOfImage() + serial, limit + 64) + gps)
        << false << true;
}

void ExifPrivacyTest::everyBlockBeforeTheScanCounts()
{
    QFETCH(Bytes, jpeg);
    QFETCH(bool, gps);
    QFETCH(bool, serial);
    const ExifPrivacy expected{gps, serial};
    QCOMPARE(exifPrivacyOfJpeg(jpeg.data(), jpeg.size()), expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("photo.jpg");
    QVERIFY(writeBytes(path, jpeg));
    QCOMPARE(exifPrivacyOfFile(path.toStdString()), expected);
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
