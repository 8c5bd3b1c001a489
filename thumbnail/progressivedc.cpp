/*
 * Walks a progressive JPEG marker by marker and decodes only its DC coefficients into the caller's
 * planes, passing over the data of AC scans. Table, frame and restart segments fill the state that
 * the next scan header is checked against, and an accepted DC scan then writes or refines one
 * value a block. A scan hands back the marker that ended it, which drives the next step of the
 * loop. Whatever does not fit ends the reading with false, so the planes count only when the end
 * marker was reached with DC for each component.
 */
#include "thumbnail/progressivedc.h"

#include "thumbnail/dcframe.h"
#include "thumbnail/huffmantable.h"
#include "thumbnail/jpegtables.h"
#include "thumbnail/photobytes.h"
#include "thumbnail/scanbits.h"

#include <array>

namespace {

constexpr int kMarkerPrefix = 0xFF;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kProgressiveHuffmanFrame = 0xC2;
constexpr int kHuffmanTables = 0xC4;
constexpr int kQuantisationTables = 0xDB;
constexpr int kRestartInterval = 0xDD;
constexpr int kFirstRestart = 0xD0;
constexpr int kLastRestart = 0xD7;
constexpr int kTemporary = 0x01;
constexpr int kComment = 0xFE;
constexpr int kTables = 4;                // slots for Huffman and quantisation tables
constexpr int kMostBlocksInMcu = 10;      // ITU-T T.81, B.2.3
constexpr int kLargestDcDifference = 11;  // bits of an 8-bit picture's DC difference

// What the frame and the scans so far say of one component.
struct Component {
    int id = 0;
    int quantisationSlot = 0;
    int dcBits = -1;  // the point transform Al of its DC so far; -1 before its first DC scan
    int dcTable = 0;  // of the scan under way
    // The sum of the differences decoded so far, before the shift by Al. It goes back to 0 at each
    // DC scan and each restart.
    int prediction = 0;
};

struct Scan {
    // The same index finds a component in m_components and its plane in m_picture.planes. Only the
    // first count entries mean anything.
    std::array<int, 4> members{};  // indexes of the components, in scan order
    int count = 0;
    int spectralStart = 0;
    int spectralEnd = 0;
    int high = 0;  // Ah
    int low = 0;   // Al
};

// Sign-extends a DC difference of size bits, as T.81's EXTEND does.
int extended(int bits, int size)
{
    // With size 3, the bits 4 to 7 stand for themselves and 0 to 3 for -7 to -4: 2 gives 2 - 8 + 1
    // = -5. Size 0 would shift by -1, so the caller leaves it out.
    return bits < (1 << (size - 1)) ? bits - (1 << size) + 1 : bits;
}

class DcReader
{
public:
    DcReader(int descriptor, qint64 maxBytes, DcPlanes &planes)
        : m_bytes(descriptor)
        , m_maxBytes(maxBytes)
        , m_picture(planes)
    {
    }

    bool read();

private:
    int nextMarker();
    bool skipSegment();
    bool readFrame();
    bool readScanHeader(Scan &scan);
    bool acceptScan(const Scan &scan);
    int decodeDcScan(const Scan &scan);
    int skipEntropyData();
    bool decodeBlock(ScanBits &bits, const Scan &scan, Component &component, qint16 &dc);
    bool wholeDc() const;
    bool dcNearlyWhole() const;

    PhotoBytes m_bytes;
    const qint64 m_maxBytes;
    DcPlanes &m_picture;
    // In the frame's order, which must be that of m_picture.planes. Empty until a frame is read.
    std::vector<Component> m_components;
    JpegTables m_tables;
};

// The code of the marker that must come next: fill bytes 0xFF before it are
// passed; -1 when anything else comes or the file ends.
int DcReader::nextMarker()
{
    if (m_bytes.next() != kMarkerPrefix)
        return -1;
    int code = m_bytes.next();
    while (code == kMarkerPrefix)
        code = m_bytes.next();
    // A code of 0 is refused as well: 0xFF 0x00 is a stuffed data byte, not a marker.
    return code > 0 ? code : -1;
}

bool DcReader::skipSegment()
{
    // The length counts its own two bytes, so 2 is an empty segment. The -1 of a file cut short
    // fails the same test.
    const int length = m_bytes.next16();
    return length >= 2 && m_bytes.skip(length - 2);
}

bool DcReader::readFrame()
{
    std::vector<FrameComponent> frame;
    // A second frame is refused, since the planes and the progress of the components belong to the
    // first.
    if (!m_components.empty() || !readDcFrame(m_bytes, m_maxBytes, m_picture, frame))
        return false;
    for (const FrameComponent &component : frame)
        m_components.push_back({.id = component.id, .quantisationSlot = component.quantisationSlot});
    return true;
}

bool DcReader::readScanHeader(Scan &scan)
{
    const int length = m_bytes.next16();
    scan.count = m_bytes.next();
    // Two bytes of length, one of count, two for each component and three at the end: a scan of
    // three components has length 12.
    if (scan.count < 1 || scan.count > int(m_components.size()) || length != 6 + 2 * scan.count)
        return false;
    for (int k = 0; k < scan.count; ++k) {
        const int id = m_bytes.next();
        const int tables = m_bytes.next();
        int index = -1;
        for (std::size_t c = 0; c < m_components.size(); ++c) {
            if (m_components[c].id == id)
                index = int(c);
        }
        // The high four bits name the DC table, the low four the AC table, which is checked but
        // not kept.
        if (index < 0 || tables < 0 || (tables >> 4) >= kTables || (tables & 15) >= kTables)
            return false;
        for (int other = 0; other < k; ++other) {
            if (scan.members[std::size_t(other)] == index)
                return false;
        }
        scan.members[std::size_t(k)] = index;
        m_components[std::size_t(index)].dcTable = tables >> 4;
    }
    scan.spectralStart = m_bytes.next();
    scan.spectralEnd = m_bytes.next();
    const int approximation = m_bytes.next();
    // 0x21 gives high 2 and low 1, a scan that refines bit 1. A missing byte (-1) is caught by the
    // return below.
    scan.high = approximation >> 4;
    scan.low = approximation & 15;
    return approximation >= 0;
}

// Whether the scan follows the progression as a progressive decoder expects
// it (ITU-T T.81, G.1.1.1), as far as DC coefficients go, and can be read with
// the tables defined so far.
bool DcReader::acceptScan(const Scan &scan)
{
    // A refining scan adds exactly one bit, hence low = high - 1. The bound on low also keeps the
    // multiplication in decodeBlock within an int.
    if (scan.spectralStart < 0 || scan.spectralEnd < scan.spectralStart || scan.spectralEnd > 63 || scan.low > 13
        || (scan.high != 0 && scan.low != scan.high - 1))
        return false;
    if (scan.spectralStart != 0) {
        // An AC scan: one component. It comes after every component's DC
        // but its last bit, as libjpeg's own reading of the DC scans would
        // otherwise decode it and judge its data.
        return scan.count == 1 && dcNearlyWhole();
    }
    // A progressive scan that starts at coefficient 0 may hold nothing but DC.
    if (scan.spectralEnd != 0)
        return false;
    int blocks = 0;
    for (int k = 0; k < scan.count; ++k) {
        const int index = scan.members[std::size_t(k)];
        const Component &component = m_components[std::size_t(index)];
        const DcPlane &plane = m_picture.planes[std::size_t(index)];
        blocks += plane.horizontalSampling * plane.verticalSampling;
        // A refinement must go on where the component's last DC scan stopped: after one with low
        // 2, the next needs high 2 and low 1.
        if (scan.high != (component.dcBits < 0 ? 0 : component.dcBits) || (scan.high != 0 && component.dcBits < 0))
            return false;
        // Only a first scan has Huffman codes; a refinement is plain bits and needs no table.
        if (scan.high == 0 && !m_tables.dcTables[std::size_t(component.dcTable)].defined)
            return false;
        // A negative step marks a table not defined yet. It matters only at the first DC scan,
        // when read() copies the step into the plane.
        if (component.dcBits < 0 && m_tables.dcSteps[std::size_t(component.quantisationSlot)] < 0)
            return false;
    }
    // Sampling of 2x2, 1x1 and 1x1 makes 4 + 1 + 1 = 6 blocks. A scan of one component takes a
    // single block at a time whatever its sampling, so the limit does not apply.
    return scan.count == 1 || blocks <= kMostBlocksInMcu;
}

bool DcReader::decodeBlock(ScanBits &bits, const Scan &scan, Component &component, qint16 &dc)
{
    if (scan.high != 0) {
        // The bits below high are still 0, so setting one is enough, for negative values too:
        // after a scan with low 2, a set bit at low 1 turns 12 into 14 and -4 into -2.
        if (bits.take(1))
            dc = qint16(dc | (1 << scan.low));
        return true;
    }
    const int size = bits.decode(m_tables.dcTables[std::size_t(component.dcTable)]);
    if (size < 0 || size > kLargestDcDifference)
        return false;
    if (size > 0)
        component.prediction += extended(bits.take(size), size);
    // Cannot overflow before the check below: the last prediction fitted 16 bits, a difference
    // adds at most 2047 either way, and low is at most 13, so the product stays under 34816 *
    // 8192, about 285 million.
    const int value = component.prediction * (1 << scan.low);
    if (component.prediction < -32768 || component.prediction > 32767 || value < -32768 || value > 32767)
        return false;
    dc = qint16(value);
    return true;
}

// Decodes a DC scan into the planes; the marker that ends it, or -1 when the
// scan is not whole and plain.
int DcReader::decodeDcScan(const Scan &scan)
{
    ScanBits bits(m_bytes);
    const bool interleaved = scan.count > 1;
    const DcPlane &first = m_picture.planes[std::size_t(scan.members[0])];
    // A scan of one component covers just that component's own blocks, one a step. An interleaved
    // one covers whole MCUs, so the planes need room for the blocks that pad the right and bottom
    // edges.
    const qint64 mcusWide = interleaved ? mcuColumns(m_picture) : first.blocksWide;
    const qint64 mcusHigh = interleaved ? mcuRows(m_picture) : first.blocksHigh;
    int restartsToGo = m_tables.restartInterval;
    int nextRestart = 0;
    for (qint64 row = 0; row < mcusHigh; ++row) {
        for (qint64 column = 0; column < mcusWide; ++column) {
            // Tested before an MCU rather than after one, so that no restart marker is expected
            // behind the last MCU. With an interval of 0 the counter runs below zero unused.
            if (m_tables.restartInterval != 0 && restartsToGo == 0) {
                if (!bits.endInterval() || bits.marker() != kFirstRestart + nextRestart)
                    return -1;
                bits.restart();
                // Restart markers count from 0xD0 to 0xD7 and start over: after 7, (7 + 1) & 7 is
                // 0. One out of turn fails the scan.
                nextRestart = (nextRestart + 1) & 7;
                restartsToGo = m_tables.restartInterval;
                for (Component &component : m_components)
                    component.prediction = 0;
            }
            for (int k = 0; k < scan.count; ++k) {
                const int index = scan.members[std::size_t(k)];
                DcPlane &plane = m_picture.planes[std::size_t(index)];
                const int h = interleaved ? plane.horizontalSampling : 1;
                const int v = interleaved ? plane.verticalSampling : 1;
                for (int y = 0; y < v; ++y) {
                    qint16 *line = plane.dc.data() + std::size_t(row * v + y) * std::size_t(plane.stride);
                    for (int x = 0; x < h; ++x) {
                        if (!decodeBlock(bits, scan, m_components[std::size_t(index)], line[column * h + x]))
                            return -1;
                    }
                }
            }
            if (bits.overran())
                return -1;
            --restartsToGo;
        }
    }
    if (!bits.endInterval())
        return -1;
    // read() goes on from this marker, which is already consumed and must not be looked for again.
    return bits.marker();
}

// Walks past an AC scan's data to the marker that ends it; -1 when the file
// ends first.
int DcReader::skipEntropyData()
{
    for (;;) {
        if (!m_bytes.passNextFF())
            return -1;
        int code = m_bytes.next();
        while (code == kMarkerPrefix)
            code = m_bytes.next();
        if (code < 0)
            return -1;
        // A stuffed 0xFF 0x00 and the restart markers belong to the scan's data, so the walk goes
        // on past them; 0xFF 0xC4, say, ends it.
        if (code != 0 && (code < kFirstRestart || code > kLastRestart))
            return code;
    }
}

// One DC scan for each component is enough, even if its last refinements never came. Without a
// frame there is nothing to show, hence false.
bool DcReader::wholeDc() const
{
    for (const Component &component : m_components) {
        if (component.dcBits < 0)
            return false;
    }
    return !m_components.empty();
}

bool DcReader::dcNearlyWhole() const
{
    for (const Component &component : m_components) {
        // 0 means that the DC is complete, 1 that only its lowest bit is missing.
        if (component.dcBits < 0 || component.dcBits > 1)
            return false;
    }
    return true;
}

bool DcReader::read()
{
    if (m_bytes.next() != kMarkerPrefix || m_bytes.next() != kStartOfImage)
        return false;
    int marker = nextMarker();
    for (;;) {
        bool read = true;
        if (marker == kEndOfImage)
            return wholeDc();
        if (marker == kStartOfScan) {
            Scan scan;
            if (m_components.empty() || !readScanHeader(scan) || !acceptScan(scan))
                return false;
            if (scan.spectralStart != 0) {
                marker = skipEntropyData();
            } else {
                // Comes after acceptScan, which compares the scan with the old dcBits, and before
                // decodeDcScan, which counts on predictions of 0.
                for (int k = 0; k < scan.count; ++k) {
                    Component &component = m_components[std::size_t(scan.members[std::size_t(k)])];
                    DcPlane &plane = m_picture.planes[std::size_t(scan.members[std::size_t(k)])];
                    // The step is fixed at the component's first DC scan, so a quantisation table
                    // redefined later does not change it.
                    if (component.dcBits < 0)
                        plane.dcStep = m_tables.dcSteps[std::size_t(component.quantisationSlot)];
                    component.dcBits = scan.low;
                    component.prediction = 0;
                }
                marker = decodeDcScan(scan);
            }
            if (marker < 0)
                return false;
            // The scan has already found the next marker; falling through to nextMarker would lose
            // it.
            continue;
        }
        // Restart markers and 0x01 carry no length or data, so they match no reading branch here,
        // leave read true and are simply passed.
        if (marker == kProgressiveHuffmanFrame)
            read = readFrame();
        else if (marker == kHuffmanTables)
            read = readHuffmanTables(m_bytes, m_tables);
        else if (marker == kQuantisationTables)
            read = readQuantisationTables(m_bytes, m_tables);
        else if (marker == kRestartInterval)
            read = readRestartInterval(m_bytes, m_tables);
        else if ((marker >= 0xE0 && marker <= 0xEF) || marker == kComment)
            read = skipSegment();
        else if (!(marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart)))
            return false;  // another frame, arithmetic coding, a line count: not this reader's
        if (!read)
            return false;
        marker = nextMarker();
    }
}

}  // namespace

// On false the planes may be partly filled and must not be used.
bool readProgressiveDc(int descriptor, qint64 maxBytes, DcPlanes &planes)
{
    DcReader reader(descriptor, maxBytes, planes);
    return reader.read();
}
