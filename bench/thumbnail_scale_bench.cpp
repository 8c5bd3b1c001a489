// The final scale of a thumbnail (finishThumbnail) on its own: milliseconds a
// picture on one thread, for the pictures it is handed most: a 6000x4000
// JPEG decoded at 1/8 (750x500), a 9600x7200 one at 1/8 (1200x900), a
// 4000x3000 PNG's box-reduced picture (800x600), and a 4000x3000 picture drawn
// at its own size (a BMP, a GIF, a lossy WebP with alpha), each in colour,
// with alpha and in grey, to 150 pixels on the long side. Each figure is the median of
// many runs on noise-bearing content.
//
//   thumbnail_scale_bench [runs]   (runs a picture, 200 unless given)
#include "thumbnail/thumbnailscale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLongSide = 150;

// Gradients under per-pixel grain, as a photo's detail.
QImage noisyPicture(QSize size, QImage::Format format)
{
    QImage picture(size, QImage::Format_ARGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(grain.bounded(64)) - 32;
            const auto channel = [&](int base) { return std::clamp(base + noise, 0, 255); };
            line[x] = qRgba(channel(x * 200 / size.width() + 20), channel(y * 200 / size.height() + 20), channel(128),
                            format == QImage::Format_ARGB32_Premultiplied ? channel(200) : 255);
        }
    }
    return picture.convertToFormat(format);
}

double medianMilliseconds(const QImage &picture, QSize target, int runs)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        const QImage thumbnail = finishThumbnail(picture, target);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (thumbnail.size() != target)
            return -1;
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const QList<QSize> sizes{{750, 500}, {1200, 900}, {800, 600}, {4000, 3000}};
    const QList<QPair<QImage::Format, const char *>> formats{{QImage::Format_RGB32, "colour"},
                                                             {QImage::Format_ARGB32_Premultiplied, "alpha"},
                                                             {QImage::Format_Grayscale8, "grey"}};
    std::printf("| picture | thumbnail | colour ms | alpha ms | grey ms |\n|---|---|---|---|---|\n");
    for (const QSize size : sizes) {
        const QSize target = thumbnailSize(size, kLongSide);
        std::printf("| %dx%d | %dx%d |", size.width(), size.height(), target.width(), target.height());
        for (const auto &[format, name] : formats)
            std::printf(" %.2f |", medianMilliseconds(noisyPicture(size, format), target, runs));
        std::printf("\n");
    }
    return 0;
}
