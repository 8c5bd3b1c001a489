#pragma once

// Pictures read as light, a row at a time, for the final scale of a
// thumbnail (lanczosScaled).

#include <QImage>
#include <QSize>
#include <vector>

// Light is held as four floats a pixel, colour channels and alpha (1 for a
// picture without), or one for grey: four side by side fill one vector
// register, which the scale's loops are written for.
inline constexpr int kColourFloats = 4;

// A pixel's light, four floats in one vector register, read where the floats
// lie without asking more of their alignment.
using Light = float __attribute__((vector_size(16), __may_alias__, aligned(alignof(float))));

// The floats of light a pixel of a picture of format takes: 1 for
// Format_Grayscale8, kColourFloats for Format_RGB32 and
// Format_ARGB32_Premultiplied.
int lightFloatsOf(QImage::Format format);

// The rows of light the filter takes, in order: the picture's own or, for a
// picture more than kReducedMultiple times its thumbnail's size, the average
// light of its boxes of side x side pixels (the last ones of a row and of the
// picture holding what is left), so that the filter covers a few dozen
// samples for each of the thumbnail's, not hundreds. Takes the formats
// lanczosScaled takes, and holds the picture by reference and a row of its
// light.
class RowsOfLight
{
public:
    RowsOfLight(const QImage &picture, int side)
        : m_picture(picture)
        , m_side(side)
        , m_floats(std::size_t(lightFloatsOf(picture.format())))
        , m_size((picture.width() + side - 1) / side, (picture.height() + side - 1) / side)
        , m_whole(side > 1 ? std::size_t(picture.width()) * m_floats : 0)
    {
    }

    QSize size() const { return m_size; }

    // Row y of them into row, size().width() pixels of floats.
    void read(int y, float *row);

private:
    template<typename Sample>
    void addBoxes(const Sample *samples, int width, Sample *sums) const;
    void addOpaqueBoxes(const uchar *line, float *sums) const;

    const QImage &m_picture;
    int m_side;
    std::size_t m_floats;
    QSize m_size;
    std::vector<float> m_whole;
};
