/*
 * Turns eight-bit sRGB samples into linear light and back by lookup, so that the curve's powers
 * are computed once per table entry and not per pixel. The first call of an accessor builds its
 * table in a function-local static, which C++ initialises once even when threads race for it. The
 * pointers lead into that static storage, so callers must not free them.
 */
#include "thumbnail/linearlight.h"

#include <array>
#include <cmath>

namespace {

double lightOf(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encodedOf(double light)
{
    return light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
}

const std::array<quint16, 256> &lightTable()
{
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> light{};
        // Sample 1 gives 1 / 255 / 12.92 * 65535 = 19.89, stored as 20, which encodedTable turns
        // back into 1.
        for (int k = 0; k < 256; ++k)
            light[std::size_t(k)] = quint16(std::lround(lightOf(k / 255.0) * 65535));
        return light;
    }();
    return table;
}

const std::array<float, 256> &fractionTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> light{};
        for (int k = 0; k < 256; ++k)
            light[std::size_t(k)] = float(lightOf(k / 255.0));
        return light;
    }();
    return table;
}

const std::array<uchar, 65536> &encodedTable()
{
    static const std::array<uchar, 65536> table = [] {
        std::array<uchar, 65536> encoded{};
        for (int k = 0; k < 65536; ++k)
            encoded[std::size_t(k)] = uchar(std::lround(encodedOf(k / 65535.0) * 255));
        return encoded;
    }();
    return table;
}

}  // namespace

const quint16 *lightOfEncoded()
{
    return lightTable().data();
}

const float *lightFractionOfEncoded()
{
    return fractionTable().data();
}

const uchar *encodedOfLight()
{
    return encodedTable().data();
}
