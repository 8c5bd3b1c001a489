#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A real JPEG of the given size that decodes, in one colour.
inline QByteArray decodableJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}
