#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <array>
#include <functional>

// PNG files drawn sample by sample, of any colour type, bit depth and
// interlacing, with chunks of the test's choosing, for the kinds of PNG that
// Qt's writer does not make.

// The CRC-32 that ends each chunk.
inline quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[k] = char(value >> (24 - 8 * k));
    return bytes;
}

inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    return big32(quint32(data.size())) + type + data + big32(pngCrc(type + data));
}

// A pixel's samples in the file's order (grey; grey, alpha; red, green, blue;
// red, green, blue, alpha; or a palette index), at the file's bit depth.
using PngSamples = std::array<quint16, 4>;
using PngPixel = std::function<PngSamples(int x, int y)>;

struct PngLayout {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
    QByteArray chunksBeforeData;  // whole chunks, PLTE and tRNS among them
};

inline int pngChannels(int colourType)
{
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 3;
    }
}

// One row of the pixels at x = first, first + step, ...: its filter byte (none)
// and its samples packed as the bit depth says.
inline QByteArray pngRow(const PngLayout &layout, const PngPixel &pixel, int y, int first, int step)
{
    QByteArray row(1, '\0');
    const int channels = pngChannels(layout.colourType);
    quint32 bits = 0;
    int held = 0;
    for (int x = first; x < layout.width; x += step) {
        const PngSamples samples = pixel(x, y);
        for (int c = 0; c < channels; ++c) {
            if (layout.bitDepth == 16) {
                row += char(samples[std::size_t(c)] >> 8);
                row += char(samples[std::size_t(c)] & 0xff);
                continue;
            }
            bits = (bits << layout.bitDepth) | (samples[std::size_t(c)] & ((1u << layout.bitDepth) - 1));
            held += layout.bitDepth;
            if (held == 8) {
                row += char(bits);
                bits = 0;
                held = 0;
            }
        }
    }
    if (held > 0)
        row += char(bits << (8 - held));
    return row;
}

// The seven passes of an interlaced picture (Adam7): the first pixel of each
// and the steps between its pixels.
struct PngPass {
    int x, y, stepX, stepY;
};
inline constexpr PngPass kAdam7Passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The filtered rows, pass after pass when interlaced.
inline QByteArray pngRows(const PngLayout &layout, const PngPixel &pixel)
{
    QByteArray rows;
    if (!layout.interlaced) {
        for (int y = 0; y < layout.height; ++y)
            rows += pngRow(layout, pixel, y, 0, 1);
        return rows;
    }
    for (const PngPass &pass : kAdam7Passes) {
        if (pass.x >= layout.width)
            continue;
        for (int y = pass.y; y < layout.height; y += pass.stepY)
            rows += pngRow(layout, pixel, y, pass.x, pass.stepX);
    }
    return rows;
}

// The zlib stream of the rows (qCompress puts their length before it).
inline QByteArray pngImageData(const QByteArray &rows)
{
    return qCompress(rows).mid(4);
}

inline QByteArray pngHeader(const PngLayout &layout)
{
    const QByteArray fields = big32(quint32(layout.width)) + big32(quint32(layout.height)) + char(layout.bitDepth)
        + char(layout.colourType) + '\0' + '\0' + char(layout.interlaced ? 1 : 0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", fields);
}

inline QByteArray pngFile(const PngLayout &layout, const QByteArray &imageData)
{
    return pngHeader(layout) + layout.chunksBeforeData + pngChunk("IDAT", imageData) + pngChunk("IEND", {});
}

inline QByteArray pngFile(const PngLayout &layout, const PngPixel &pixel)
{
    return pngFile(layout, pngImageData(pngRows(layout, pixel)));
}

// A palette of colours, each three bytes, for PLTE.
inline QByteArray pngPalette(const QList<std::array<quint8, 3>> &colours)
{
    QByteArray palette;
    for (const auto &colour : colours)
        palette += QByteArray(1, char(colour[0])) + char(colour[1]) + char(colour[2]);
    return pngChunk("PLTE", palette);
}
