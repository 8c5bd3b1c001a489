/*
 * Repeats write until the whole view is taken, since one call may accept only part; an empty view
 * returns 0 without a call.
 */
#include "files/writefile.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

int writeAllBytes(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // A descriptor handed over in non-blocking mode: wait until it takes more.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd writable{fd, POLLOUT, 0};
                ::poll(&writable, 1, -1);
                continue;
            }
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        // If 4 of 10 bytes were taken, the next call starts at offset 4 with 6 left.
        data += written;
        left -= written;
    }
    return 0;
}
