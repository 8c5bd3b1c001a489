/*
 * Parses the header of a progressive JPEG frame and prepares the planes its DC coefficients will
 * go into. A first pass over the components reads ids, quantisation slots and sampling factors and
 * finds the largest factors. A second pass can then size each plane against them, and storage is
 * allocated only once the total is known to fit maxBytes. On false, planes and components may be
 * left partly filled.
 */
#include "thumbnail/dcframe.h"

#include "thumbnail/photobytes.h"

#include <algorithm>

namespace {

constexpr int kQuantisationSlots = 4;

}  // namespace

bool readDcFrame(PhotoBytes &bytes, qint64 maxBytes, DcPlanes &planes, std::vector<FrameComponent> &components)
{
    const int length = bytes.next16();
    const int precision = bytes.next();
    const int height = bytes.next16();
    const int width = bytes.next16();
    const int count = bytes.next();
    // The segment length counts its own two bytes: 8 fixed bytes plus 3 per component, so 17 for
    // three.
    if (precision != 8 || height < 1 || width < 1 || (count != 1 && count != 3) || length != 8 + 3 * count)
        return false;
    planes.width = width;
    planes.height = height;
    planes.planes.assign(std::size_t(count), {});
    components.assign(std::size_t(count), {});
    for (int c = 0; c < count; ++c) {
        FrameComponent &component = components[std::size_t(c)];
        DcPlane &plane = planes.planes[std::size_t(c)];
        component.id = bytes.next();
        const int sampling = bytes.next();
        component.quantisationSlot = bytes.next();
        // The high four bits are horizontal, the low four vertical: 0x21 gives 2 and 1.
        plane.horizontalSampling = sampling >> 4;
        plane.verticalSampling = sampling & 15;
        if (component.quantisationSlot < 0 || component.quantisationSlot >= kQuantisationSlots
            || plane.horizontalSampling < 1 || plane.horizontalSampling > 4 || plane.verticalSampling < 1
            || plane.verticalSampling > 4)
            return false;
        for (int other = 0; other < c; ++other) {
            if (components[std::size_t(other)].id == component.id)
                return false;
        }
        planes.maxHorizontalSampling = std::max(planes.maxHorizontalSampling, plane.horizontalSampling);
        planes.maxVerticalSampling = std::max(planes.maxVerticalSampling, plane.verticalSampling);
    }
    const int maxH = planes.maxHorizontalSampling;
    const int maxV = planes.maxVerticalSampling;
    const qint64 mcusWide = mcuColumns(planes);
    const qint64 mcusHigh = mcuRows(planes);
    qint64 held = 0;
    for (DcPlane &plane : planes.planes) {
        // Only whole-number ratios of the largest sampling are upsampled.
        if (maxH % plane.horizontalSampling != 0 || maxV % plane.verticalSampling != 0)
            return false;
        const qint64 samplesWide = (qint64(width) * plane.horizontalSampling + maxH - 1) / maxH;
        const qint64 samplesHigh = (qint64(height) * plane.verticalSampling + maxV - 1) / maxV;
        plane.blocksWide = int((samplesWide + 7) / 8);
        plane.blocksHigh = int((samplesHigh + 7) / 8);
        // Blocks are stored out to whole MCUs: a photo 1000 wide with maxH 2 has 63 MCUs across,
        // so a plane with factor 2 shows 125 blocks but has a stride of 126.
        plane.stride = int(mcusWide * plane.horizontalSampling);
        held += qint64(plane.stride) * mcusHigh * plane.verticalSampling * qint64(sizeof(qint16));
    }
    // Checked before the planes are allocated, so an oversized frame costs no memory for them.
    if (held > maxBytes)
        return false;
    for (DcPlane &plane : planes.planes)
        plane.dc.assign(std::size_t(plane.stride) * std::size_t(mcusHigh * plane.verticalSampling), 0);
    return true;
}
