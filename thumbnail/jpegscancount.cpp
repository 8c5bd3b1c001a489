#include "thumbnail/jpegscancount.h"

#include "imagesize/jpeg.h"
#include "thumbnail/photobytes.h"

namespace {

// Past a marker's segment: its two length bytes count themselves.
bool skipSegment(PhotoBytes &bytes)
{
    const int length = bytes.next16();
    return length >= 2 && bytes.skip(length - 2);
}

}  // namespace

JpegScans countJpegScans(int descriptor, int mostScans)
{
    JpegScans scans;
    PhotoBytes bytes(descriptor);
    if (bytes.next() != kMarkerPrefix || bytes.next() != kStartOfImage)
        return scans;
    for (;;) {
        // Bytes between segments and within a scan's data are passed over to
        // the next 0xFF, as a decoder passes them.
        if (!bytes.passNextFF())
            return scans;
        int code = bytes.next();
        while (code == kMarkerPrefix)  // fill bytes before a marker
            code = bytes.next();
        if (code < 0)
            return scans;
        if (code == kEndOfImage) {
            scans.reachesEnd = true;
            return scans;
        }
        if (code == kStartOfScan && ++scans.count > mostScans)
            return scans;
        if (!standsAlone(code) && !skipSegment(bytes))
            return scans;
    }
}
