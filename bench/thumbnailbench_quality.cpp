/*
 * Scores thumbnails by how close they come to a reference computed from the full photo. For each
 * job meanStructuralSimilarity loads the thumbnail, gets a reference of the same size from
 * referenceThumbnail, and passes the pair to structuralSimilarity. A reference is taken from the
 * PNG cache when a usable one is there; otherwise lanczosInLinearLight makes it and it is stored.
 * Failures travel as null images and NaN, and such jobs are left out of the mean. The worker
 * threads share the running sum and count, which one mutex guards, and the cache folder.
 */
#include "thumbnailbench_quality.h"

#include "thumbnailbench_parallel.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace {

constexpr double kLobes = 3;  // Lanczos-3
constexpr double kPi = 3.14159265358979323846;
constexpr int kWindow = 11;
constexpr double kSigma = 1.5;

// The windowed sinc, sinc(x) * sinc(x / 3), multiplied out into one fraction. It is 1 at the
// centre, 0 at the other whole numbers, and cut to 0 from 3 outwards.
double lanczos(double x)
{
    x = std::abs(x);
    // At 0 the fraction below would be 0 / 0, so the limit is returned instead.
    if (x < 1e-9)
        return 1;
    if (x >= kLobes)
        return 0;
    const double px = kPi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The input samples and their weights that make one output sample.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// Works out, for each output sample, which inputs it covers and how much each counts. Reducing
// 3000 to 150 gives scale 20 and support 60; output 0 has its centre at 10, so its inputs run from
// 0 (cut off from -50) to 70. Both sizes must be above 0.
std::vector<Taps> lanczosTaps(int inSize, int outSize)
{
    const double scale = double(inSize) / outSize;
    const double stretch = std::max(1.0, scale);  // the filter widens as it reduces
    const double support = kLobes * stretch;
    std::vector<Taps> taps(static_cast<size_t>(outSize));
    for (int i = 0; i < outSize; ++i) {
        const double centre = (i + 0.5) * scale;
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(inSize - 1, int(std::ceil(centre + support)));
        double sum = 0;
        std::vector<double> weights;
        for (int j = first; j <= last; ++j) {
            weights.push_back(lanczos((j + 0.5 - centre) / stretch));
            sum += weights.back();
        }
        taps[size_t(i)].first = first;
        // Dividing by the sum makes the weights total 1, so a flat area keeps its brightness, even
        // at the borders where part of the filter is cut off.
        for (double weight : weights)
            taps[size_t(i)].weights.push_back(float(weight / sum));
    }
    return taps;
}

float linearOf(int value)
{
    const double v = value / 255.0;
    return float(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
}

// The filter has negative lobes, so a sum near a hard edge can fall below 0 or rise above 1. The
// clamp brings it back before the cast, which would otherwise wrap a bright overshoot round to a
// dark value.
unsigned char srgbOf(float linear)
{
    const double v = std::clamp(double(linear), 0.0, 1.0);
    const double encoded = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<unsigned char>(std::lround(encoded * 255));
}

// The whole photo reduced row by row across, then down: only the narrow rows
// are held in floating point.
QImage lanczosInLinearLight(const QImage &photo, QSize size)
{
    // Built once, on the first call; C++ makes this initialisation thread-safe, which matters
    // because several jobs can arrive here together. The table saves a pow for each colour value
    // of the photo.
    static const std::vector<float> toLinear = [] {
        std::vector<float> table(256);
        for (int v = 0; v < 256; ++v)
            table[size_t(v)] = linearOf(v);
        return table;
    }();
    const int outWidth = size.width();
    const std::vector<Taps> across = lanczosTaps(photo.width(), outWidth);
    const std::vector<Taps> down = lanczosTaps(photo.height(), size.height());
    // For a 4000 x 3000 photo and a width of 150 this is 3000 * 150 * 3 = 1,350,000 floats, where
    // the whole photo would take 36,000,000.
    std::vector<float> narrow(size_t(photo.height()) * outWidth * 3);
    std::vector<float> row(size_t(photo.width()) * 3);
    for (int y = 0; y < photo.height(); ++y) {
        // Rows are fetched one by one because QImage pads them to a multiple of four bytes. The
        // photo must be RGB888 already, as three bytes are read per pixel.
        const uchar *line = photo.constScanLine(y);
        for (int i = 0; i < photo.width() * 3; ++i)
            row[size_t(i)] = toLinear[line[i]];
        float *out = &narrow[size_t(y) * outWidth * 3];
        for (int x = 0; x < outWidth; ++x) {
            const Taps &taps = across[size_t(x)];
            float sum[3] = {0, 0, 0};
            for (size_t k = 0; k < taps.weights.size(); ++k) {
                const float *in = &row[size_t(taps.first + int(k)) * 3];
                for (int c = 0; c < 3; ++c)
                    sum[c] += taps.weights[k] * in[c];
            }
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = sum[c];
        }
    }
    QImage result(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        const Taps &taps = down[size_t(y)];
        uchar *line = result.scanLine(y);
        // i steps through single colour values, and the inputs lie outWidth * 3 floats apart, so
        // each channel is filtered only with itself.
        for (int i = 0; i < outWidth * 3; ++i) {
            float sum = 0;
            for (size_t k = 0; k < taps.weights.size(); ++k)
                sum += taps.weights[k] * narrow[size_t(taps.first + int(k)) * outWidth * 3 + size_t(i)];
            line[i] = srgbOf(sum);
        }
    }
    return result;
}

std::vector<double> lumaOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<double> luma(size_t(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            luma[size_t(y) * rgb.width() + x] = 0.299 * line[3 * x] + 0.587 * line[3 * x + 1] + 0.114 * line[3 * x + 2];
    }
    return luma;
}

// values filtered by the Gaussian window, over the positions where it fits.
std::vector<double> windowed(const std::vector<double> &values, int width, int height)
{
    static const std::vector<double> weights = [] {
        std::vector<double> w(kWindow);
        double sum = 0;
        for (int i = 0; i < kWindow; ++i) {
            const double d = i - kWindow / 2;
            w[size_t(i)] = std::exp(-d * d / (2 * kSigma * kSigma));
            sum += w[size_t(i)];
        }
        // The weights must total 1, because the variances in structuralSimilarity are differences
        // of these averages.
        for (double &v : w)
            v /= sum;
        return w;
    }();
    const int outWidth = width - kWindow + 1;
    const int outHeight = height - kWindow + 1;
    std::vector<double> across(size_t(outWidth) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            double sum = 0;
            for (int k = 0; k < kWindow; ++k)
                sum += weights[size_t(k)] * values[size_t(y) * width + x + k];
            across[size_t(y) * outWidth + x] = sum;
        }
    }
    std::vector<double> result(size_t(outWidth) * outHeight);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            double sum = 0;
            for (int k = 0; k < kWindow; ++k)
                sum += weights[size_t(k)] * across[size_t(y + k) * outWidth + x];
            result[size_t(y) * outWidth + x] = sum;
        }
    }
    return result;
}

// The photo's full name and the size make the key, so a.jpg at 150 x 100 becomes
// a.jpg.150x100.png, and a.jpg and a.png do not share an entry.
QString cachedReferencePath(const QString &photoPath, QSize size, const QString &cacheFolder)
{
    return QStringLiteral("%1/%2.%3x%4.png")
        .arg(cacheFolder, QFileInfo(photoPath).fileName())
        .arg(size.width())
        .arg(size.height());
}

}  // namespace

QImage referenceThumbnail(const QString &photoPath, QSize size, const QString &cacheFolder)
{
    const QString cached = cachedReferencePath(photoPath, size, cacheFolder);
    QImage reference(cached);
    // A cached file that does not load or has another size is passed over, and the reference is
    // made again.
    if (!reference.isNull() && reference.size() == size)
        return reference.convertToFormat(QImage::Format_RGB888);
    QImageReader reader(photoPath);
    // The limit is in megabytes; a picture that would decode to more is refused and arrives below
    // as a null image.
    reader.setAllocationLimit(1024);
    const QImage photo = reader.read().convertToFormat(QImage::Format_RGB888);
    if (photo.isNull())
        return {};
    reference = lanczosInLinearLight(photo, size);
    QDir().mkpath(cacheFolder);
    // Saved under a second name and then renamed, so that a half-written PNG never stands under
    // the cached name. The suffix stays .png because save picks the format from it. If saving or
    // renaming fails, the reference is still returned.
    const QString part = cached + QStringLiteral(".part.png");
    if (reference.save(part))
        QDir().rename(part, cached);
    return reference;
}

double structuralSimilarity(const QImage &a, const QImage &b)
{
    const int width = a.width();
    const int height = a.height();
    if (a.size() != b.size() || width < kWindow || height < kWindow)
        return std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> x = lumaOf(a);
    const std::vector<double> y = lumaOf(b);
    // The averages of the products give the variances and the covariance below, as the mean of the
    // square less the square of the mean.
    std::vector<double> xx(x.size()), yy(x.size()), xy(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        xx[i] = x[i] * x[i];
        yy[i] = y[i] * y[i];
        xy[i] = x[i] * y[i];
    }
    const std::vector<double> mx = windowed(x, width, height), my = windowed(y, width, height);
    const std::vector<double> mxx = windowed(xx, width, height), myy = windowed(yy, width, height);
    const std::vector<double> mxy = windowed(xy, width, height);
    // The two constants, 6.5025 and 58.5225, keep the divisor above 0 where both pictures are
    // black or flat. A flat 100 against a flat 110 gives 22006.5 / 22106.5, about 0.995.
    const double c1 = (0.01 * 255) * (0.01 * 255);
    const double c2 = (0.03 * 255) * (0.03 * 255);
    double sum = 0;
    for (size_t i = 0; i < mx.size(); ++i) {
        const double varX = mxx[i] - mx[i] * mx[i];
        const double varY = myy[i] - my[i] * my[i];
        const double cov = mxy[i] - mx[i] * my[i];
        sum += (2 * mx[i] * my[i] + c1) * (2 * cov + c2) / ((mx[i] * mx[i] + my[i] * my[i] + c1) * (varX + varY + c2));
    }
    return sum / double(mx.size());
}

double meanStructuralSimilarity(const QList<QualityJob> &jobs, const QString &cacheFolder, int threads)
{
    std::mutex lock;
    double sum = 0;
    int counted = 0;
    forEachIndex(int(jobs.size()), threads, [&](int i) {
        const QImage thumbnail(jobs.at(i).thumbnailPath);
        if (thumbnail.isNull())
            return;
        const QImage reference = referenceThumbnail(jobs.at(i).photoPath, thumbnail.size(), cacheFolder);
        const double similarity = structuralSimilarity(thumbnail, reference);
        // This also catches a photo that could not be read: its null reference has no size in
        // common with the thumbnail.
        if (std::isnan(similarity))
            return;
        // Held for the addition only, so decoding and comparing run side by side.
        const std::lock_guard<std::mutex> hold(lock);
        sum += similarity;
        ++counted;
    });
    return counted > 0 ? sum / counted : std::numeric_limits<double>::quiet_NaN();
}
