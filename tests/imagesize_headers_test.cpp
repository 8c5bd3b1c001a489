// The fixed-header formats on hand-made headers: the byte offsets, the low
// 16 bits of 32-bit fields, missing bytes read as 0, the PNG colour-type test,
// the BMP height rules, and WebP's three first chunks with the ways they break.
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"
#include "imagesize_bytes.h"

#include <QTest>

// Runs hand-made headers through the image size readers and compares the result with a width and
// height written beside each. Qt Test calls each _data slot first, then runs the slot of the same
// name once per row, so a row must stream its content, width and height in the order of the
// columns. A size of 0 x 0 is the answer for content that gives none. byteWord() has no table and
// checks the two-byte helper directly.
class HeadersTest : public QObject
{
    Q_OBJECT

private slots:
    void fixedHeaders_data();
    void fixedHeaders();
    void webpHeaders_data();
    void webpHeaders();
    void byteWord();
};

void HeadersTest::fixedHeaders_data()
{
    QTest::addColumn<Bytes>("content");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    for (const int colourType : {0, 2, 3, 4, 6})
        QTest::addRow("PNG colour type %d", colourType) << pngHeader(800, 600, colourType) << 800 << 600;
    // 70,000 is 65,536 + 4,464, so 4,464 is what the low 16 bits hold.
    QTest::newRow("PNG 70,000 wide keeps the low 16 bits") << pngHeader(70000, 600, 2) << 4464 << 600;
    // Both values are above 32,767: held in a signed 16-bit type, 40,000 would come back as
    // -25,536 and 65,535 as -1.
    QTest::newRow("PNG 40,000 by 65,535 reaches the caller whole") << pngHeader(40000, 65535, 2) << 40000 << 65535;
    // The width fills bytes 16 to 19 and survives the cut; the height and the colour type at byte
    // 25 are gone. The missing type reads as 0, which is an accepted one, so the width is still
    // reported.
    QTest::newRow("PNG cut after 20 bytes: colour type reads as 0") << cutAt(pngHeader(800, 600, 2), 20) << 800 << 0;
    QTest::newRow("PNG signature alone") << bytes({0x89, 'P', 'N'}) << 0 << 0;
    QTest::newRow("PNG colour type 5 without a JPEG") << pngHeader(800, 600, 5) << 0 << 0;
    // Type 5 is not an accepted colour type, so the 800 x 600 in the header is dropped and the
    // JPEG behind the filler gives the size.
    QTest::newRow("PNG colour type 5 falls through to the JPEG scan")
        << pngHeader(800, 600, 5) + filler(100) + plainJpeg(320, 240) << 320 << 240;
    QTest::newRow("PNG colour type 2 does not scan for a JPEG")
        << pngHeader(800, 600, 2) + plainJpeg(320, 240) << 800 << 600;

    const Bytes gifScreen = littleEndian16(500) + littleEndian16(375);
    QTest::newRow("GIF87a") << bytes({'G', 'I', 'F', '8', '7', 'a'}) + gifScreen << 500 << 375;
    QTest::newRow("GIF89a") << bytes({'G', 'I', 'F', '8', '9', 'a'}) + gifScreen << 500 << 375;
    QTest::newRow("GIF version letters are not read")
        << bytes({'G', 'I', 'F', 'x', 'y', 'z'}) + gifScreen << 500 << 375;
    // The seven zeros fill the version letters, width and height exactly, so the JPEG starts right
    // after the screen size. Its 320 x 240 would show if a zero size led on to the scan.
    QTest::newRow("GIF signature alone is a GIF of 0 x 0, no JPEG scan")
        << bytes({'G', 'I', 'F'}) + filler(7, 0) + plainJpeg(320, 240) << 0 << 0;
    // The height's low byte 0x77 is there and its high byte reads as 0, giving 119.
    QTest::newRow("GIF cut inside the screen height")
        << bytes({'G', 'I', 'F', '8', '9', 'a', 0xF4, 0x01, 0x77}) << 500 << 0x77;

    QTest::newRow("BMP 40-byte header") << bmpHeader(40, 640, 480) << 640 << 480;
    QTest::newRow("BMP 108-byte header") << bmpHeader(108, 641, 481) << 641 << 481;
    QTest::newRow("BMP 124-byte header") << bmpHeader(124, 642, 482) << 642 << 482;
    // -600 is stored as 0xFFFFFDA8. Its low 16 bits alone would give 64,936, so the sign has to be
    // taken from the whole 32-bit field.
    QTest::newRow("BMP top-down, height -600") << bmpHeader(40, 800, std::uint32_t(-600)) << 800 << 600;
    QTest::newRow("BMP top-down, height -70,000: low 16 bits of 70,000")
        << bmpHeader(40, 800, std::uint32_t(-70000)) << 800 << 4464;
    // This is -2,147,483,648, whose positive counterpart does not fit a signed 32-bit int. The
    // magnitude's low 16 bits are all zero, hence the height of 0.
    QTest::newRow("BMP height of the smallest 32-bit value") << bmpHeader(40, 800, 0x80000000u) << 800 << 0;
    QTest::newRow("BMP width keeps its low 16 bits") << bmpHeader(40, 70000, 600) << 4464 << 600;
    QTest::newRow("BMP 12-byte core header") << bmpHeader(12, 300, 200) << 300 << 200;
    // The core header's height has no sign: read as signed, 65,000 would be -536 and come out as
    // 536.
    QTest::newRow("BMP 12-byte core header, 16-bit height 65,000") << bmpHeader(12, 300, 65000) << 300 << 65000;
    QTest::newRow("BMP 64-byte OS/2 header has 32-bit fields") << bmpHeader(64, 300, std::uint32_t(-200)) << 300 << 200;
    QTest::newRow("BMP cut after its file header reads zeros") << cutAt(bmpHeader(40, 640, 480), 14) << 0 << 0;
    QTest::newRow("BMP signature alone") << bytes({'B', 'M'}) << 0 << 0;

    QTest::newRow("empty") << Bytes{} << 0 << 0;
    QTest::newRow("text") << Bytes{'h', 'e', 'l', 'l', 'o'} << 0 << 0;
}

void HeadersTest::fixedHeaders()
{
    QFETCH(Bytes, content);
    QFETCH(int, width);
    QFETCH(int, height);
    // The parentheses keep the comma inside the braces from splitting the macro's argument in two.
    COMPARE_BOTH_READERS(content, (ImageSize{width, height}));
}

void HeadersTest::webpHeaders_data()
{
    QTest::addColumn<Bytes>("content");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("VP8 lossy") << webpLossy(800, 600) << 800 << 600;
    // The scale sits in the top two bits of each 16-bit field. Left in, scale 3 would turn 800
    // into 49,952.
    QTest::newRow("VP8 scale bits are not part of the size")
        << webpFile(riffChunk("VP8 ", vp8Payload(800, 600, 3, 2))) << 800 << 600;
    QTest::newRow("VP8 largest 14-bit size under set scale bits")
        << webpFile(riffChunk("VP8 ", vp8Payload(16383, 16383, 3, 3))) << 16383 << 16383;
    Bytes badStart = webpLossy(800, 600);
    // The payload starts at byte 20, after 12 bytes of RIFF header and 8 of chunk header. Offset 5
    // is the last byte of the start code, which follows the 3-byte frame tag.
    badStart[20 + 5] = 0x2B;
    QTest::newRow("VP8 bad start code") << badStart << 0 << 0;
    Bytes interFrame = webpLossy(800, 600);
    // A set lowest bit marks a frame that is not a key frame, and only key frames carry a size.
    // The bytes where it would stand are left intact here.
    interFrame[20] |= 1;
    QTest::newRow("VP8 frame tag of an inter frame") << interFrame << 0 << 0;
    QTest::newRow("VP8 cut inside the height") << cutAt(webpLossy(800, 600), 29) << 0 << 0;
    QTest::newRow("VP8 cut right after the height") << cutAt(webpLossy(800, 600), 30) << 800 << 600;

    QTest::newRow("VP8L lossless") << webpLossless(801, 601) << 801 << 601;
    QTest::newRow("VP8L 1 x 1: fields of 0") << webpLossless(1, 1) << 1 << 1;
    // Fields hold the size minus one, so 16,384 is 14 set bits; the alpha hint is the next bit
    // after the height and must not leak into it.
    QTest::newRow("VP8L largest size, 16,384, with the alpha hint")
        << webpFile(riffChunk("VP8L", vp8lPayload(16384, 16384, true))) << 16384 << 16384;
    QTest::newRow("VP8L 16,384 x 1 keeps width and height apart") << webpLossless(16384, 1) << 16384 << 1;
    QTest::newRow("VP8L 1 x 16,384 keeps width and height apart") << webpLossless(1, 16384) << 1 << 16384;
    Bytes badSignature = webpLossless(801, 601);
    badSignature[20] = 0x2E;
    QTest::newRow("VP8L bad signature byte") << badSignature << 0 << 0;
    QTest::newRow("VP8L unknown version") << webpFile(riffChunk("VP8L", vp8lPayload(801, 601, false, 1))) << 0 << 0;
    // Zeros past the end would read as width - 1 = 0: a made-up 1 x 1.
    QTest::newRow("VP8L cut after its signature") << cutAt(webpLossless(801, 601), 21) << 0 << 0;
    // The missing fourth byte would hold only zeros for this size, so padding would give the right
    // 801 x 601. The row expects 0 x 0 because an incomplete field is refused whatever it would
    // read as.
    QTest::newRow("VP8L cut inside the size bits") << cutAt(webpLossless(801, 601), 24) << 0 << 0;
    // All the bytes are present, but the declared 4 cannot cover the signature byte and four bytes
    // of size bits.
    QTest::newRow("VP8L chunk too small for its size bits")
        << webpFile(fourCc("VP8L") + littleEndian32(4) + vp8lPayload(801, 601)) << 0 << 0;

    QTest::newRow("VP8X with alpha: the canvas")
        << webpFile(riffChunk("VP8X", vp8xPayload(802, 602, kWebpAlphaFlag)) + riffChunk("ALPH", filler(9))
                    + riffChunk("VP8 ", vp8Payload(802, 602)))
        << 802 << 602;
    QTest::newRow("VP8X animation: the canvas, not the frame")
        << webpAnimation(803, 603, 400, 300, 200, 100) << 803 << 603;
    QTest::newRow("VP8X canvas of 65,535 reaches the caller whole")
        << webpFile(riffChunk("VP8X", vp8xPayload(65535, 65535))) << 65535 << 65535;
    // The stored 65,535 becomes 65,536 before the cut to 16 bits, which leaves a height of 0
    // beside a width of 4,464.
    QTest::newRow("VP8X 24-bit canvas keeps the low 16 bits")
        << webpFile(riffChunk("VP8X", vp8xPayload(70000, 65536))) << 4464 << 0;
    QTest::newRow("VP8X cut inside the canvas height") << cutAt(webpAnimation(803, 603, 400, 300), 29) << 0 << 0;
    QTest::newRow("VP8X cut right after the canvas height")
        << cutAt(webpAnimation(803, 603, 400, 300), 30) << 803 << 603;
    // The canvas ends at payload byte 10: four bytes of flags, then three each for width and
    // height.
    QTest::newRow("VP8X chunk too small for the canvas")
        << webpFile(fourCc("VP8X") + littleEndian32(9) + vp8xPayload(803, 603)) << 0 << 0;

    QTest::newRow("RIFF size is not examined")
        << fourCc("RIFF") + littleEndian32(0) + fourCc("WEBP") + riffChunk("VP8 ", vp8Payload(800, 600)) << 800 << 600;
    QTest::newRow("wrong first chunk") << webpFile(riffChunk("ALPH", filler(9))
                                                   + riffChunk("VP8 ", vp8Payload(800, 600)))
                                       << 0 << 0;
    QTest::newRow("chunk type in lower case") << webpFile(riffChunk("vp8x", vp8xPayload(802, 602))) << 0 << 0;
    QTest::newRow("RIFF WEBP header alone") << webpFile({}) << 0 << 0;
    // The form type WEBP settles the format, unlike a PNG with an unaccepted colour type, so the
    // JPEG behind the chunk is left alone.
    QTest::newRow("WebP that cannot be sized is not scanned for a JPEG")
        << webpFile(riffChunk("ICCP", filler(100)) + plainJpeg(320, 240)) << 0 << 0;
    QTest::newRow("RIFF of another form type goes to the JPEG scan")
        << fourCc("RIFF") + littleEndian32(4 + 8) + fourCc("AVI ") + plainJpeg(320, 240) << 320 << 240;
    QTest::newRow("RIFF signature alone") << fourCc("RIFF") << 0 << 0;
}

void HeadersTest::webpHeaders()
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
    // The low byte comes first, and bits above the lowest eight of either argument are dropped:
    // 0x134 counts as 0x34 and 0x212 as 0x12.
    QCOMPARE(ByteWord(0x134, 0x212), 0x1234);
}

QTEST_GUILESS_MAIN(HeadersTest)
#include "imagesize_headers_test.moc"
