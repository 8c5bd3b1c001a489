/*
 * Sends a command's output either into a PendingFile or straight into a stream, a choice made once
 * in begin. A name for an open descriptor is tried first, then what stat finds at the path, and
 * the rest goes to PendingFile. append and finish follow whichever of m_pending and m_stream was
 * set, and fail with EBADF when neither is.
 */
#include "files/outputfile.h"

#include "files/descriptorname.h"
#include "files/writefile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isStream(const struct stat &status)
{
    return S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode);
}

FileFault notReplaceable(const QString &path)
{
    return {FileFault::What::NotRegularFileToReplace, path, 0, {}};
}

}  // namespace

bool isWrittenInPlace(const QString &path)
{
    struct stat status {
    };
    // Unless it names a descriptor, a path that stat cannot look up, such as a free name, gives
    // false.
    return descriptorNamed(path) || (::stat(QFile::encodeName(path).constData(), &status) == 0 && isStream(status));
}

FileFault OutputFile::cannotWrite(int error) const
{
    return {FileFault::What::CannotWrite, m_path, error, {}};
}

Result<OutputFile> OutputFile::begin(const QString &path, Placing placing)
{
    OutputFile file(path);
    if (const std::optional<int> named = descriptorNamed(path)) {
        // The duplicate shares its offset and append mode with the original, yet can be closed
        // without closing that one.
        const int fd = ::fcntl(*named, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            return file.cannotWrite(errno);
        file.m_stream = Descriptor(fd);
        return file;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat status {
    };
    // A failed stat is not told here: a free name or a bad path is left to PendingFile::begin.
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (!isStream(status))
            return notReplaceable(path);
        // Neither created nor emptied: a device or a pipe is only written to.
        Descriptor stream(::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (!stream.isOpen())
            return file.cannotWrite(errno);
        // Looked at again on the descriptor: the name may have changed hands.
        if (::fstat(stream.fd(), &status) != 0)
            return file.cannotWrite(errno);
        if (isStream(status)) {
            file.m_stream = std::move(stream);
            return file;
        }
        if (!S_ISREG(status.st_mode))
            return notReplaceable(path);
        // A regular file now, replaced as one.
    }
    Result<PendingFile> pending = PendingFile::begin(path, placing, Durability::Synced);
    if (!pending)
        return pending.fault();
    file.m_pending.emplace(std::move(pending).value());
    return file;
}

Done OutputFile::append(QByteArrayView bytes)
{
    if (m_pending)
        return m_pending->append(bytes);
    if (!m_stream.isOpen())
        return cannotWrite(EBADF);
    // Closing after a failed write makes later calls end in EBADF instead of writing on after a
    // gap.
    if (const int error = writeAllBytes(m_stream.fd(), bytes)) {
        m_stream.close();
        return cannotWrite(error);
    }
    return {};
}

Result<Placed> OutputFile::finish()
{
    if (m_pending)
        return m_pending->finish();
    if (!m_stream.isOpen())
        return cannotWrite(EBADF);
    if (const int error = m_stream.close())
        return cannotWrite(error);
    return Placed::Written;
}
