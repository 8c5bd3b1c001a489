#include "files/unnamedfile.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool unnamedFilesCanBeLinked()
{
    static const bool linkable = ::access("/proc/self/fd", F_OK) == 0;
    return linkable;
}

int openUnnamedFile(const QByteArray &directory)
{
    return ::open(directory.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

int linkUnnamedFile(int fd, const QByteArray &target)
{
    // AT_EMPTY_PATH links the descriptor itself, without the walk through
    // /proc that costs a run of new pages in memory a tenth of its time. The
    // system lets a privileged process do so, and since Linux 6.10 any process
    // that opened the file; one that is refused (ENOENT) goes through /proc
    // from then on.
    static std::atomic<bool> emptyPathRefused{false};
    if (!emptyPathRefused.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", AT_FDCWD, target.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT)
            return errno;
        emptyPathRefused.store(true, std::memory_order_relaxed);
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}
