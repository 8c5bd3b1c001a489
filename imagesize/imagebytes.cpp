/*
 * Looks up each byte in the held bytes first, then in a 64-byte window, and only then calls pread,
 * which refills the window.
 */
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
    // The start is compared first because the unsigned subtraction would wrap for a smaller pos;
    // an empty window matches nothing.
    if (pos >= m_windowStart && pos - m_windowStart < m_windowSize)
        return m_window[pos - m_windowStart];
    return readWindowAt(pos);
}

int ImageBytes::readWindowAt(std::uint64_t pos)
{
    // The off_t bound keeps the cast below from turning a huge pos negative.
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
    // The window starts at pos itself: a full read at 65,536 serves up to 65,599, but stepping
    // back to 65,535 would need another read.
    m_windowStart = pos;
    m_windowSize = static_cast<std::size_t>(got);
    return m_window[0];
}
