/*
 * Serves a file's bytes in order from one chunk of fixed size, in which m_next and m_end bound
 * what is still unread. When that runs out, refill reads on from m_offset and resets both
 * pointers.
 */
#include "thumbnail/photobytes.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// Large enough that a search for the next marker costs few reads, small
// beside the pictures a decode holds.
constexpr std::size_t kChunkBytes = 128 << 10;

}  // namespace

PhotoBytes::PhotoBytes(int descriptor) : m_descriptor(descriptor), m_chunk(kChunkBytes)
{
    m_next = m_end = m_chunk.data();
}

int PhotoBytes::next16()
{
    const int high = next();
    const int low = next();
    // At the end of the file a missing high byte is followed by a missing low one, so testing low
    // covers both.
    return low < 0 ? -1 : high << 8 | low;
}

bool PhotoBytes::passNextFF()
{
    for (;;) {
        const void *found = std::memchr(m_next, 0xFF, std::size_t(m_end - m_next));
        if (found) {
            m_next = static_cast<const unsigned char *>(found) + 1;
            return true;
        }
        if (!refill())
            return false;
    }
}

bool PhotoBytes::skip(qint64 count)
{
    while (count > m_end - m_next) {
        // With a full chunk of 131072 unread bytes, skipping 200000 leaves 68928 for the next one.
        count -= m_end - m_next;
        if (!refill())
            return false;
    }
    m_next += count;
    return true;
}

bool PhotoBytes::refill()
{
    ssize_t got;
    do {
        got = ::pread(m_descriptor, m_chunk.data(), m_chunk.size(), off_t(m_offset));
    } while (got < 0 && errno == EINTR);
    m_next = m_chunk.data();
    m_end = m_next + (got > 0 ? got : 0);
    if (got <= 0)
        return false;
    m_offset += got;
    return true;
}
