/*
 * Turns a picture's stored samples into linear light, one output row for each call of read. With a
 * side of 1 a row is converted straight into the caller's buffer; otherwise the rows under one
 * line of boxes are summed there and then divided by the pixels each box holds. Format_RGB32 rows
 * are summed in integers, while the other formats pass through the scratch row m_whole. No
 * position is kept between calls, so a row depends only on y, but the shared scratch row rules out
 * concurrent reads of one object.
 */
#include "thumbnail/rowsoflight.h"

#include "thumbnail/linearlight.h"

#include <algorithm>

namespace {

// A row of the picture as light, floats a pixel; with alpha, colours weighted
// by it.
void lightOfRow(const QImage &picture, int y, float *sample)
{
    const float *light = lightFractionOfEncoded();
    const uchar *line = picture.constScanLine(y);
    const int width = picture.width();
    switch (picture.format()) {
    case QImage::Format_Grayscale8:
        for (int x = 0; x < width; ++x)
            sample[x] = light[line[x]];
        return;
    case QImage::Format_RGB32:
        for (int x = 0; x < width; ++x, sample += kColourFloats) {
            const QRgb pixel = reinterpret_cast<const QRgb *>(line)[x];
            sample[0] = light[qRed(pixel)];
            sample[1] = light[qGreen(pixel)];
            sample[2] = light[qBlue(pixel)];
            sample[3] = 1.0f;
        }
        return;
    default:
        for (int x = 0; x < width; ++x, sample += kColourFloats) {
            // The light table is not linear, so it must see the plain colour: alpha is divided out
            // first and multiplied back in as light.
            const QRgb pixel = qUnpremultiply(reinterpret_cast<const QRgb *>(line)[x]);
            const float alpha = float(qAlpha(pixel)) / 255.0f;
            sample[0] = light[qRed(pixel)] * alpha;
            sample[1] = light[qGreen(pixel)] * alpha;
            sample[2] = light[qBlue(pixel)] * alpha;
            sample[3] = alpha;
        }
        return;
    }
}

}  // namespace

int lightFloatsOf(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 ? 1 : kColourFloats;
}

// The samples of a row of width pixels added to the sums of their boxes.
template<typename Sample>
void RowsOfLight::addBoxes(const Sample *samples, int width, Sample *sums) const
{
    // The last box takes what is left: width 10 and side 4 give boxes of 4, 4 and 2 samples.
    for (int start = 0, box = 0; start < width; start += m_side, ++box) {
        const int end = std::min(width, start + m_side);
        Sample sum = sums[box];
        for (int x = start; x < end; ++x)
            sum += samples[x];
        sums[box] = sum;
    }
}

// An opaque row's light added to the sums of its boxes, in whole numbers
// within each box: the most common picture, summed without a float a pixel.
void RowsOfLight::addOpaqueBoxes(const uchar *line, float *sums) const
{
    const quint16 *light = lightOfEncoded();
    const auto *pixels = reinterpret_cast<const QRgb *>(line);
    const int width = m_picture.width();
    for (int start = 0, box = 0; start < width; start += m_side, ++box) {
        const int end = std::min(width, start + m_side);
        // A table entry is at most 65535, so 32 bits hold a box row of up to 65537 pixels without
        // overflow.
        quint32 red = 0, green = 0, blue = 0;
        for (int x = start; x < end; ++x) {
            red += light[qRed(pixels[x])];
            green += light[qGreen(pixels[x])];
            blue += light[qBlue(pixels[x])];
        }
        float *sum = sums + std::size_t(box) * kColourFloats;
        sum[0] += float(red) / 65535.0f;
        sum[1] += float(green) / 65535.0f;
        sum[2] += float(blue) / 65535.0f;
        // Each opaque pixel counts as alpha 1, so the division in read brings this channel back to
        // 1.
        sum[3] += float(end - start);
    }
}

void RowsOfLight::read(int y, float *row)
{
    if (m_side == 1) {
        lightOfRow(m_picture, y, row);
        return;
    }
    const int width = m_picture.width();
    const std::size_t floats = m_floats;
    // The box sums accumulate over several picture rows, so what the caller's buffer held before
    // must go.
    std::fill_n(row, std::size_t(m_size.width()) * floats, 0.0f);
    const int firstRow = y * m_side;
    const int rows = std::min(m_side, m_picture.height() - firstRow);
    for (int k = 0; k < rows; ++k) {
        if (m_picture.format() == QImage::Format_RGB32) {
            addOpaqueBoxes(m_picture.constScanLine(firstRow + k), row);
            continue;
        }
        lightOfRow(m_picture, firstRow + k, m_whole.data());
        if (floats == 1) {
            addBoxes(m_whole.data(), width, row);
            continue;
        }
        // Seen as Light, a step of one sample is a whole pixel, and its four channels are added
        // together.
        addBoxes(reinterpret_cast<const Light *>(m_whole.data()), width, reinterpret_cast<Light *>(row));
    }
    for (int box = 0; box < m_size.width(); ++box) {
        // Boxes at the right and bottom edges divide by their own count: a 10 x 10 picture with
        // side 4 has 2 x 2 = 4 pixels in its last box, not 16.
        const float pixels = float(std::min(m_side, width - box * m_side) * rows);
        for (std::size_t c = 0; c < floats; ++c)
            row[std::size_t(box) * floats + c] /= pixels;
    }
}
