/*
 * Builds a small picture from DC coefficients alone, one pixel per 8 x 8 block of the photo.
 * pictureOfDc hands each plane to upsampled, which gets its pixel values from samplesOf and, if
 * the plane is coarser than the output, interpolates them with the positions and weights that
 * tapsOf works out for each axis. All channels then have the same size, so the final loop can read
 * them at one index and either pack them as RGB or convert them through YccTables.
 */
#include "thumbnail/dcpicture.h"

#include "thumbnail/progressivedc.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// libjpeg's fixed-point YCbCr to RGB, 16 fractional bits (jdcolor.c), so
// that these pixels match its own.
struct YccTables {
    std::array<int, 256> crToRed{};
    std::array<int, 256> cbToBlue{};
    std::array<int, 256> crToGreen{};
    std::array<int, 256> cbToGreen{};

    // Red and blue offsets are finished integers, Cr 255 giving (91881 * 127 + 32768) >> 16 = 178.
    // Green depends on both chroma values, so its two tables keep the 16 fractional bits and are
    // shifted only after being added; the rounding half sits in cbToGreen alone so that it counts
    // once.
    YccTables()
    {
        constexpr int kScaleBits = 16;
        constexpr int kHalf = 1 << (kScaleBits - 1);
        const auto fixed = [](double value) { return int(value * (1 << kScaleBits) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crToRed[std::size_t(i)] = (fixed(1.40200) * x + kHalf) >> kScaleBits;
            cbToBlue[std::size_t(i)] = (fixed(1.77200) * x + kHalf) >> kScaleBits;
            crToGreen[std::size_t(i)] = -fixed(0.71414) * x;
            cbToGreen[std::size_t(i)] = -fixed(0.34414) * x + kHalf;
        }
    }
};

unsigned char clamped(qint64 value)
{
    return static_cast<unsigned char>(std::clamp<qint64>(value, 0, 255));
}

// A plane's samples at its own size: DC times its step, an eighth of that
// rounded (DC is eight times the block's mean), plus the level shift.
std::vector<unsigned char> samplesOf(const DcPlane &plane)
{
    // The rows come out packed, without the blocks that stride holds beyond blocksWide.
    std::vector<unsigned char> samples(std::size_t(plane.blocksWide) * std::size_t(plane.blocksHigh));
    for (int y = 0; y < plane.blocksHigh; ++y) {
        const qint16 *dc = plane.dc.data() + std::size_t(y) * std::size_t(plane.stride);
        unsigned char *out = samples.data() + std::size_t(y) * std::size_t(plane.blocksWide);
        // A DC of 20 with step 16 gives (320 + 4) >> 3 = 40, and 128 more makes 168.
        for (int x = 0; x < plane.blocksWide; ++x)
            out[x] = clamped(((qint64(dc[x]) * plane.dcStep + 4) >> 3) + 128);
    }
    return samples;
}

// Where each output position falls between two samples of a plane upsampled
// factor times: the two samples (clamped to the plane) and the weight of the
// second, in 1/(2 * factor).
struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<int> weight;
};

Taps tapsOf(int outputs, int factor, int samples)
{
    Taps taps;
    taps.first.resize(std::size_t(outputs));
    taps.second.resize(std::size_t(outputs));
    taps.weight.resize(std::size_t(outputs));
    const int span = 2 * factor;
    for (int i = 0; i < outputs; ++i) {
        // The output centre, i + 1/2, lies at (2i + 1 - factor) / span samples.
        const int position = 2 * i + 1 - factor;
        // Integer division truncates towards zero, so negative positions need their own form to
        // round down; that keeps the weight within 0 to span - 1. With factor 2, output 0 has
        // position -1, below -1 and weight 3, both taps clamped to sample 0; output 1 has position
        // 1, below 0 and weight 1, three parts sample 0 to one part sample 1.
        const int below = position >= 0 ? position / span : -((-position + span - 1) / span);
        taps.first[std::size_t(i)] = std::clamp(below, 0, samples - 1);
        taps.second[std::size_t(i)] = std::clamp(below + 1, 0, samples - 1);
        taps.weight[std::size_t(i)] = position - below * span;
    }
    return taps;
}

// A plane brought to width x height on the largest plane's grid.
std::vector<unsigned char> upsampled(const DcPlane &plane, int width, int height, int factorX, int factorY)
{
    std::vector<unsigned char> own = samplesOf(plane);
    if (factorX == 1 && factorY == 1 && plane.blocksWide == width && plane.blocksHigh == height)
        return own;
    const Taps across = tapsOf(width, factorX, plane.blocksWide);
    const Taps down = tapsOf(height, factorY, plane.blocksHigh);
    const int spanX = 2 * factorX;
    const int spanY = 2 * factorY;
    const int divisor = spanX * spanY;
    std::vector<unsigned char> out(std::size_t(width) * std::size_t(height));
    // Holds one output row after the vertical blend, still at the plane's own width and scaled by
    // spanY.
    std::vector<int> blended(std::size_t(plane.blocksWide));
    for (int y = 0; y < height; ++y) {
        const unsigned char *upper = own.data()
            + std::size_t(down.first[std::size_t(y)]) * std::size_t(plane.blocksWide);
        const unsigned char *lower = own.data()
            + std::size_t(down.second[std::size_t(y)]) * std::size_t(plane.blocksWide);
        const int weight = down.weight[std::size_t(y)];
        for (int x = 0; x < plane.blocksWide; ++x)
            blended[std::size_t(x)] = upper[x] * (spanY - weight) + lower[x] * weight;
        unsigned char *line = out.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const int w = across.weight[std::size_t(x)];
            const int sum = blended[std::size_t(across.first[std::size_t(x)])] * (spanX - w)
                + blended[std::size_t(across.second[std::size_t(x)])] * w;
            // Both blends are divided out together, so rounding happens once. With factors up to 4
            // the sum is at most 255 * 64, far inside an int.
            line[x] = static_cast<unsigned char>((sum + divisor / 2) / divisor);
        }
    }
    return out;
}

}  // namespace

QImage pictureOfDc(const DcPlanes &planes, bool ycc)
{
    const int width = int((qint64(planes.width) + 7) / 8);
    const int height = int((qint64(planes.height) + 7) / 8);
    const bool grey = planes.planes.size() == 1;
    QImage picture(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    std::vector<std::vector<unsigned char>> channels;
    for (const DcPlane &plane : planes.planes) {
        // The divisions are exact only for whole-number sampling ratios, which readDcFrame
        // enforces.
        channels.push_back(upsampled(plane, width, height, planes.maxHorizontalSampling / plane.horizontalSampling,
                                     planes.maxVerticalSampling / plane.verticalSampling));
    }
    if (grey) {
        for (int y = 0; y < height; ++y)
            std::copy_n(channels[0].data() + std::size_t(y) * std::size_t(width), width, picture.scanLine(y));
        return picture;
    }
    // Built on the first colour picture and shared by later calls.
    static const YccTables tables;
    for (int y = 0; y < height; ++y) {
        const std::size_t start = std::size_t(y) * std::size_t(width);
        const unsigned char *first = channels[0].data() + start;
        const unsigned char *second = channels[1].data() + start;
        const unsigned char *third = channels[2].data() + start;
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!ycc) {
                line[x] = qRgb(first[x], second[x], third[x]);
                continue;
            }
            const int luma = first[x];
            const int cb = second[x];
            const int cr = third[x];
            // Cb and Cr of 128 add nothing, which leaves a grey of the luma value; strong chroma
            // can push a sum outside 0 to 255, hence the clamping.
            line[x] = qRgb(
                clamped(luma + tables.crToRed[std::size_t(cr)]),
                clamped(luma + ((tables.cbToGreen[std::size_t(cb)] + tables.crToGreen[std::size_t(cr)]) >> 16)),
                clamped(luma + tables.cbToBlue[std::size_t(cb)]));
        }
    }
    return picture;
}
