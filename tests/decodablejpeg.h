#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A real picture of the given size in format ("JPEG", "PNG", "WEBP") that
// decodes, in one colour.
inline QByteArray decodablePicture(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// A real JPEG of the given size that decodes, in one colour.
inline QByteArray decodableJpeg(int width, int height)
{
    return decodablePicture(width, height, "JPEG");
}
