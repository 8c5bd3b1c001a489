#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The start of a JPEG as a camera writes it, enough for its size to be read but
// not for it to decode: start of image, an APP1 Exif block of about exifBytes
// (a TIFF header with an empty first directory, then padding), a quantisation
// table, and a baseline frame header with the given size.
inline QByteArray cameraLikeJpeg(int width, int height, int exifBytes = 4096)
{
    QByteArray jpeg("\xFF\xD8", 2);
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\0\0\0\0\0", 20);
    exif.append(QByteArray(qMax(0, exifBytes - int(exif.size())), '\0'));
    const int app1Length = int(exif.size()) + 2;
    jpeg.append("\xFF\xE1", 2).append(char(app1Length >> 8)).append(char(app1Length & 0xFF)).append(exif);
    jpeg.append("\xFF\xDB\x00\x43\x00", 5).append(QByteArray(64, '\x10'));
    jpeg.append("\xFF\xC0\x00\x11\x08", 5);
    jpeg.append(char(height >> 8)).append(char(height & 0xFF)).append(char(width >> 8)).append(char(width & 0xFF));
    jpeg.append("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

// The header of a GIF with the given logical screen size.
inline QByteArray gifHeader(int width, int height)
{
    QByteArray gif("GIF89a", 6);
    gif.append(char(width & 0xFF)).append(char(width >> 8)).append(char(height & 0xFF)).append(char(height >> 8));
    gif.append("\x00\x00\x00\x3B", 4);
    return gif;
}

// Writes bytes to a new or emptied file; false when any of it could not be written.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

inline QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
