/*
 * Converts CMYK pixels to sRGB with Little CMS: it opens the embedded profile, checks that it
 * describes CMYK, builds one transform to a built-in sRGB profile and runs it row by row. Each
 * failing step returns a fault with its own cause. The handle wrappers release whatever was opened
 * by then, on every return.
 */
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

ThumbnailFault unusable(ThumbnailFault::Cause cause)
{
    return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, {}, cause);
}

}  // namespace

Result<QImage> cmykToSrgb(const unsigned char *samples, int width, int height, bool invertedCmyk,
                          const QByteArray &iccProfile)
{
    if (iccProfile.isEmpty())
        return unusable(ThumbnailFault::Cause::CmykWithoutProfile);
    const Profile cmyk{cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size()))};
    if (!cmyk.handle || cmsGetColorSpace(cmyk.handle) != cmsSigCmykData)
        return unusable(ThumbnailFault::Cause::ProfileNotCmyk);
    const Profile srgb{cmsCreate_sRGBProfile()};
    // Declared after both profiles, so it is destroyed before them.
    const Transform transform{cmsCreateTransform(cmyk.handle, invertedCmyk ? TYPE_CMYK_8_REV : TYPE_CMYK_8, srgb.handle,
                                                 TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION)};
    if (!transform.handle)
        return unusable(ThumbnailFault::Cause::ProfileNotConvertible);
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return unusable(ThumbnailFault::Cause::NotEnoughMemory);
    const std::size_t stride = std::size_t(width) * 4;
    // Goes row by row because QImage pads its lines to 32 bits while the samples are packed: a
    // 5-pixel RGB line has 15 bytes but occupies 16.
    for (int y = 0; y < height; ++y)
        cmsDoTransform(transform.handle, samples + stride * std::size_t(y), image.scanLine(y), cmsUInt32Number(width));
    return image;
}
