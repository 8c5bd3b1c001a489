#include "files/readfile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open file that closes when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }
    // Hands the file over to whoever closes it next.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

FileFault cannotRead(const QString &path, int error)
{
    return {FileFault::What::CannotRead, path, error, {}};
}

FileFault notRegular(const QString &path)
{
    return {FileFault::What::NotRegularFile, path, 0, {}};
}

bool isRegular(int fd)
{
    struct stat status {
    };
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens a regular file for reading. Looked at before it is opened, so that
// opening a device has no effect on it, and again after, since the name may
// have changed hands in between; non-blocking, so that a pipe put there
// meanwhile gives no bytes instead of waiting.
Result<int> openRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {
    };
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return notRegular(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return cannotRead(path, errno);
    if (!isRegular(fd)) {
        ::close(fd);
        return notRegular(path);
    }
    return fd;
}

// Reads up to wanted bytes more (all there is when negative) onto bytes; 0 or
// the errno.
int readOnto(int fd, QByteArray &bytes, qsizetype wanted)
{
    constexpr qsizetype chunk = 4096;
    for (;;) {
        const qsizetype step = wanted < 0 ? chunk : std::min(chunk, wanted);
        if (step == 0)
            return 0;
        const qsizetype at = bytes.size();
        bytes.resize(at + step);
        const ssize_t got = ::read(fd, bytes.data() + at, std::size_t(step));
        bytes.resize(at + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (wanted >= 0)
            wanted -= got;
    }
}

// The length of the first `wanted` lines of bytes read chunk by chunk, each
// with its CR; every byte is searched once, however long a line is.
class LineEnds
{
public:
    explicit LineEnds(qsizetype wanted) : m_wanted(wanted) {}

    bool enough() const { return m_seen >= m_wanted; }
    qsizetype length() const { return m_searched; }

    void search(QByteArrayView bytes)
    {
        while (!enough()) {
            const qsizetype cr = bytes.indexOf('\r', m_searched);
            if (cr < 0) {
                m_searched = bytes.size();
                return;
            }
            ++m_seen;
            m_searched = cr + 1;
        }
    }

private:
    qsizetype m_wanted;
    qsizetype m_seen = 0;
    qsizetype m_searched = 0;
};

}  // namespace

Result<QByteArray> readWholeFile(const QString &path)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0)
        return cannotRead(path, errno);
    QByteArray bytes;
    struct stat status {
    };
    if (::fstat(file.fd(), &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(qsizetype(status.st_size) + 1);
    if (const int error = readOnto(file.fd(), bytes, -1))
        return cannotRead(path, error);
    return bytes;
}

Result<QByteArray> readFileLines(const QString &path, qsizetype maxLines)
{
    const Result<int> opened = openRegularFile(path);
    if (!opened)
        return opened.fault();
    const Descriptor file(*opened);
    QByteArray bytes;
    if (maxLines < 0) {
        if (const int error = readOnto(file.fd(), bytes, -1))
            return cannotRead(path, error);
        return bytes;
    }
    constexpr qsizetype chunk = 4096;
    LineEnds lineEnds(maxLines);
    while (!lineEnds.enough()) {
        const qsizetype before = bytes.size();
        if (const int error = readOnto(file.fd(), bytes, chunk))
            return cannotRead(path, error);
        if (bytes.size() == before)
            break;
        lineEnds.search(bytes);
    }
    if (lineEnds.enough())
        bytes.truncate(lineEnds.length());
    return bytes;
}

Done openForReading(QFile &file)
{
    const QString path = file.fileName();
    const Result<int> opened = openRegularFile(path);
    if (!opened)
        return opened.fault();
    Descriptor descriptor(*opened);
    if (!file.open(descriptor.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return cannotRead(path, EBADF);
    descriptor.release();
    return {};
}
