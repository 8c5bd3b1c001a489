// The JPEG marker walk past the first 64 KiB: once the walk has started it
// follows the segment chain on into the rest of the file, marker by marker,
// until a frame header, the end of the file, or a byte that is no marker
// where one must stand.
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"
#include "imagesize_bytes.h"

#include <QTest>

namespace {

// Start of image, then one segment whose last byte lies at index lastByte.
Bytes startAndSegmentEndingAt(std::size_t lastByte, int code = 0xE2)
{
    // A segment at index 2 with length L ends at 2 + 1 + L.
    return startOfImage() + segmentOfLength(code, static_cast<std::uint32_t>(lastByte - 3));
}

}  // namespace

class ChainTest : public QObject
{
    Q_OBJECT

private slots:
    void chainPastTheHeader_data();
    void chainPastTheHeader();
};

void ChainTest::chainPastTheHeader_data()
{
    QTest::addColumn<Bytes>("content");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    const Bytes longest = startOfImage() + segmentOfLength(0xE2, 65535);
    QTest::newRow("segment of length 65,535, then the frame")
        << longest + frame(0xC0, 700, 500) + scanAndEnd() << 700 << 500;
    QTest::newRow("segment of length 65,535, then the end") << longest << 0 << 0;
    QTest::newRow("segment of length 65,535, frame header cut")
        << longest + bytes({0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0xF4, 0x02}) << 0 << 0;
    QTest::newRow("two full APP2 segments, fill bytes, tables, frame") << startOfImage() + segmentOfLength(0xE0, 16)
            + segmentOfLength(0xE2, 65535) + segmentOfLength(0xE2, 65535) + segmentOfLength(0xE2, 3000)
            + bytes({0xFF, 0xFF}) + segmentOfLength(0xDB, 67) + segmentOfLength(0xC4, 30) + frame(0xC2, 701, 501)
            + scanAndEnd() << 701 << 501;
    QTest::newRow("every code read with a length past 64 KiB too")
        << longest + segmentOfLength(0xD0, 10) + segmentOfLength(0xC8, 10) + frame(0xC0, 702, 502) << 702 << 502;
    QTest::newRow("segment's last byte 0xFF before the frame code") << longest
            + bytes({0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xFF, 0xC0, 0x00, 0x11, 0x08}) + bigEndian16(503)
            + bigEndian16(703) << 703 << 503;
    QTest::newRow("stray byte where a marker must stand") << longest + filler(1) + frame(0xC0, 700, 500) << 0 << 0;
    QTest::newRow("stray bytes across the bound end the walk")
        << startOfImage() + segmentOfLength(0xE0, 16) + filler(70000) + frame(0xC0, 700, 500) << 0 << 0;
    QTest::newRow("chain running past the end of the file")
        << longest + bytes({0xFF, 0xE1, 0x03, 0xE8}) + filler(10) << 0 << 0;
    QTest::newRow("segment past the end, a frame code inside it")
        << longest + bytes({0xFF, 0xE1, 0x03, 0xE8}) + filler(10) + frame(0xC0, 700, 500) << 0 << 0;

    // The walk leaves the header by a single step: a marker must stand there.
    const Bytes toFrameAt65525 = startAndSegmentEndingAt(65524) + frame(0xC0, 704, 504);
    QTest::newRow("frame at 65,525") << toFrameAt65525 + scanAndEnd() << 704 << 504;
    QTest::newRow("frame at 65,525, file of 65,534 bytes holds its header")
        << cutAt(toFrameAt65525, 65534) << 704 << 504;
    QTest::newRow("frame at 65,525 on a file shorter than the chain needs") << cutAt(toFrameAt65525, 65530) << 0 << 0;
    QTest::newRow("frame at 65,525, one byte short") << cutAt(toFrameAt65525, 65533) << 0 << 0;
    QTest::newRow("fill bytes across the bound")
        << startAndSegmentEndingAt(65522) + filler(8, 0xFF) + frame(0xC1, 705, 505) << 705 << 505;

    // Markers, lengths and frame headers that straddle the 64 KiB read.
    QTest::newRow("length field across 65,536")
        << startAndSegmentEndingAt(65533) + segmentOfLength(0xE1, 20) + frame(0xC0, 706, 506) << 706 << 506;
    QTest::newRow("marker code at 65,536")
        << startAndSegmentEndingAt(65534) + segmentOfLength(0xE1, 20) + frame(0xC0, 707, 507) << 707 << 507;
    QTest::newRow("frame header across 65,536")
        << startAndSegmentEndingAt(65529) + frame(0xC0, 708, 508) + scanAndEnd() << 708 << 508;

    // A chain of tiny segments far longer than any photo's is given up on.
    const auto tinySegments = [&longest](int count) {
        Bytes chain = longest;
        const Bytes tiny = segmentOfLength(0xEF, 2);
        for (int i = 0; i < count; ++i)
            chain.insert(chain.end(), tiny.begin(), tiny.end());
        return chain + frame(0xC0, 709, 509);
    };
    QTest::newRow("400,000 tiny segments past 64 KiB, then the frame") << tinySegments(400'000) << 709 << 509;
    QTest::newRow("600,000 tiny segments past 64 KiB, then the frame") << tinySegments(600'000) << 0 << 0;
}

void ChainTest::chainPastTheHeader()
{
    QFETCH(Bytes, content);
    QFETCH(int, width);
    QFETCH(int, height);
    COMPARE_BOTH_READERS(content, (ImageSize{width, height}));
}

QTEST_GUILESS_MAIN(ChainTest)
#include "imagesize_chain_test.moc"
