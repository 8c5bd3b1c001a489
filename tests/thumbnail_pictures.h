#pragma once

#include "faults/result.h"
#include "messages/faulttext.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdlib>

// The text of a result's fault, as both front ends word it; empty when it is
// no fault.
template<typename T>
QString reasonOf(const Result<T> &result)
{
    return result.ok() ? QString() : faultText(result.fault());
}

// The photos of tests/data/thumbnail/, made by scripts/make-thumbnail-fixtures.
inline QString thumbnailFixture(const QString &name)
{
    return QStringLiteral(FOLVANE_TEST_DATA "/thumbnail/") + name;
}

// Whether two colours differ by at most tolerance in each of red, green, blue
// and alpha.
inline bool colourNear(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

inline QByteArray colourText(QColor colour)
{
    return colour.name(QColor::HexArgb).toLatin1();
}

// The pixel at the centre of the cell (column, row) when the image is cut
// into columns x rows equal cells.
inline QColor cellCentre(const QImage &image, int column, int row, int columns, int rows)
{
    return image.pixelColor(image.width() * (2 * column + 1) / (2 * columns),
                            image.height() * (2 * row + 1) / (2 * rows));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Every name in a folder, hidden ones too.
inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A JPEG of a couple of hundred bytes whose header declares a picture of
// width x height, with scans of a few zero bytes: progressive, sequential with
// one scan per component (libjpeg keeps every block of both), or progressive
// CMYK.
enum class HugeJpeg { Progressive, MultiScan, Cmyk };
inline QByteArray hugeJpeg(int width, int height, HugeJpeg kind)
{
    const auto segment = [](int marker, const QByteArray &payload) {
        const int length = int(payload.size()) + 2;
        return QByteArray{"\xff"} + char(marker) + char(length >> 8) + char(length & 0xff) + payload;
    };
    const int components = kind == HugeJpeg::Cmyk ? 4 : 3;
    QByteArray jpeg("\xff\xd8");
    jpeg += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame{"\x08"};
    frame += char(height >> 8);
    frame += char(height & 0xff);
    frame += char(width >> 8);
    frame += char(width & 0xff);
    frame += char(components);
    for (int c = 0; c < components; ++c)
        frame += QByteArray(1, char(c + 1)) + '\x11' + '\0';
    jpeg += segment(kind == HugeJpeg::MultiScan ? 0xC0 : 0xC2, frame);
    // Tables of one code of one bit: a DC difference of 0, the end of a block.
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + '\0';
    jpeg += segment(0xC4, QByteArray(1, '\x00') + oneCode);
    jpeg += segment(0xC4, QByteArray(1, '\x10') + oneCode);
    if (kind == HugeJpeg::MultiScan) {
        for (int c = 0; c < components; ++c)
            jpeg += segment(0xDA, QByteArray(1, '\1') + char(c + 1) + QByteArray("\0\0\x3f\0", 4))
                + QByteArray(16, '\0');
    } else {
        QByteArray scan(1, char(components));
        for (int c = 0; c < components; ++c)
            scan += QByteArray(1, char(c + 1)) + '\0';
        jpeg += segment(0xDA, scan + QByteArray(3, '\0')) + QByteArray(16, '\0');
    }
    return jpeg + "\xff\xd9";
}

// Little-endian 16 and 32-bit fields.
inline QByteArray little16(quint16 value)
{
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}
inline QByteArray little32(quint32 value)
{
    return little16(quint16(value & 0xffff)) + little16(quint16(value >> 16));
}

// Whole small pictures in formats that the thumbnail maker does not draw,
// though Qt's readers would.
inline QByteArray tiffBytes()
{
    // Little-endian, one IFD of 2 x 1 grey pixels.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const auto entry = [](quint16 tag, quint16 type, quint32 value) {
        QByteArray e(12, '\0');
        e[0] = char(tag & 0xff);
        e[1] = char(tag >> 8);
        e[2] = char(type);
        e[4] = 1;
        e[8] = char(value & 0xff);
        e[9] = char(value >> 8);
        return e;
    };
    tiff += QByteArray("\x07\0", 2);
    tiff += entry(256, 3, 2) + entry(257, 3, 1) + entry(258, 3, 8) + entry(259, 3, 1) + entry(262, 3, 1)
        + entry(273, 4, 8 + 2 + 7 * 12 + 4) + entry(279, 4, 2);
    tiff += QByteArray(4, '\0');
    return tiff + "\x40\xc0";
}

inline QByteArray icoBytes()
{
    // One 1 x 1 picture of 32 bits: its BMP header (of twice the height, for
    // the mask), its pixel and its mask's row.
    const QByteArray picture = little32(40) + little32(1) + little32(2) + little16(1) + little16(32)
        + QByteArray(24, '\0') + QByteArray("\x20\x40\xe0\xff", 4) + QByteArray(4, '\0');
    return QByteArray("\0\0\1\0\1\0", 6) + QByteArray("\1\1\0\0", 4) + little16(1) + little16(32)
        + little32(quint32(picture.size())) + little32(22) + picture;
}

inline QByteArray xpmBytes()
{
    return "/* XPM */\nstatic const char *p[] = {\n\"2 1 1 1\",\n\"a c #ff0000\",\n\"aa\"\n};\n";
}

inline QByteArray ppmBytes()
{
    return QByteArray("P6\n2 1\n255\n") + QByteArray("\xff\0\0\0\xff\0", 6);
}
