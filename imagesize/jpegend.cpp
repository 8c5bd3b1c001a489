#include "imagesize/jpeg.h"

#include <array>
#include <cstring>

namespace {

// The held bytes first, then the file in large reads.
class ByteSource
{
public:
    ByteSource(const unsigned char *held, std::size_t count, std::FILE *file)
        : m_next(held)
        , m_end(held + count)
        , m_file(file)
    {
    }

    // The next byte, or -1 at the end of the file.
    int next()
    {
        if (m_next == m_end && !refill())
            return -1;
        return *m_next++;
    }

    // Moves past the next 0xFF byte; false when there is none.
    bool passNextFF()
    {
        for (;;) {
            const void *found = std::memchr(m_next, kMarkerPrefix, std::size_t(m_end - m_next));
            if (found) {
                m_next = static_cast<const unsigned char *>(found) + 1;
                return true;
            }
            if (!refill())
                return false;
        }
    }

    bool skip(std::size_t count)
    {
        while (count > std::size_t(m_end - m_next)) {
            count -= std::size_t(m_end - m_next);
            if (!refill())
                return false;
        }
        m_next += count;
        return true;
    }

private:
    bool refill()
    {
        const std::size_t got = std::fread(m_chunk.data(), 1, m_chunk.size(), m_file);
        m_next = m_chunk.data();
        m_end = m_next + got;
        return got > 0;
    }

    const unsigned char *m_next;
    const unsigned char *m_end;
    std::FILE *m_file;
    std::array<unsigned char, 1 << 16> m_chunk;
};

// Past a marker's segment: its two length bytes count themselves.
bool skipSegment(ByteSource &source)
{
    const int high = source.next();
    const int low = source.next();
    if (low < 0)
        return false;
    const int length = high << 8 | low;
    return length >= 2 && source.skip(std::size_t(length - 2));
}

}  // namespace

bool reachesEndOfImage(const unsigned char *held, std::size_t heldCount, std::FILE *rest, int pendingMarker)
{
    ByteSource source(held, heldCount, rest);
    if (pendingMarker == kEndOfImage)
        return true;
    if (pendingMarker != 0 && !standsAlone(pendingMarker) && !skipSegment(source))
        return false;
    for (;;) {
        if (!source.passNextFF())
            return false;
        int code = source.next();
        while (code == kMarkerPrefix)  // fill bytes before a marker
            code = source.next();
        if (code < 0)
            return false;
        if (code == kEndOfImage)
            return true;
        if (!standsAlone(code) && !skipSegment(source))
            return false;
    }
}
