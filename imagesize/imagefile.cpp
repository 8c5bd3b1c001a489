#include "imagesize/imagefile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ImageFile::ImageFile(const std::string &path)
{
    m_descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_openError = errno;
        return;
    }
    // Checked on the descriptor, so that the file read is the file looked at:
    // a device or a pipe is no image file, and /dev/zero would never end.
    struct stat status {
    };
    const bool known = fstat(m_descriptor, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        m_openError = !known ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        close(m_descriptor);
        m_descriptor = -1;
    }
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
    // A regular file on a local disk gives all it has up to capacity in one
    // read; a network file system may give less, so reading goes on until the
    // buffer is full or the file ends.
    std::size_t filled = 0;
    while (filled < capacity) {
        const ssize_t got = read(m_descriptor, buffer + filled, capacity - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {0, std::error_code(errno, std::generic_category())};
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return {filled, {}};
}
