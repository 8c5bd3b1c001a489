// Whether a BMP or GIF ends before its picture does, built with the sanitizers
// so that any arithmetic a header can push past its range fails the suite.
#include "thumbnail/filecutshort.h"

#include <QBuffer>
#include <QTest>

namespace {

QByteArray little16(quint16 value)
{
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}

QByteArray little32(quint32 value)
{
    return little16(quint16(value & 0xffff)) + little16(quint16(value >> 16));
}

// A BMP with an info header of 40 bytes and pixelBytes bytes after it.
QByteArray bmp(qint32 width, qint32 height, quint16 bitsPerPixel, int pixelBytes)
{
    return "BM" + little32(quint32(54 + pixelBytes)) + little32(0) + little32(54) + little32(40)
        + little32(quint32(width)) + little32(quint32(height)) + little16(1) + little16(bitsPerPixel)
        + QByteArray(24, '\0') + QByteArray(pixelBytes, '\x7f');
}

}  // namespace

using Cause = ThumbnailFault::Cause;
Q_DECLARE_METATYPE(ThumbnailFault::Cause)

class CutShortTest : public QObject
{
    Q_OBJECT

private slots:
    void bmpHeaders_data();
    void bmpHeaders();
};

void CutShortTest::bmpHeaders_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Cause>("cause");
    QTest::newRow("whole, 2 x 2 of 24 bits") << bmp(2, 2, 24, 16) << Cause::None;
    QTest::newRow("whole, top-down") << bmp(2, -2, 24, 16) << Cause::None;
    QTest::newRow("one row short") << bmp(2, 2, 24, 8) << Cause::EndsBeforePixels;
    // Rows of 2^31 pixels and 2^31 of them overflow 64 bits when multiplied.
    QTest::newRow("largest width and height") << bmp(0x7fffffff, 0x7fffffff, 32, 4) << Cause::EndsBeforePixels;
    QTest::newRow("largest width, smallest height")
        << bmp(0x7fffffff, qint32(0x80000000), 0xffff, 4) << Cause::EndsBeforePixels;
    QTest::newRow("largest bits a pixel") << bmp(0x10000, 0x10000, 0xffff, 4) << Cause::EndsBeforePixels;
}

void CutShortTest::bmpHeaders()
{
    QFETCH(QByteArray, file);
    QFETCH(Cause, cause);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(cutShortCause(buffer, file.size(), "bmp"), cause);
}

QTEST_GUILESS_MAIN(CutShortTest)
#include "thumbnail_cutshort_test.moc"
