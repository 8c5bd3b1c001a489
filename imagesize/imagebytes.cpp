#include "imagesize/imagebytes.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include <sys/types.h>
#include <unistd.h>

ImageBytes::ImageBytes(const unsigned char *data, std::size_t size) : m_held(data), m_heldSize(size)
{
}

ImageBytes::ImageBytes(const unsigned char *data, std::size_t size, int descriptor)
    : m_held(data)
    , m_heldSize(size)
    , m_descriptor(descriptor)
{
}

int ImageBytes::byteAt(std::uint64_t pos)
{
    if (pos < m_heldSize)
        return m_held[pos];
    if (m_descriptor < 0)
        return -1;
    if (pos >= m_windowStart && pos - m_windowStart < m_windowSize)
        return m_window[pos - m_windowStart];
    return readWindowAt(pos);
}

std::size_t ImageBytes::copyOut(std::uint64_t pos, unsigned char *out, std::size_t count)
{
    std::size_t copied = 0;
    if (pos < m_heldSize) {
        copied = std::min(count, static_cast<std::size_t>(m_heldSize - pos));
        std::copy_n(m_held + pos, copied, out);
    }
    if (m_descriptor < 0)
        return copied;
    const std::uint64_t offsetLimit = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    while (copied < count) {
        const std::uint64_t at = pos + copied;
        if (at >= m_endSeen || at > offsetLimit)
            break;
        const ssize_t got = pread(m_descriptor, out + copied, count - copied, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            m_endSeen = at;
            break;
        }
        copied += static_cast<std::size_t>(got);
    }
    return copied;
}

int ImageBytes::readWindowAt(std::uint64_t pos)
{
    if (pos >= m_endSeen || pos > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return -1;
    ssize_t got;
    do {
        got = pread(m_descriptor, m_window, sizeof m_window, static_cast<off_t>(pos));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        // End of file or a failing read: this position and all after it end
        // the file for the rest of the call.
        m_endSeen = pos;
        m_windowSize = 0;
        return -1;
    }
    m_windowStart = pos;
    m_windowSize = static_cast<std::size_t>(got);
    return m_window[0];
}
