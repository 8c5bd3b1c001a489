// The fixed-header formats on hand-made headers: the byte offsets, the low
// 16 bits of 32-bit fields, missing bytes read as 0, the PNG colour-type test
// and the BMP height rules.
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"
#include "imagesize_bytes.h"

#include <QTest>

class HeadersTest : public QObject
{
    Q_OBJECT

private slots:
    void fixedHeaders_data();
    void fixedHeaders();
    void byteWord();
};

void HeadersTest::fixedHeaders_data()
{
    QTest::addColumn<Bytes>("content");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    for (const int colourType : {0, 2, 3, 4, 6})
        QTest::addRow("PNG colour type %d", colourType) << pngHeader(800, 600, colourType) << 800 << 600;
    QTest::newRow("PNG 70,000 wide keeps the low 16 bits") << pngHeader(70000, 600, 2) << 4464 << 600;
    QTest::newRow("PNG 40,000 by 65,535 reaches the caller whole")
        << pngHeader(40000, 65535, 2) << 40000 << 65535;
    QTest::newRow("PNG cut after 20 bytes: colour type reads as 0")
        << cutAt(pngHeader(800, 600, 2), 20) << 800 << 0;
    QTest::newRow("PNG signature alone") << bytes({0x89, 'P', 'N'}) << 0 << 0;
    QTest::newRow("PNG colour type 5 without a JPEG") << pngHeader(800, 600, 5) << 0 << 0;
    QTest::newRow("PNG colour type 5 falls through to the JPEG scan")
        << pngHeader(800, 600, 5) + filler(100) + plainJpeg(320, 240) << 320 << 240;
    QTest::newRow("PNG colour type 2 does not scan for a JPEG")
        << pngHeader(800, 600, 2) + plainJpeg(320, 240) << 800 << 600;

    const Bytes gifScreen = littleEndian16(500) + littleEndian16(375);
    QTest::newRow("GIF87a") << bytes({'G', 'I', 'F', '8', '7', 'a'}) + gifScreen << 500 << 375;
    QTest::newRow("GIF89a") << bytes({'G', 'I', 'F', '8', '9', 'a'}) + gifScreen << 500 << 375;
    QTest::newRow("GIF version letters are not read") << bytes({'G', 'I', 'F', 'x', 'y', 'z'}) + gifScreen
                                                       << 500 << 375;
    QTest::newRow("GIF signature alone is a GIF of 0 x 0, no JPEG scan")
        << bytes({'G', 'I', 'F'}) + filler(7, 0) + plainJpeg(320, 240) << 0 << 0;
    QTest::newRow("GIF cut inside the screen height") << bytes({'G', 'I', 'F', '8', '9', 'a', 0xF4, 0x01, 0x77})
                                                      << 500 << 0x77;

    QTest::newRow("BMP 40-byte header") << bmpHeader(40, 640, 480) << 640 << 480;
    QTest::newRow("BMP 108-byte header") << bmpHeader(108, 641, 481) << 641 << 481;
    QTest::newRow("BMP 124-byte header") << bmpHeader(124, 642, 482) << 642 << 482;
    QTest::newRow("BMP top-down, height -600") << bmpHeader(40, 800, std::uint32_t(-600)) << 800 << 600;
    QTest::newRow("BMP top-down, height -70,000: low 16 bits of 70,000")
        << bmpHeader(40, 800, std::uint32_t(-70000)) << 800 << 4464;
    QTest::newRow("BMP height of the smallest 32-bit value") << bmpHeader(40, 800, 0x80000000u) << 800 << 0;
    QTest::newRow("BMP width keeps its low 16 bits") << bmpHeader(40, 70000, 600) << 4464 << 600;
    QTest::newRow("BMP 12-byte core header") << bmpHeader(12, 300, 200) << 300 << 200;
    QTest::newRow("BMP 12-byte core header, 16-bit height 65,000")
        << bmpHeader(12, 300, 65000) << 300 << 65000;
    QTest::newRow("BMP 64-byte OS/2 header has 32-bit fields") << bmpHeader(64, 300, std::uint32_t(-200))
                                                               << 300 << 200;
    QTest::newRow("BMP cut after its file header reads zeros")
        << cutAt(bmpHeader(40, 640, 480), 14) << 0 << 0;
    QTest::newRow("BMP signature alone") << bytes({'B', 'M'}) << 0 << 0;

    QTest::newRow("empty") << Bytes{} << 0 << 0;
    QTest::newRow("text") << Bytes{'h', 'e', 'l', 'l', 'o'} << 0 << 0;
}

void HeadersTest::fixedHeaders()
{
    QFETCH(Bytes, content);
    QFETCH(int, width);
    QFETCH(int, height);
    COMPARE_BOTH_READERS(content, (ImageSize{width, height}));
}

void HeadersTest::byteWord()
{
    QCOMPARE(ByteWord(0x34, 0x12), 0x1234);
    QCOMPARE(ByteWord(255, 255), 65535);
    QCOMPARE(ByteWord(0, 0), 0);
    QCOMPARE(ByteWord(0x134, 0x212), 0x1234);
}

QTEST_GUILESS_MAIN(HeadersTest)
#include "imagesize_headers_test.moc"
