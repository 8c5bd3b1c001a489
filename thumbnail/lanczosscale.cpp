#include "thumbnail/lanczosscale.h"

#include "thumbnail/linearlight.h"

#include <algorithm>
#include <cmath>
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

// The samples of one output position along an axis: from first on, with
// their weights, which sum to 1.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// The taps of each of outSize positions from inSize, the filter stretched by
// the reduction so that it averages every input sample it covers.
std::vector<Taps> tapsOf(int inSize, int outSize)
{
    const double scale = double(inSize) / outSize;
    const double support = kLobes * scale;
    std::vector<Taps> taps(static_cast<std::size_t>(outSize));
    for (int o = 0; o < outSize; ++o) {
        const double centre = (o + 0.5) * scale;
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(inSize - 1, int(std::ceil(centre + support)));
        Taps &tap = taps[std::size_t(o)];
        tap.first = first;
        double total = 0;
        for (int i = first; i <= last; ++i) {
            const double weight = lanczos((i + 0.5 - centre) / scale);
            tap.weights.push_back(float(weight));
            total += weight;
        }
        for (float &weight : tap.weights)
            weight = float(weight / total);
    }
    return taps;
}

int channelsOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return 1;
    case QImage::Format_RGB32:
        return 3;
    default:
        return 4;
    }
}

// A row of the picture as light, channels floats a pixel; with alpha, colours
// are weighted by it and the alpha comes last.
void lightOfRow(const QImage &picture, int y, int channels, float *sample)
{
    const quint16 *light = lightOfEncoded();
    const uchar *line = picture.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
        if (channels == 1) {
            *sample++ = light[line[x]] / 65535.0f;
            continue;
        }
        const QRgb pixel = qUnpremultiply(reinterpret_cast<const QRgb *>(line)[x]);
        const float alpha = channels == 4 ? qAlpha(pixel) / 255.0f : 1.0f;
        *sample++ = light[qRed(pixel)] / 65535.0f * alpha;
        *sample++ = light[qGreen(pixel)] / 65535.0f * alpha;
        *sample++ = light[qBlue(pixel)] / 65535.0f * alpha;
        if (channels == 4)
            *sample++ = alpha;
    }
}

// One output sample of every channel: the taps' weighted sum of the samples
// at source, step floats apart.
void filterOne(const Taps &tap, const float *source, std::size_t step, int channels, float *target)
{
    for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float *at = source + (std::size_t(tap.first) + k) * step;
        for (int c = 0; c < channels; ++c)
            target[c] += tap.weights[k] * at[c];
    }
}

// The picture filtered across, a row of light at a time: target width columns.
std::vector<float> filteredAcross(const QImage &picture, int channels, const std::vector<Taps> &taps)
{
    const std::size_t width = taps.size();
    std::vector<float> row(std::size_t(picture.width()) * channels);
    std::vector<float> out(width * picture.height() * channels, 0.0f);
    for (int y = 0; y < picture.height(); ++y) {
        lightOfRow(picture, y, channels, row.data());
        float *target = out.data() + std::size_t(y) * width * channels;
        for (std::size_t x = 0; x < width; ++x)
            filterOne(taps[x], row.data(), std::size_t(channels), channels, target + x * channels);
    }
    return out;
}

// Those columns filtered down: target height rows.
std::vector<float> filteredDown(const std::vector<float> &across, int width, int channels,
                                const std::vector<Taps> &taps)
{
    const std::size_t rowFloats = std::size_t(width) * channels;
    std::vector<float> out(taps.size() * rowFloats, 0.0f);
    for (std::size_t y = 0; y < taps.size(); ++y) {
        for (int x = 0; x < width; ++x)
            filterOne(taps[y], across.data() + std::size_t(x) * channels, rowFloats, channels,
                      out.data() + y * rowFloats + std::size_t(x) * channels);
    }
    return out;
}

int encoded(const uchar *table, float light)
{
    return table[int(std::lround(std::clamp(light, 0.0f, 1.0f) * 65535))];
}

QImage pictureOf(const std::vector<float> &light, QSize size, QImage::Format format, int channels)
{
    const uchar *table = encodedOfLight();
    QImage out(size, format);
    if (out.isNull())
        return out;
    const float *sample = light.data();
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x, sample += channels) {
            if (channels == 1) {
                line[x] = uchar(encoded(table, sample[0]));
                continue;
            }
            const float alpha = channels == 4 ? std::clamp(sample[3], 0.0f, 1.0f) : 1.0f;
            const int alpha255 = int(std::lround(alpha * 255));
            if (alpha255 == 0) {
                reinterpret_cast<QRgb *>(line)[x] = 0;
                continue;
            }
            const auto colour = [&](int c) { return encoded(table, sample[c] / alpha); };
            reinterpret_cast<QRgb *>(line)[x] = qPremultiply(qRgba(colour(0), colour(1), colour(2), alpha255));
        }
    }
    return out;
}

}  // namespace

QImage lanczosScaled(const QImage &picture, QSize target)
{
    const QImage::Format format = picture.format();
    if (format != QImage::Format_Grayscale8 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    if (picture.size() == target)
        return picture;
    if (target.width() < 1 || target.height() < 1 || target.width() > picture.width()
        || target.height() > picture.height())
        return {};
    const int channels = channelsOf(format);
    const std::vector<float> across = filteredAcross(picture, channels, tapsOf(picture.width(), target.width()));
    const std::vector<float> down = filteredDown(across, target.width(), channels,
                                                 tapsOf(picture.height(), target.height()));
    return pictureOf(down, target, format, channels);
}

qint64 lanczosBytesHeld(QSize picture, QSize target)
{
    // Four floats a pixel at most: a row of the picture, its columns filtered
    // across, the rows filtered down; and the thumbnail itself.
    constexpr qint64 floats = 4 * qint64(sizeof(float));
    return qint64(picture.width()) * floats + qint64(target.width()) * picture.height() * floats
        + qint64(target.width()) * target.height() * (floats + 4);
}
