// The JPEG start search and marker walk inside the first 64 KiB, on hand-made
// files: each row shows one rule that a real encoder's output never shows.
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"
#include "imagesize_bytes.h"

#include <QTest>

namespace {

// The first start-of-image sequence lies at index `at`, after bytes that are
// no markers.
Bytes jpegStartingAt(std::size_t at, const Bytes &afterStart)
{
    return filler(at) + startOfImage() + afterStart;
}

// A frame header whose bytes, if a walk took the table segment around it for
// a frame, would give 9 x 7 instead.
Bytes decoyFramePayload()
{
    return bytes({8, 0, 7, 0, 9, 3, 1, 0x22, 0});
}

}  // namespace

class JpegWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void walkInTheHeader_data();
    void walkInTheHeader();
};

void JpegWalkTest::walkInTheHeader_data()
{
    QTest::addColumn<Bytes>("content");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("plain JFIF") << plainJpeg(640, 480) << 640 << 480;
    for (const int code : {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF})
        QTest::addRow("frame code %02X", code)
            << startOfImage() + frame(code, 300 + code, 200) + scanAndEnd() << 300 + code << 200;
    for (const int code : {0xC4, 0xC8, 0xCC})
        QTest::addRow("code %02X before the frame is a segment", code)
            << startOfImage() + segment(code, decoyFramePayload()) + frame(0xC0, 640, 480) << 640 << 480;

    QTest::newRow("fill bytes: FF FF FF C0 is one frame marker")
        << startOfImage() + bytes({0xFF, 0xFF}) + frame(0xC0, 641, 481) << 641 << 481;
    QTest::newRow("fill bytes between segments")
        << startOfImage() + segmentOfLength(0xE0, 16) + bytes({0xFF, 0xFF, 0xFF}) + frame(0xC1, 642, 482) << 642 << 482;
    QTest::newRow("start sequence after other bytes")
        << jpegStartingAt(1000, segmentOfLength(0xE0, 16) + frame(0xC0, 643, 483)) << 643 << 483;
    QTest::newRow("near misses before the start sequence")
        << bytes({0xFF, 0xD8, 0x00, 0xFF, 0xD9, 0xFF, 0x00}) + startOfImage() + frame(0xC0, 644, 484) << 644 << 484;
    QTest::newRow("no start sequence") << frame(0xC0, 640, 480) << 0 << 0;
    QTest::newRow("start sequence alone") << bytes({0xFF, 0xD8, 0xFF}) << 0 << 0;

    // Codes the standard gives no length (RST, TEM, SOI, EOI) and the code 0
    // are read as if a length followed: the decoy inside the segment is skipped.
    for (const int code : {0xD0, 0xD7, 0x01, 0xD8, 0xD9, 0x00})
        QTest::addRow("code %02X is read with a length", code) << startOfImage()
                + segment(code, filler(2) + bytes({0xFF, 0xC1}) + bigEndian16(17) + decoyFramePayload() + filler(3))
                + frame(0xC0, 645, 485) << 645 << 485;

    // The jump to p + 1 + length lands on the segment's last byte: a last
    // byte 0xFF followed by a frame code is taken for a frame marker.
    QTest::newRow("jump lands on the segment's last byte") << startOfImage()
            + bytes({0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xFF, 0xC0, 0x00, 0x11, 0x08}) + bigEndian16(486)
            + bigEndian16(646) << 646 << 486;
    QTest::newRow("segment too short to hold its length field")
        << startOfImage() + bytes({0xFF, 0xE0, 0x00, 0x00}) + frame(0xC0, 647, 487) << 647 << 487;
    QTest::newRow("single steps over stray bytes find the frame")
        << startOfImage() + segmentOfLength(0xE0, 16) + filler(500) + frame(0xC0, 648, 488) << 648 << 488;

    // Bytes missing at the file's end read as 0 inside the first 64 KiB.
    QTest::newRow("frame header cut after its height's high byte")
        << startOfImage() + bytes({0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01}) << 0 << 256;
    QTest::newRow("segment length cut by the end") << startOfImage() + bytes({0xFF, 0xE0, 0x00}) << 0 << 0;

    // The start search and the walk are bounded by 65,525.
    QTest::newRow("start at 65,522: frame at 65,524 is read")
        << jpegStartingAt(65522, frame(0xC0, 649, 489) + scanAndEnd()) << 649 << 489;
    QTest::newRow("start at 65,523: the walk would start at the bound")
        << jpegStartingAt(65523, frame(0xC0, 650, 490) + scanAndEnd()) << 0 << 0;
    QTest::newRow("start at 65,530 is beyond the search")
        << jpegStartingAt(65530, frame(0xC0, 650, 490) + scanAndEnd()) << 0 << 0;
    QTest::newRow("frame at 65,524 reached through a segment")
        << startOfImage() + segmentOfLength(0xE2, 65520) + frame(0xC0, 651, 491) + scanAndEnd() << 651 << 491;
    QTest::newRow("frame at 65,524 cut by the end reads zeros for its width")
        << startOfImage() + segmentOfLength(0xE2, 65520) + bytes({0xFF, 0xC0, 0x00, 0x11, 0x08}) + bigEndian16(492) << 0
        << 492;
}

void JpegWalkTest::walkInTheHeader()
{
    QFETCH(Bytes, content);
    QFETCH(int, width);
    QFETCH(int, height);
    COMPARE_BOTH_READERS(content, (ImageSize{width, height}));
}

QTEST_GUILESS_MAIN(JpegWalkTest)
#include "imagesize_jpegwalk_test.moc"
