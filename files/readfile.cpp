#include "files/readfile.h"

#include "files/descriptor.h"
#include "files/descriptorname.h"
#include "files/withinfolder.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileFault cannotRead(const QString &path, int error)
{
    return {FileFault::What::CannotRead, path, error, {}};
}

FileFault notRegular(const QString &path)
{
    return {FileFault::What::NotRegularFile, path, 0, {}};
}

FileFault tooLarge(const QString &path, qsizetype limit)
{
    return {FileFault::What::TooLarge, path, 0, {}, limit};
}

// How a folder where a regular file was wanted is told.
enum class Folder { NotRegular, IsADirectory };

FileFault notRegular(const QString &path, const struct stat &status, Folder folder)
{
    return S_ISDIR(status.st_mode) && folder == Folder::IsADirectory ? cannotRead(path, EISDIR) : notRegular(path);
}

// Opens a regular file for reading. Looked at before it is opened, so that
// opening a device has no effect on it, and again after, on the descriptor,
// since the name may have changed hands in between; non-blocking, so that a
// pipe put there meanwhile is never waited on.
Result<int> openRegularFile(const QString &path, Folder folder)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {
    };
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return notRegular(path, status, folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return cannotRead(path, errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notRegular(path, status, folder);
    }
    return fd;
}

// A descriptor of its own for the open descriptor that path names, read from
// where that one stands.
Result<int> openNamedDescriptor(const QString &path, int named)
{
    const int fd = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return cannotRead(path, errno);
    return fd;
}

// Reads onto bytes until the end of the file or until wanted bytes more came;
// 0 or the errno. The reads fill the room bytes has (all of a regular file
// that was reserved for, in one read). A descriptor handed over in
// non-blocking mode is waited on between reads. A signal that interrupts a
// read or a wait ends it with EINTR: the program catches only the signals
// that stop it, so that a pipe that sends nothing cannot hold a stop back.
int readOnto(int fd, QByteArray &bytes, qsizetype wanted)
{
    constexpr qsizetype chunk = qsizetype(1) << 16;
    while (wanted > 0) {
        const qsizetype at = bytes.size();
        const qsizetype room = bytes.capacity() - at;
        const qsizetype step = std::min(wanted, room > 0 ? room : chunk);
        bytes.resize(at + step);
        const ssize_t got = ::read(fd, bytes.data() + at, std::size_t(step));
        bytes.resize(at + std::max<ssize_t>(got, 0));
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, -1) < 0 && errno == EINTR)
                return EINTR;
            continue;
        }
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        wanted -= got;
    }
    return 0;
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

// Reads the whole open file at path, up to limit bytes.
Result<QByteArray> readAllOf(const QString &path, const Descriptor &file, qsizetype limit)
{
    QByteArray bytes;
    struct stat status {
    };
    if (::fstat(file.fd(), &status) == 0 && S_ISREG(status.st_mode)) {
        // Refused before its bytes take the memory.
        if (status.st_size > limit)
            return tooLarge(path, limit);
        bytes.reserve(qsizetype(status.st_size) + 1);
    }
    // One byte past the limit tells a file that holds more.
    if (const int error = readOnto(file.fd(), bytes, limit + 1))
        return cannotRead(path, error);
    if (bytes.size() > limit)
        return tooLarge(path, limit);
    return bytes;
}

}  // namespace

Result<QByteArray> readWholeFile(const QString &path, Readable readable, qsizetype limit)
{
    const std::optional<int> named = readable == Readable::FileOrNamedDescriptor ? descriptorNamed(path) : std::nullopt;
    const Result<int> opened = named ? openNamedDescriptor(path, *named) : openRegularFile(path, Folder::IsADirectory);
    if (!opened)
        return opened.fault();
    const Descriptor file(*opened);
    if (readable == Readable::RegularFileInItsFolder && !opensWithinItsFolder(path, file.fd()))
        return FileFault{FileFault::What::OutsideItsFolder, path, 0, {}};
    return readAllOf(path, file, limit);
}

Result<QByteArray> readFileLines(const QString &path, qsizetype maxLines, qsizetype limit)
{
    const Result<int> opened = openRegularFile(path, Folder::NotRegular);
    if (!opened)
        return opened.fault();
    const Descriptor file(*opened);
    if (maxLines < 0)
        return readAllOf(path, file, limit);
    constexpr qsizetype chunk = 4096;
    QByteArray bytes;
    LineEnds lineEnds(maxLines);
    while (!lineEnds.enough() && bytes.size() <= limit) {
        const qsizetype before = bytes.size();
        if (const int error = readOnto(file.fd(), bytes, std::min(chunk, limit + 1 - before)))
            return cannotRead(path, error);
        if (bytes.size() == before)
            break;
        lineEnds.search(bytes);
    }
    if (lineEnds.enough())
        bytes.truncate(lineEnds.length());
    if (bytes.size() > limit)
        return tooLarge(path, limit);
    return bytes;
}

Done openForReading(QFile &file)
{
    const QString path = file.fileName();
    const Result<int> opened = openRegularFile(path, Folder::NotRegular);
    if (!opened)
        return opened.fault();
    Descriptor descriptor(*opened);
    if (!file.open(descriptor.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return cannotRead(path, EBADF);
    descriptor.release();
    return {};
}
