#include "thumbnail/lanczosscale.h"

#include "thumbnail/boxaverager.h"
#include "thumbnail/linearlight.h"
#include "thumbnail/rowsoflight.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr double kLobes = 3;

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
    const int floats = lightFloatsOf(format);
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
