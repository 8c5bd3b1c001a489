#pragma once

#include "thumbnail/progressivedc.h"

#include <vector>

class PhotoBytes;

// What a progressive frame says of a component besides its sampling.
struct FrameComponent {
    int id = 0;
    int quantisationSlot = 0;
};

// Reads a progressive frame's segment (SOF2's) from its length bytes on, the
// marker read already: the photo's size and each component's sampling into
// planes, their planes allocated and zeroed, and the components' ids and
// quantisation slots. False for what the DC reader does not take: other than
// 8-bit samples, other than one or three components, sampling factors past 4
// or of no whole ratio to the largest, an id twice, a segment cut short, or
// planes that would hold more than maxBytes.
bool readDcFrame(PhotoBytes &bytes, qint64 maxBytes, DcPlanes &planes, std::vector<FrameComponent> &components);

// The MCUs of an interleaved scan across and down the picture.
inline qint64 mcuColumns(const DcPlanes &planes)
{
    return (qint64(planes.width) + 8 * planes.maxHorizontalSampling - 1) / (8 * planes.maxHorizontalSampling);
}
inline qint64 mcuRows(const DcPlanes &planes)
{
    return (qint64(planes.height) + 8 * planes.maxVerticalSampling - 1) / (8 * planes.maxVerticalSampling);
}
