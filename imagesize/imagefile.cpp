#include "imagesize/imagefile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

ImageFile::ImageFile(const std::string &path)
{
    m_descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0)
        m_openError = errno;
}

ImageFile::~ImageFile()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

HeadRead ImageFile::readHead(unsigned char *buffer, std::size_t capacity)
{
    if (m_descriptor < 0)
        return {0, std::error_code(m_openError, std::generic_category())};
    // One read: a regular file gives all it has up to capacity at once, so a
    // shorter count is the end of the file.
    ssize_t got;
    do {
        got = read(m_descriptor, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return {0, std::error_code(errno, std::generic_category())};
    return {static_cast<std::size_t>(got), {}};
}
