#include "thumbnail/cmyktosrgb.h"

#include <lcms2.h>

namespace {

// Each Little CMS handle closed when it goes out of scope.
struct Profile {
    cmsHPROFILE handle;
    ~Profile()
    {
        if (handle)
            cmsCloseProfile(handle);
    }
};

struct Transform {
    cmsHTRANSFORM handle;
    ~Transform()
    {
        if (handle)
            cmsDeleteTransform(handle);
    }
};

} // namespace

CmykConversion cmykToSrgb(const unsigned char *samples, int width, int height, bool invertedCmyk,
                          const QByteArray &iccProfile)
{
    if (iccProfile.isEmpty())
        return {{}, QStringLiteral("it is a CMYK JPEG without a colour profile")};
    const Profile cmyk{cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size()))};
    if (!cmyk.handle || cmsGetColorSpace(cmyk.handle) != cmsSigCmykData)
        return {{}, QStringLiteral("its colour profile is not a CMYK profile that can be used")};
    const Profile srgb{cmsCreate_sRGBProfile()};
    const Transform transform{cmsCreateTransform(cmyk.handle, invertedCmyk ? TYPE_CMYK_8_REV : TYPE_CMYK_8,
                                                 srgb.handle, TYPE_RGB_8, INTENT_PERCEPTUAL,
                                                 cmsFLAGS_BLACKPOINTCOMPENSATION)};
    if (!transform.handle)
        return {{}, QStringLiteral("its CMYK colour profile cannot be turned into sRGB")};
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return {{}, QStringLiteral("there is not enough memory to draw it")};
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        cmsDoTransform(transform.handle, samples + stride * std::size_t(y), image.scanLine(y), cmsUInt32Number(width));
    return {image, {}};
}
