/*
 * Shrinks a picture by averaging square boxes of pixels in linear light while its rows stream in.
 * addRow passes each row to addToSums, which keeps one running sum per box and channel; when a
 * box's last row is in, writeReducedRow divides the sums, encodes the averages into the next line
 * of m_reduced and clears the sums for the boxes below. Memory therefore stays at one row of sums
 * plus the small picture. Rows must come top to bottom, and the picture is complete only after the
 * last of them.
 */
#include "thumbnail/boxaverager.h"

#include "thumbnail/linearlight.h"

#include <algorithm>

namespace {

int channelsOf(RowSamples samples)
{
    switch (samples) {
    case RowSamples::Grey:
        return 1;
    case RowSamples::Rgb:
        return 3;
    case RowSamples::Rgba:
        return 4;
    }
    return 4;
}

QImage::Format formatOf(RowSamples samples)
{
    switch (samples) {
    case RowSamples::Grey:
        return QImage::Format_Grayscale8;
    case RowSamples::Rgb:
        return QImage::Format_RGB32;
    case RowSamples::Rgba:
        break;
    }
    return QImage::Format_ARGB32_Premultiplied;
}

int ceilDivide(int value, int divisor)
{
    return int((qint64(value) + divisor - 1) / divisor);
}

// sum / count, to the nearest.
inline uint rounded(quint64 sum, quint64 count)
{
    return uint((sum + count / 2) / count);
}

}  // namespace

int boxSide(QSize stored, int longSide)
{
    const int longer = std::max(stored.width(), stored.height());
    if (longSide < 1)
        return 1;
    // A 4000-pixel side and a 160-pixel thumbnail give 4000 / (5 * 160) = 5, leaving 800 pixels.
    // The product is 64-bit so that a large longSide cannot overflow it.
    return std::clamp(int(longer / (kReducedMultiple * qint64(longSide))), 1, kMostBoxSide);
}

qint64 BoxAverager::bytesHeld(QSize stored, int side)
{
    const qint64 width = ceilDivide(stored.width(), side);
    const qint64 height = ceilDivide(stored.height(), side);
    return width * 4 * qint64(sizeof(quint64)) + width * height * 4;
}

// m_sums and m_reduced are sized from m_side and m_channels, so those members must stay declared
// before them.
BoxAverager::BoxAverager(QSize stored, int side, RowSamples samples)
    : m_width(stored.width())
    , m_height(stored.height())
    , m_side(std::max(side, 1))
    , m_samples(samples)
    , m_channels(channelsOf(samples))
    , m_sums(std::size_t(ceilDivide(stored.width(), m_side)) * std::size_t(m_channels), 0)
    , m_reduced(ceilDivide(stored.width(), m_side), ceilDivide(stored.height(), m_side), formatOf(samples))
{
}

void BoxAverager::addToSums(const uchar *row)
{
    const quint16 *light = lightOfEncoded();
    quint64 *sums = m_sums.data();
    if (m_samples == RowSamples::Rgba) {
        for (int x = 0; x < m_width; ++x) {
            const uchar *pixel = row + std::size_t(x) * 4;
            quint64 *sum = sums + std::size_t(x / m_side) * 4;
            const quint32 alpha = pixel[3];
            // The weighting by alpha is undone in writeReducedRow, which divides by the alpha sum.
            sum[0] += light[pixel[0]] * alpha;
            sum[1] += light[pixel[1]] * alpha;
            sum[2] += light[pixel[2]] * alpha;
            sum[3] += alpha;
        }
        return;
    }
    // A box's pixels side by side, summed a box at a time.
    const int channels = m_channels;
    for (int start = 0; start < m_width; start += m_side) {
        const int end = std::min(start + m_side, m_width);
        quint64 *sum = sums + std::size_t(start / m_side) * channels;
        const uchar *pixel = row + std::size_t(start) * channels;
        if (channels == 3) {
            // Each box adds up in 32-bit locals and reaches the 64-bit sums once a row; 256 pixels
            // of at most 65535 make 16,776,960.
            quint32 red = 0, green = 0, blue = 0;
            for (int x = start; x < end; ++x, pixel += 3) {
                red += light[pixel[0]];
                green += light[pixel[1]];
                blue += light[pixel[2]];
            }
            sum[0] += red;
            sum[1] += green;
            sum[2] += blue;
        } else {
            quint32 grey = 0;
            for (int x = start; x < end; ++x)
                grey += light[*pixel++];
            sum[0] += grey;
        }
    }
}

void BoxAverager::writeReducedRow(int boxRows)
{
    const uchar *encoded = encodedOfLight();
    uchar *line = m_reduced.scanLine(m_reducedRow);
    const int boxes = m_reduced.width();
    for (int box = 0; box < boxes; ++box) {
        // The last box may be narrower: for width 10 and side 4, box 2 covers min(4, 10 - 8) = 2
        // columns.
        const quint64 count = quint64(std::min(m_side, m_width - box * m_side)) * quint64(boxRows);
        const quint64 *sum = m_sums.data() + std::size_t(box) * m_channels;
        const auto average = [&](int channel) { return int(encoded[rounded(sum[channel], count)]); };
        switch (m_samples) {
        case RowSamples::Grey:
            line[box] = uchar(average(0));
            break;
        case RowSamples::Rgb:
            reinterpret_cast<QRgb *>(line)[box] = qRgb(average(0), average(1), average(2));
            break;
        case RowSamples::Rgba: {
            // The light of the colours, weighted by their alpha, over the
            // alpha of the box.
            const quint64 alphas = sum[3];
            // One opaque white pixel among three fully transparent ones keeps its white, with
            // alpha (255 + 2) / 4 = 64. A box whose alphas sum to 0 has nothing to divide by, so
            // its colour becomes 0.
            const auto colour = [&](int channel) {
                return alphas == 0 ? 0 : int(encoded[rounded(sum[channel], alphas)]);
            };
            reinterpret_cast<QRgb *>(line)[box] = qPremultiply(
                qRgba(colour(0), colour(1), colour(2), int(rounded(alphas, count))));
            break;
        }
        }
    }
    std::fill(m_sums.begin(), m_sums.end(), 0);
    ++m_reducedRow;
}

void BoxAverager::addRow(const uchar *row)
{
    // Rows past the last are ignored, as are all rows when the image could not be allocated.
    if (m_reduced.isNull() || m_reducedRow >= m_reduced.height())
        return;
    addToSums(row);
    ++m_rowInBox;
    ++m_rowsAdded;
    // The last box of the picture holds the rows that are left.
    if (m_rowInBox == m_side || m_rowsAdded == m_height) {
        // With height 10 and side 4 this runs after rows 4, 8 and 10, with boxRows 4, 4 and 2.
        writeReducedRow(m_rowInBox);
        m_rowInBox = 0;
    }
}
