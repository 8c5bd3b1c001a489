/*
 * Sharpens by comparing each channel value with a weighted sum of its 3 x 3 neighbourhood and
 * adding half the difference. The arithmetic stays in integers, with the blur kept at sixteen
 * times its value until the last division. sharpened picks the grey or the colour path by format,
 * and both write to a new image.
 */
#include "thumbnail/sharpen.h"

#include <QColor>
#include <algorithm>

namespace {

// The 3 x 3 binomial weights, 16 in all, around (x, y), the edges repeated.
template<typename Channel>
int blurredSixteenfold(const Channel &channel, int x, int y, int width, int height)
{
    static constexpr int weights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        // Clamping keeps the weights adding up to 16 at the borders, even in a picture one pixel
        // wide, so flat areas come out unchanged.
        const int row = std::clamp(y + dy, 0, height - 1);
        for (int dx = -1; dx <= 1; ++dx)
            sum += weights[dy + 1][dx + 1] * channel(std::clamp(x + dx, 0, width - 1), row);
    }
    return sum;
}

// p + (p - blurred) / 2, in sixteenths.
int unsharp(int value, int blurred16, int ceiling)
{
    // A value of 100 with a blurred sum of 1440 (an average of 90) gives 100 + 160 / 32 = 105.
    // Division truncates towards zero, so differences below two levels change nothing.
    return std::clamp(value + (16 * value - blurred16) / 32, 0, ceiling);
}

QImage sharpenedGrey(const QImage &image)
{
    // Written apart from the source, because later pixels still need their neighbours' unsharpened
    // values.
    QImage out(image.size(), image.format());
    const auto grey = [&image](int x, int y) { return int(image.constScanLine(y)[x]); };
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = uchar(unsharp(grey(x, y), blurredSixteenfold(grey, x, y, image.width(), image.height()), 255));
    }
    return out;
}

QImage sharpenedColour(const QImage &image)
{
    QImage out(image.size(), image.format());
    const auto pixel = [&image](int x, int y) { return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]; };
    const auto red = [&pixel](int x, int y) { return qRed(pixel(x, y)); };
    const auto green = [&pixel](int x, int y) { return qGreen(pixel(x, y)); };
    const auto blue = [&pixel](int x, int y) { return qBlue(pixel(x, y)); };
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = pixel(x, y);
            // Premultiplied colours never exceed their alpha.
            const int ceiling = qAlpha(p);
            line[x] = qRgba(unsharp(qRed(p), blurredSixteenfold(red, x, y, w, h), ceiling),
                            unsharp(qGreen(p), blurredSixteenfold(green, x, y, w, h), ceiling),
                            unsharp(qBlue(p), blurredSixteenfold(blue, x, y, w, h), ceiling), ceiling);
        }
    }
    return out;
}

}  // namespace

QImage sharpened(const QImage &image)
{
    if (image.isNull())
        return image;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return sharpenedGrey(image);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return sharpenedColour(image);
    default:
        return image;
    }
}
