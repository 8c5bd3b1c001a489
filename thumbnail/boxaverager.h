#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <vector>

// The layout of the rows a BoxAverager takes: one byte a sample, the samples
// of a pixel side by side.
enum class RowSamples {
    Grey,  // one sample a pixel
    Rgb,   // red, green, blue
    Rgba,  // red, green, blue and an alpha that does not scale them
};

// How many times the thumbnail's long side the reduced picture keeps at
// least. A box lets through some of the stripes finer than itself, which
// come out as moire; the more boxes to the thumbnail's pixel, the fainter
// it is: full-contrast stripes of 2 to 30 pixels across a 4000-pixel picture
// stray from the whole picture's Lanczos scale by up to 12 levels at three
// times, 7 at five and 6 at six, whose reduced picture no longer fits the
// few megabytes a large PNG is drawn in.
inline constexpr int kReducedMultiple = 5;

// The side of the square of stored pixels that averages into one pixel of a
// picture still at least kReducedMultiple times the thumbnail's long side (at
// least 1, at most kMostBoxSide), for a picture of size stored.
int boxSide(QSize stored, int longSide);

// The largest boxSide: a row of a box's light fits in 32 bits.
inline constexpr int kMostBoxSide = 256;

// Reduces a picture to one pixel for every box of side x side of its pixels as
// its rows arrive, top to bottom, holding one row of sums and the reduced
// picture: each pixel the average light of its box (the last boxes of a row
// and of the picture hold what is left), its samples taken as sRGB-encoded.
// Colours are averaged weighted by their alpha, so that transparent pixels
// lend none of theirs.
class BoxAverager
{
public:
    BoxAverager(QSize stored, int side, RowSamples samples);

    // The bytes it holds: the sums and the reduced picture.
    static qint64 bytesHeld(QSize stored, int side);

    // Adds the next row of the picture, width samples of the layout given.
    void addRow(const uchar *row);

    // The reduced picture, once every row has come: Format_Grayscale8 for
    // grey rows, Format_RGB32 for colour, Format_ARGB32_Premultiplied for rows
    // with alpha. A null image when it cannot be held.
    QImage reduced() const { return m_reduced; }

private:
    void addToSums(const uchar *row);
    void writeReducedRow(int boxRows);

    int m_width;
    int m_height;
    int m_side;
    RowSamples m_samples;
    int m_channels;
    int m_rowInBox = 0;
    int m_rowsAdded = 0;
    int m_reducedRow = 0;
    std::vector<quint64> m_sums;
    QImage m_reduced;
};
