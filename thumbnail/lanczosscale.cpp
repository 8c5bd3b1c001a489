#include "thumbnail/lanczosscale.h"

#include "thumbnail/boxaverager.h"
#include "thumbnail/linearlight.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr double kLobes = 3;

// Light is held as four floats a pixel, colour channels and alpha (1 for a
// picture without), or one for grey: four side by side fill one vector
// register, which the loops below are written for.
constexpr int kColourFloats = 4;

double lanczos(double x)
{
    if (x == 0)
        return 1;
    if (std::abs(x) >= kLobes)
        return 0;
    const double px = std::numbers::pi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The samples each output position along an axis takes: count of them from
// first[o] on, weighted by weights[o * count + k], which sum to 1. Every
// position takes the same count, the last taps weighing 0 where the filter
// is narrower at an edge, so that the inner loops have one length.
struct AxisTaps {
    std::vector<int> first;
    std::vector<float> weights;
    int count = 1;
};

// The taps of each of outSize positions from inSize samples, of which the
// first extent (at most inSize) span the axis: the filter stretched by the
// reduction (never narrowed when enlarging), cut at the picture's edges and
// weighted anew there. An axis that keeps its size takes each sample as it is.
AxisTaps tapsOf(int inSize, double extent, int outSize)
{
    AxisTaps taps;
    taps.first.resize(std::size_t(outSize));
    if (inSize == outSize && extent == inSize) {
        for (int o = 0; o < outSize; ++o)
            taps.first[std::size_t(o)] = o;
        taps.weights.assign(std::size_t(outSize), 1.0f);
        return taps;
    }
    const double scale = extent / outSize;
    const double stretch = std::max(1.0, scale);
    const double support = kLobes * stretch;
    const auto firstOf = [&](double centre) { return std::max(0, int(std::floor(centre - support))); };
    const auto lastOf = [&](double centre) { return std::min(inSize - 1, int(std::ceil(centre + support))); };
    for (int o = 0; o < outSize; ++o) {
        const double centre = (o + 0.5) * scale;
        taps.count = std::max(taps.count, lastOf(centre) - firstOf(centre) + 1);
    }
    taps.weights.assign(std::size_t(outSize) * std::size_t(taps.count), 0.0f);
    std::vector<double> weights;
    for (int o = 0; o < outSize; ++o) {
        const double centre = (o + 0.5) * scale;
        const int first = firstOf(centre);
        const int last = lastOf(centre);
        weights.clear();
        double total = 0;
        for (int i = first; i <= last; ++i) {
            weights.push_back(lanczos((i + 0.5 - centre) / stretch));
            total += weights.back();
        }
        // Near the end of the axis the taps start earlier, so that they all
        // fall inside it.
        const int start = std::min(first, inSize - taps.count);
        taps.first[std::size_t(o)] = start;
        float *weight = taps.weights.data() + std::size_t(o) * std::size_t(taps.count);
        for (std::size_t k = 0; k < weights.size(); ++k)
            weight[std::size_t(first - start) + k] = float(weights[k] / total);
    }
    return taps;
}

int floatsOf(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 ? 1 : kColourFloats;
}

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

// A pixel's light, four floats in one vector register, read where the floats
// lie without asking more of their alignment.
using Light = float __attribute__((vector_size(16), __may_alias__, aligned(alignof(float))));

// The rows of light the filter takes, in order: the picture's own or, for a
// picture more than kReducedMultiple times its thumbnail's size, the average
// light of its boxes of side x side pixels (the last ones of a row and of the
// picture holding what is left), so that the filter covers a few dozen
// samples for each of the thumbnail's, not hundreds.
class RowsOfLight
{
public:
    RowsOfLight(const QImage &picture, int side)
        : m_picture(picture)
        , m_side(side)
        , m_floats(std::size_t(floatsOf(picture.format())))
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

// The samples of a row of width pixels added to the sums of their boxes.
template<typename Sample>
void RowsOfLight::addBoxes(const Sample *samples, int width, Sample *sums) const
{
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
        addBoxes(reinterpret_cast<const Light *>(m_whole.data()), width, reinterpret_cast<Light *>(row));
    }
    for (int box = 0; box < m_size.width(); ++box) {
        const float pixels = float(std::min(m_side, width - box * m_side) * rows);
        for (std::size_t c = 0; c < floats; ++c)
            row[std::size_t(box) * floats + c] /= pixels;
    }
}

// The weighted sum of count samples, in four sums side by side, so that each
// addition need not wait for the one before.
template<typename Sample>
Sample weightedSum(const float *weight, const Sample *in, std::size_t count)
{
    Sample sums[4] = {};
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        sums[0] += weight[k] * in[k];
        sums[1] += weight[k + 1] * in[k + 1];
        sums[2] += weight[k + 2] * in[k + 2];
        sums[3] += weight[k + 3] * in[k + 3];
    }
    for (; k < count; ++k)
        sums[0] += weight[k] * in[k];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// A row of light filtered across into taps.first.size() pixels.
void filteredAcross(const float *row, int floats, const AxisTaps &taps, float *out)
{
    const std::size_t count = std::size_t(taps.count);
    for (std::size_t o = 0; o < taps.first.size(); ++o) {
        const float *weight = taps.weights.data() + o * count;
        const std::size_t first = std::size_t(taps.first[o]);
        if (floats == 1) {
            out[o] = weightedSum(weight, row + first, count);
            continue;
        }
        const Light sum = weightedSum(weight, reinterpret_cast<const Light *>(row) + first, count);
        std::memcpy(out + o * kColourFloats, &sum, sizeof sum);
    }
}

// A filtered row, weighted, added to a row of the thumbnail's light.
void addWeighted(const float *row, float weight, std::size_t floats, float *target)
{
    for (std::size_t i = 0; i < floats; ++i)
        target[i] += weight * row[i];
}

int encoded(const uchar *table, float light)
{
    return table[int(std::clamp(light, 0.0f, 1.0f) * 65535.0f + 0.5f)];
}

// The thumbnail's light as the picture's format.
void writePicture(const std::vector<float> &light, QImage &out)
{
    const uchar *table = encodedOfLight();
    const float *sample = light.data();
    const QImage::Format format = out.format();
    for (int y = 0; y < out.height(); ++y) {
        uchar *line = out.scanLine(y);
        QRgb *pixels = reinterpret_cast<QRgb *>(line);
        for (int x = 0; x < out.width(); ++x) {
            if (format == QImage::Format_Grayscale8) {
                line[x] = uchar(encoded(table, *sample++));
                continue;
            }
            const float *pixel = sample;
            sample += kColourFloats;
            if (format == QImage::Format_RGB32) {
                pixels[x] = qRgb(encoded(table, pixel[0]), encoded(table, pixel[1]), encoded(table, pixel[2]));
                continue;
            }
            const float alpha = std::clamp(pixel[3], 0.0f, 1.0f);
            const int alpha255 = int(alpha * 255.0f + 0.5f);
            if (alpha255 == 0) {
                pixels[x] = 0;
                continue;
            }
            const auto colour = [&](int c) { return encoded(table, pixel[c] / alpha); };
            pixels[x] = qPremultiply(qRgba(colour(0), colour(1), colour(2), alpha255));
        }
    }
}

}  // namespace

QImage lanczosScaled(const QImage &picture, QSize target, QSizeF extent)
{
    const QImage::Format format = picture.format();
    if (format != QImage::Format_Grayscale8 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    if (picture.size() == target)
        return picture;
    if (target.width() < 1 || target.height() < 1 || picture.isNull())
        return {};
    if (extent.isEmpty())
        extent = picture.size();
    extent = extent.boundedTo(picture.size());
    QImage out(target, format);
    if (out.isNull())
        return out;
    const int floats = floatsOf(format);
    const int side = boxSide(picture.size(), std::max(target.width(), target.height()));
    RowsOfLight rows(picture, side);
    const AxisTaps across = tapsOf(rows.size().width(), extent.width() / side, target.width());
    const AxisTaps down = tapsOf(rows.size().height(), extent.height() / side, target.height());
    const std::size_t rowFloats = std::size_t(target.width()) * std::size_t(floats);
    std::vector<float> row(std::size_t(rows.size().width()) * std::size_t(floats));
    std::vector<float> narrow(rowFloats);
    std::vector<float> light(rowFloats * std::size_t(target.height()), 0.0f);
    // Each row of the picture, filtered across, goes into the thumbnail's
    // rows whose taps take it: a run of them, since their first taps rise.
    const std::size_t count = std::size_t(down.count);
    std::size_t lowest = 0;
    for (int y = 0; y < rows.size().height(); ++y) {
        while (lowest < down.first.size() && std::size_t(down.first[lowest]) + count <= std::size_t(y))
            ++lowest;
        if (lowest == down.first.size() || down.first[lowest] > y)
            continue;
        rows.read(y, row.data());
        filteredAcross(row.data(), floats, across, narrow.data());
        for (std::size_t o = lowest; o < down.first.size() && down.first[o] <= y; ++o) {
            const float weight = down.weights[o * count + std::size_t(y - down.first[o])];
            if (weight != 0.0f)
                addWeighted(narrow.data(), weight, rowFloats, light.data() + o * rowFloats);
        }
    }
    writePicture(light, out);
    return out;
}

qint64 lanczosBytesHeld(QSize picture, QSize target)
{
    // Four floats a pixel at most: a row of the picture and a row of its
    // boxes, that row filtered across, and the thumbnail's light; the
    // thumbnail itself; the taps.
    constexpr qint64 floats = kColourFloats * qint64(sizeof(float));
    const qint64 thumbnail = qint64(target.width()) * target.height();
    const auto taps = [](int in, int out) {
        return qint64(out) * qint64(2 * kLobes * std::max(1.0, double(in) / std::max(out, 1)) + 3);
    };
    const qint64 tapsAcross = taps(picture.width(), target.width());
    const qint64 tapsDown = taps(picture.height(), target.height());
    return 2 * qint64(picture.width()) * floats + qint64(target.width()) * floats + thumbnail * (floats + 4)
        + (tapsAcross + tapsDown) * qint64(sizeof(float) + sizeof(int));
}
