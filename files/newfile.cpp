#include "files/newfile.h"

#include "files/replacefile.h"
#include "files/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString cannotWrite(const QString &path, int error)
{
    return QStringLiteral("Cannot write thumbnail %1: %2")
        .arg(QDir::toNativeSeparators(path), systemErrorText(error));
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Writes every byte and flushes them to the disk; 0, or the errno of the step
// that failed.
int writeWhole(int fd, const QByteArray &bytes)
{
    if (const int error = writeAllBytes(fd, bytes))
        return error;
    // A thumbnail that outlived a power cut as an empty file would be kept for
    // good, since it exists; its bytes reach the disk before its name does.
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

NewFile linkedOutcome(int linkError, const QString &path)
{
    if (linkError == 0)
        return {NewFile::Written, {}};
    if (linkError == EEXIST)
        return {NewFile::NameTaken, {}};
    return {NewFile::Failed, cannotWrite(path, linkError), linkError};
}

// Gives the unnamed file behind fd the name target; 0 or the errno.
int linkUnnamed(int fd, const QByteArray &target)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
        return errno;
    // Without /proc, AT_EMPTY_PATH does the same for a process that may.
    return ::linkat(fd, "", AT_FDCWD, target.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

} // namespace

NewFile placeNewFileThroughHiddenName(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    QByteArray pattern = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName())
                         + ".XXXXXX";
    Descriptor file{::mkostemp(pattern.data(), O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        return {NewFile::Failed, cannotWrite(path, error), error};
    }
    // mkostemp makes it private; a thumbnail is served to everyone.
    int error = ::fchmod(file.fd, 0644) == 0 ? writeWhole(file.fd, bytes) : errno;
    if (error == 0)
        error = ::link(pattern.constData(), QFile::encodeName(path).constData()) == 0 ? 0 : errno;
    ::unlink(pattern.constData());
    return linkedOutcome(error, path);
}

bool nameTaken(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

FolderCheck ensureParentFolder(const QString &path)
{
    const QString folder = QFileInfo(path).path();
    const QByteArray encoded = QFile::encodeName(folder);
    const auto cannot = [&folder](int error) -> FolderCheck {
        return {QStringLiteral("Cannot create folder %1: %2")
                    .arg(QDir::toNativeSeparators(folder), systemErrorText(error)),
                error};
    };
    if (::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST)
        return cannot(errno);
    struct stat status;
    if (::stat(encoded.constData(), &status) != 0)
        return cannot(errno);
    if (!S_ISDIR(status.st_mode))
        return cannot(ENOTDIR);
    return {};
}

NewFile placeNewFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    Descriptor file{::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)};
    if (file.fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return placeNewFileThroughHiddenName(path, bytes);
        const int error = errno;
        return {NewFile::Failed, cannotWrite(path, error), error};
    }
    const int error = writeWhole(file.fd, bytes);
    if (error != 0)
        return {NewFile::Failed, cannotWrite(path, error), error};
    return linkedOutcome(linkUnnamed(file.fd, target), path);
}
