// EXIF orientation, read as the browser reads it: a JPEG whose Orientation is
// one SHORT from 5 to 8, in IFD0 or in the Exif directory IFD0 points to, is
// stored turned by a quarter, so its width and height come back swapped. Any
// other type, count or value, a missing or broken block, and a block the walk
// does not meet before the scan change nothing.
#include "imagesize/imagesize.h"
#include "imagesize/jpeg.h"
#include "imagesize_bothreaders.h"
#include "imagesize_bytes.h"

#include <QTest>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A JPEG with the given segments between its start and its frame.
Bytes jpegWith(const Bytes &segments)
{
    return startOfImage() + segments + segmentOfLength(0xDB, 67) + frame(0xC0, kWidth, kHeight) + scanAndEnd();
}

TiffEntry orientationEntry(int type, std::uint32_t value, std::uint32_t count = 1)
{
    return {kOrientation, type, count, value};
}

// An Exif segment whose IFD0 is the only content, with the Orientation entry
// shortened by `cut` bytes at the segment's end.
Bytes exifCutShort(int orientation, std::size_t cut)
{
    const TiffWriter tiff{false};
    Bytes payload = exifSignature() + tiff.header() + tiff.u16(1) + tiff.entry(orientationEntry(kShort, orientation));
    payload.resize(payload.size() - cut);
    return segment(0xE1, payload);
}

// An Exif segment whose IFD0 lies at the given TIFF offset.
Bytes exifWithDirectoryAt(std::uint32_t offset, int orientation)
{
    const TiffWriter tiff{false};
    return segment(0xE1,
                   exifSignature() + tiff.header(offset) + filler(offset - 8)
                       + tiff.directory({orientationEntry(kShort, orientation)}));
}

// IFD0 holds only Make; IFD1, the thumbnail's directory, holds Orientation 6.
Bytes exifOrientationInSecondDirectory(bool motorola)
{
    const TiffWriter tiff{motorola};
    const Bytes first = tiff.directory({{0x010F, 2, 4, 0x00414141}}, 8 + 18);
    return segment(0xE1, exifSignature() + tiff.header() + first + tiff.directory({orientationEntry(kShort, 6)}));
}

constexpr int kExifPointer = 0x8769;
constexpr int kGpsPointer = 0x8825;
const TiffEntry kMake{0x010F, 2, 4, 0x00414141};

// An Exif segment whose IFD0 holds `before`, a pointer entry (`pointerTag` as
// one `pointerType`) and `after`; the pointer names a directory of `inner`
// right behind IFD0.
Bytes exifWithPointer(bool motorola, const std::vector<TiffEntry> &before, int pointerTag, int pointerType,
                      const std::vector<TiffEntry> &inner, const std::vector<TiffEntry> &after = {})
{
    const TiffWriter tiff{motorola};
    std::vector<TiffEntry> ifd0 = before;
    const auto innerAt = static_cast<std::uint32_t>(8 + 2 + 12 * (before.size() + 1 + after.size()) + 4);
    ifd0.push_back({pointerTag, pointerType, 1, innerAt});
    ifd0.insert(ifd0.end(), after.begin(), after.end());
    return exifSegment(motorola, ifd0, tiff.directory(inner));
}

// An Exif segment of the signature and then `tiff` as it stands.
Bytes exifOf(const Bytes &tiff)
{
    return segment(0xE1, exifSignature() + tiff);
}

}  // namespace

class ExifTest : public QObject
{
    Q_OBJECT

private slots:
    void orientation_data();
    void orientation();
    void app1PayloadAlone_data();
    void app1PayloadAlone();
};

void ExifTest::orientation_data()
{
    QTest::addColumn<Bytes>("content");
    QTest::addColumn<bool>("swapped");

    for (const bool motorola : {false, true}) {
        const char *order = motorola ? "MM" : "II";
        for (int value = 0; value <= 9; ++value)
            QTest::addRow("%s SHORT %d", order, value)
                << jpegWith(orientationSegment(value, motorola)) << (value >= 5 && value <= 8);
        const auto row = [&](const char *name, const std::vector<TiffEntry> &ifd0, bool swapped,
                             const Bytes &tail = {}) {
            QTest::addRow("%s %s", order, name) << jpegWith(exifSegment(motorola, ifd0, tail)) << swapped;
        };
        // The browser takes one SHORT only: any other integer type, or a
        // count other than 1, is no Orientation.
        row("LONG 6 is no Orientation", {orientationEntry(kLong, 6)}, false);
        row("LONG 0x10006 is not 6", {orientationEntry(kLong, 0x10006)}, false);
        row("SSHORT 8 is no Orientation", {orientationEntry(kSignedShort, 8)}, false);
        row("SSHORT -6", {orientationEntry(kSignedShort, 0xFFFA)}, false);
        row("SLONG 5 is no Orientation", {orientationEntry(kSignedLong, 5)}, false);
        row("SLONG -7", {orientationEntry(kSignedLong, std::uint32_t(-7))}, false);
        row("RATIONAL type", {orientationEntry(kRational, 6)}, false);
        row("count 0", {orientationEntry(kShort, 6, 0)}, false);
        row("SHORT count 2, first value inline, is no Orientation", {orientationEntry(kShort, 6, 2)}, false);
        // Three SHORTs do not fit the entry: the values lie at the offset,
        // here right behind IFD0 (8 + 2 + 12 + 4 = 26).
        const TiffWriter tiff{motorola};
        row("SHORT count 3 at an offset is no Orientation", {orientationEntry(kShort, 26, 3)}, false,
            tiff.u16(6) + tiff.u16(1) + tiff.u16(1));
        row("SHORT count 3 at an offset past the end", {orientationEntry(kShort, 400, 3)}, false,
            tiff.u16(6) + tiff.u16(1) + tiff.u16(1));
        row("after other tags", {{0x010F, 2, 4, 0x00414141}, {0x0110, 2, 4, 0x00424242}, orientationEntry(kShort, 7)},
            true);
        // Of several Orientation entries, the first that the browser takes.
        row("LONG 6, then SHORT 8", {orientationEntry(kLong, 6), orientationEntry(kShort, 8)}, true);
        row("SHORT count 2, then SHORT 6", {orientationEntry(kShort, 1, 2), orientationEntry(kShort, 6)}, true);
        row("SHORT 9, then SHORT 6", {orientationEntry(kShort, 9), orientationEntry(kShort, 6)}, true);
        row("SHORT 1, then SHORT 6", {orientationEntry(kShort, 1), orientationEntry(kShort, 6)}, false);
        const auto pointerRow = [&](const char *name, const Bytes &app1, bool swapped) {
            QTest::addRow("%s %s", order, name) << jpegWith(app1) << swapped;
        };
        // The Exif directory that IFD0's ExifIFD pointer names is searched
        // where the pointer stands among IFD0's entries.
        pointerRow("Orientation in the Exif directory",
                   exifWithPointer(motorola, {kMake}, kExifPointer, kLong, {orientationEntry(kShort, 6)}), true);
        pointerRow("LONG in the Exif directory",
                   exifWithPointer(motorola, {kMake}, kExifPointer, kLong, {orientationEntry(kLong, 6)}), false);
        pointerRow("IFD0's SHORT 1 before the Exif directory's 6",
                   exifWithPointer(motorola, {orientationEntry(kShort, 1)}, kExifPointer, kLong,
                                   {orientationEntry(kShort, 6)}),
                   false);
        pointerRow(
            "IFD0's LONG 1 before the Exif directory's 6",
            exifWithPointer(motorola, {orientationEntry(kLong, 1)}, kExifPointer, kLong, {orientationEntry(kShort, 6)}),
            true);
        pointerRow("the Exif directory's 6 before IFD0's SHORT 1",
                   exifWithPointer(motorola, {}, kExifPointer, kLong, {orientationEntry(kShort, 6)},
                                   {orientationEntry(kShort, 1)}),
                   true);
        pointerRow("ExifIFD pointer as a SHORT is not followed",
                   exifWithPointer(motorola, {kMake}, kExifPointer, kShort, {orientationEntry(kShort, 6)}), false);
        pointerRow("GPS directory is not searched",
                   exifWithPointer(motorola, {kMake}, kGpsPointer, kLong, {orientationEntry(kShort, 6)}), false);
        // A second ExifIFD pointer, here to the same directory, is not followed.
        pointerRow("only the first ExifIFD pointer is followed",
                   exifWithPointer(motorola, {{kExifPointer, kLong, 1, 5000}}, kExifPointer, kLong,
                                   {orientationEntry(kShort, 6)}),
                   false);
        // A pointer back to IFD0 is searched once, without following it again.
        pointerRow("ExifIFD pointer to IFD0 itself",
                   exifOf(tiff.header() + tiff.directory({{kExifPointer, kLong, 1, 8}})), false);
        // IFD0 at 8 with two entries, the Exif directory at 38 with one, and
        // the directory that one points to at 56.
        pointerRow("Exif directory's own pointer is not followed",
                   exifOf(tiff.header() + tiff.directory({kMake, {kExifPointer, kLong, 1, 38}})
                          + tiff.directory({{kExifPointer, kLong, 1, 56}})
                          + tiff.directory({orientationEntry(kShort, 6)})),
                   false);
        QTest::addRow("%s Orientation in IFD1 only", order)
            << jpegWith(exifOrientationInSecondDirectory(motorola)) << false;
    }

    QTest::newRow("no Exif block") << jpegWith({}) << false;
    QTest::newRow("entry cut by the segment end") << jpegWith(exifCutShort(6, 1)) << false;
    QTest::newRow("entry whole up to the segment end") << jpegWith(exifCutShort(6, 0)) << true;
    // IFD0 claims 500 entries; those that lie inside the segment are read.
    const TiffWriter intel{false};
    QTest::newRow("entry count larger than the segment holds, Orientation among the rest")
        << jpegWith(segment(0xE1,
                            exifSignature() + intel.header() + intel.u16(500) + intel.entry({0x010F, 2, 4, 0x00414141})
                                + intel.entry(orientationEntry(kShort, 6))))
        << true;
    QTest::newRow("entry count larger than the segment holds, no Orientation") << jpegWith(
        segment(0xE1, exifSignature() + intel.header() + intel.u16(500) + intel.entry({0x010F, 2, 4, 0x00414141})))
                                                                               << false;
    QTest::newRow("IFD0 offset past the segment end")
        << jpegWith(segment(0xE1, exifSignature() + TiffWriter{}.header(5000))) << false;
    QTest::newRow("IFD0 far into the segment") << jpegWith(exifWithDirectoryAt(5000, 6)) << true;
    QTest::newRow("IFD0 beyond 64 KiB of the file")
        << jpegWith(segmentOfLength(0xE0, 1000) + exifWithDirectoryAt(65000, 6)) << true;
    // The sixth byte of the signature is a pad that the browser does not look at.
    QTest::newRow("signature Exif and a zero, then any pad byte")
        << jpegWith(segment(0xE1,
                            bytes({'E', 'x', 'i', 'f', 0, 0xFF}) + TiffWriter{}.header()
                                + TiffWriter{}.directory({orientationEntry(kShort, 6)})))
        << true;
    QTest::newRow("signature Exif without its zero")
        << jpegWith(segment(0xE1,
                            bytes({'E', 'x', 'i', 'f', 1, 0}) + TiffWriter{}.header()
                                + TiffWriter{}.directory({orientationEntry(kShort, 6)})))
        << false;
    QTest::newRow("TIFF header with a wrong magic number")
        << jpegWith(segment(0xE1,
                            exifSignature() + bytes({'I', 'I', 43, 0}) + littleEndian32(8)
                                + TiffWriter{}.directory({orientationEntry(kShort, 6)})))
        << false;
    QTest::newRow("Exif block in APP0 is not read") << jpegWith(
        segment(0xE0, exifSignature() + TiffWriter{}.header() + TiffWriter{}.directory({orientationEntry(kShort, 6)})))
                                                    << false;
    QTest::newRow("XMP APP1 before the Exif block")
        << jpegWith(segment(0xE1, Bytes{'h', 't', 't', 'p', ':', '/', '/', 'n', 's', 0}) + orientationSegment(6))
        << true;
    QTest::newRow("first Exif block decides") << jpegWith(orientationSegment(1) + orientationSegment(6)) << false;
    QTest::newRow("first Exif block decides without an Orientation")
        << jpegWith(exifSegment(false, {kMake}) + orientationSegment(6)) << false;
    QTest::newRow("first Exif block decides with a LONG")
        << jpegWith(exifSegment(false, {orientationEntry(kLong, 6)}) + orientationSegment(8)) << false;
    QTest::newRow("first Exif block decides with a broken TIFF header")
        << jpegWith(segment(0xE1, exifSignature() + bytes({'I', 'I', 43, 0})) + orientationSegment(6)) << false;
    QTest::newRow("first Exif block decides with one byte after its signature")
        << jpegWith(segment(0xE1, exifSignature() + bytes({'I'})) + orientationSegment(6)) << false;
    QTest::newRow("signature alone is no Exif block")
        << jpegWith(segment(0xE1, exifSignature()) + orientationSegment(6)) << true;
    // The decoder reads every segment up to the scan.
    QTest::newRow("Exif block between the frame header and the scan")
        << startOfImage() + frame(0xC0, kWidth, kHeight) + orientationSegment(6) + scanAndEnd() << true;
    QTest::newRow("Exif block behind tables, fill bytes and a stray byte after the frame header") << startOfImage()
            + frame(0xC0, kWidth, kHeight) + segmentOfLength(0xC4, 30) + bytes({0x00, 0xFF, 0xFF})
            + orientationSegment(6) + scanAndEnd() << true;
    QTest::newRow("Exif block after the frame header, one without Orientation before it") << startOfImage()
            + exifSegment(true, {kMake}) + frame(0xC0, kWidth, kHeight) + orientationSegment(6)
            + scanAndEnd() << false;
    QTest::newRow("Exif block after the scan is not met") << startOfImage() + frame(0xC0, kWidth, kHeight)
            + segment(0xDA, bytes({1, 1, 0, 0, 0x3F, 0})) + filler(40, 0x12) + orientationSegment(6)
            + bytes({0xFF, 0xD9}) << false;
    QTest::newRow("Exif block after the frame header past 64 KiB") << startOfImage() + frame(0xC0, kWidth, kHeight)
            + segmentOfLength(0xE2, 65535) + orientationSegment(6)
            + scanAndEnd() << true;
    QTest::newRow("Exif block past 64 KiB") << jpegWith(segmentOfLength(0xE2, 65535) + orientationSegment(6)) << true;
    QTest::newRow("Exif segment too short for its TIFF header")
        << jpegWith(segment(0xE1, exifSignature() + bytes({'I', 'I'}))) << false;
}

void ExifTest::orientation()
{
    QFETCH(Bytes, content);
    QFETCH(bool, swapped);
    const ImageSize expected = swapped ? ImageSize{kHeight, kWidth} : ImageSize{kWidth, kHeight};
    COMPARE_BOTH_READERS(content, expected);
}

// The payload of an APP1 segment as libjpeg hands it over, read by the same
// rules as in a file, and never past its end.
void ExifTest::app1PayloadAlone_data()
{
    QTest::addColumn<Bytes>("app1");       // the whole segment; its payload starts at 4
    QTest::addColumn<int>("orientation");  // -1: no Exif block
    QTest::newRow("II SHORT 6") << orientationSegment(6) << 6;
    QTest::newRow("MM SHORT 3") << orientationSegment(3, true) << 3;
    QTest::newRow("value 9 is broken") << orientationSegment(9) << 0;
    QTest::newRow("SLONG 6 is none") << exifSegment(true, {orientationEntry(kSignedLong, 6)}) << 0;
    QTest::newRow("Exif directory's SHORT 8")
        << exifWithPointer(false, {}, kExifPointer, kLong, {orientationEntry(kShort, 8)}) << 8;
    QTest::newRow("broken TIFF header is still an Exif block")
        << segment(0xE1, exifSignature() + bytes({'I', 'I', 43, 0})) << 0;
    QTest::newRow("signature alone") << segment(0xE1, exifSignature()) << -1;
    QTest::newRow("no Orientation tag") << exifSegment(false, {{0x010F, 2, 4, 0x00414141}}) << 0;
    QTest::newRow("entry cut by the payload's end") << exifCutShort(6, 1) << 0;
    QTest::newRow("entry whole up to the payload's end") << exifCutShort(6, 0) << 6;
    QTest::newRow("XMP") << segment(0xE1, Bytes{'h', 't', 't', 'p', ':', '/', '/', 'n', 's', 0}) << -1;
    QTest::newRow("empty payload") << segment(0xE1, {}) << -1;
}

void ExifTest::app1PayloadAlone()
{
    QFETCH(Bytes, app1);
    QFETCH(int, orientation);
    // Only the payload is held, so a read past it would be a read outside.
    const Bytes payload(app1.begin() + 4, app1.end());
    const std::optional<int> read = exifOrientationOfApp1(payload.data(), payload.size());
    QCOMPARE(read.value_or(-1), orientation);
}

QTEST_GUILESS_MAIN(ExifTest)
#include "imagesize_exif_test.moc"
