#include "files/pendingfile.h"

#include "files/temporaryname.h"
#include "files/unnamedfile.h"
#include "files/writefile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether the file at target, whose size is that of bytes, holds exactly them.
// A file up to the size of the buffer takes one read; one that cannot be read
// is taken as different, so that it is replaced as it would have been.
bool holdsExactly(const QByteArray &target, QByteArrayView bytes)
{
    // Non-blocking, so that a pipe put under the name since it was looked up
    // gives no bytes instead of waiting for a writer.
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    char buffer[16384];
    qsizetype compared = 0;
    bool same = true;
    for (;;) {
        // One byte more than is left shows a file that has grown since.
        const std::size_t wanted = std::size_t(std::min<qsizetype>(sizeof buffer, bytes.size() - compared + 1));
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            same = got == 0 && compared == bytes.size();
            break;
        }
        if (got > bytes.size() - compared || std::memcmp(buffer, bytes.data() + compared, std::size_t(got)) != 0) {
            same = false;
            break;
        }
        compared += got;
        // A regular file gives less than asked for only at its end.
        if (compared == bytes.size() && std::size_t(got) < wanted)
            break;
    }
    ::close(fd);
    return same;
}

// Follows the symbolic links at target, link after link, to the path where a
// file the user chose is replaced: 0, or the errno of the step that failed,
// ELOOP when the links go round (or past the system's own limit of 40).
int followLinks(QByteArray &target)
{
    constexpr int mostLinks = 40;
    for (int links = 0; links <= mostLinks; ++links) {
        char leadsTo[PATH_MAX];
        const ssize_t length = ::readlink(target.constData(), leadsTo, sizeof leadsTo);
        // Not a link, or nothing there: the file goes here.
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? 0 : errno;
        if (std::size_t(length) == sizeof leadsTo)
            return ENAMETOOLONG;
        QByteArray next(leadsTo, length);
        if (!next.startsWith('/'))
            next.prepend(target.first(target.lastIndexOf('/') + 1));
        target = std::move(next);
    }
    return ELOOP;
}

// Whether the last unsynced Replace or Update found its name free. A run of
// new pages then gives each page its name at once, and looks at the name only
// when it is taken after all: one lookup less, an eighth of the time of a run
// of new pages in memory.
std::atomic<bool> lastNameWasFree{false};

bool isNew(Placing placing)
{
    return placing == Placing::New || placing == Placing::NewThroughHiddenName;
}

}  // namespace

PendingFile::PendingFile(const QString &path, Placing placing, Durability durability)
    : m_path(path)
    , m_target(QFile::encodeName(path))
    , m_placing(placing)
    , m_durability(durability)
{
}

PendingFile::PendingFile(PendingFile &&other) noexcept
    : m_path(std::move(other.m_path))
    , m_target(std::move(other.m_target))
    , m_temporary(std::exchange(other.m_temporary, {}))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_placing(other.m_placing)
    , m_durability(other.m_durability)
    , m_unnamed(other.m_unnamed)
    , m_oldExists(other.m_oldExists)
    , m_old(other.m_old)
{
}

PendingFile::~PendingFile()
{
    giveUp();
}

Result<PendingFile> PendingFile::begin(const QString &path, Placing placing, Durability durability)
{
    PendingFile file(path, placing, durability);
    if (const Done looked = file.lookAtPath(); !looked)
        return looked.fault();
    if (const Done opened = file.openBeside(); !opened)
        return opened.fault();
    return file;
}

FileFault PendingFile::cannotWrite(int error) const
{
    return {FileFault::What::CannotWrite, m_path, error, {}};
}

// Removes what a killed writer left here, then looks at what stands at the path.
Done PendingFile::lookAtPath()
{
    removeAbandonedTemporaryFilesWhenDue(directoryOf(m_target));
    if (isNew(m_placing))
        return {};
    if (m_durability == Durability::Synced) {
        if (const int error = followLinks(m_target))
            return cannotWrite(error);
    }
    m_oldExists = ::stat(m_target.constData(), &m_old) == 0;
    if (m_durability == Durability::Unsynced)
        lastNameWasFree.store(!m_oldExists, std::memory_order_relaxed);
    // Synced, a name that cannot be looked at (a loop of links) is told, not replaced.
    if (!m_oldExists && m_durability == Durability::Synced && errno != ENOENT)
        return cannotWrite(errno);
    // A device or a directory under the name is never replaced by a file.
    if (m_oldExists && !S_ISREG(m_old.st_mode))
        return FileFault{FileFault::What::NotRegularFileToReplace, m_path, 0, {}};
    if (m_oldExists && m_durability == Durability::Synced && ::access(m_target.constData(), W_OK) != 0)
        return cannotWrite(errno);
    return {};
}

bool PendingFile::oldFileHolds(QByteArrayView bytes) const
{
    return m_oldExists && m_old.st_size == bytes.size() && holdsExactly(m_target, bytes);
}

// A file that is not there yet is written unnamed, so that nothing stands
// under its name until it is whole; one over an old file beside it, to be
// renamed over it.
Done PendingFile::openBeside()
{
    const bool noOldFile = !isNew(m_placing) && !m_oldExists;
    if (m_placing == Placing::New || (noOldFile && unnamedFilesCanBeLinked()))
        return openUnnamed();
    return openHidden();
}

Done PendingFile::openUnnamed()
{
    m_fd = openUnnamedFile(directoryOf(m_target));
    if (m_fd >= 0) {
        m_unnamed = true;
        return {};
    }
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
        return openHidden();
    return cannotWrite(errno);
}

Done PendingFile::openHidden()
{
    m_temporary = temporaryNameFor(m_target);
    m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd >= 0)
        return {};
    const int error = errno;
    m_temporary.clear();
    return cannotWrite(error);
}

bool PendingFile::takesFreeNameAtOnce() const
{
    return m_durability == Durability::Unsynced && !isNew(m_placing) && unnamedFilesCanBeLinked()
        && lastNameWasFree.load(std::memory_order_relaxed);
}

Result<PendingFile::AtOnce> PendingFile::writeAndTakeFreeName(QByteArrayView bytes)
{
    removeAbandonedTemporaryFilesWhenDue(directoryOf(m_target));
    if (const Done opened = openUnnamed(); !opened)
        return opened.fault();
    if (const Done written = append(bytes); !written)
        return written.fault();
    // A hidden file, where the file system has no unnamed ones, waits for its rename.
    if (!m_unnamed)
        return AtOnce::Waiting;
    const int error = linkUnnamedFile(m_fd, m_target);
    if (error == EEXIST) {
        lastNameWasFree.store(false, std::memory_order_relaxed);
        return AtOnce::Waiting;
    }
    if (error != 0) {
        giveUp();
        return cannotWrite(error);
    }
    ::close(std::exchange(m_fd, -1));
    return AtOnce::Placed;
}

Done PendingFile::append(QByteArrayView bytes)
{
    if (m_fd < 0)
        return cannotWrite(EBADF);
    if (const int error = writeAllBytes(m_fd, bytes)) {
        giveUp();
        return cannotWrite(error);
    }
    return {};
}

Result<Placed> PendingFile::finish()
{
    if (m_fd < 0)
        return cannotWrite(EBADF);
    const int error = takePlace();
    if (error == EEXIST && isNew(m_placing)) {
        giveUp();
        return Placed::NameTaken;
    }
    if (error != 0) {
        giveUp();
        return cannotWrite(error);
    }
    return Placed::Written;
}

// The last steps: the old file's permissions, the sync, the name. 0 or the
// errno of the step that failed; the file is left for giveUp then.
int PendingFile::takePlace()
{
    if (m_oldExists && ::fchmod(m_fd, m_old.st_mode & 07777) != 0)
        return errno;
    // Synced, the bytes reach the disk before the name does: a file that
    // outlived a power cut empty would otherwise stand for good.
    if (m_durability == Durability::Synced && ::fdatasync(m_fd) != 0)
        return errno;
    if (m_unnamed) {
        const int error = linkUnnamedFile(m_fd, m_target);
        // A name that was taken meanwhile (or a link that leads nowhere) is
        // replaced as an old file is: through a hidden name, renamed over it.
        if (error == EEXIST && !isNew(m_placing))
            return renameUnnamedIntoPlace();
        if (error != 0)
            return error;
        ::close(std::exchange(m_fd, -1));
        return 0;
    }
    if (::close(std::exchange(m_fd, -1)) != 0)
        return errno;
    const int placed = isNew(m_placing) ? ::link(m_temporary.constData(), m_target.constData())
                                        : std::rename(m_temporary.constData(), m_target.constData());
    if (placed != 0)
        return errno;
    // A link leaves the hidden name behind it; a rename took it along.
    if (isNew(m_placing))
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    return 0;
}

// The unnamed file given a hidden name, then renamed over what took its name:
// 0 or the errno; the hidden name is left for giveUp.
int PendingFile::renameUnnamedIntoPlace()
{
    m_temporary = temporaryNameFor(m_target);
    if (const int error = linkUnnamedFile(m_fd, m_temporary)) {
        m_temporary.clear();
        return error;
    }
    ::close(std::exchange(m_fd, -1));
    if (std::rename(m_temporary.constData(), m_target.constData()) != 0)
        return errno;
    m_temporary.clear();
    return 0;
}

// Closes and removes whatever this file wrote; the old file stays as it was.
void PendingFile::giveUp()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(std::exchange(m_temporary, {}).constData());
}
