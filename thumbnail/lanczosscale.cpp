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

// The picture's light, channels floats a pixel; with alpha, colours are
// weighted by it and the alpha comes last.
std::vector<float> lightOf(const QImage &picture, int channels)
{
    const quint16 *light = lightOfEncoded();
    std::vector<float> out(std::size_t(picture.width()) * picture.height() * channels);
    float *sample = out.data();
    for (int y = 0; y < picture.height(); ++y) {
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
    return out;
}

// Filters along one axis: count lines of samples, each step apart from the
// next sample of its line, into outSize samples a line.
std::vector<float> filtered(const std::vector<float> &in, int width, int height, int channels, bool across,
                            const std::vector<Taps> &taps)
{
    const int outWidth = across ? int(taps.size()) : width;
    const int outHeight = across ? height : int(taps.size());
    std::vector<float> out(std::size_t(outWidth) * outHeight * channels, 0.0f);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const Taps &tap = taps[std::size_t(across ? x : y)];
            float *target = out.data() + (std::size_t(y) * outWidth + x) * channels;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const int at = tap.first + int(k);
                const float *source = in.data()
                    + (across ? std::size_t(y) * width + at : std::size_t(at) * width + x) * channels;
                for (int c = 0; c < channels; ++c)
                    target[c] += tap.weights[k] * source[c];
            }
        }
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
    const std::vector<float> light = lightOf(picture, channels);
    const std::vector<float> across = filtered(light, picture.width(), picture.height(), channels, true,
                                               tapsOf(picture.width(), target.width()));
    const std::vector<float> down = filtered(across, target.width(), picture.height(), channels, false,
                                             tapsOf(picture.height(), target.height()));
    return pictureOf(down, target, format, channels);
}
