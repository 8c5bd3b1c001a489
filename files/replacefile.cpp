#include "files/replacefile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileResult replaceFileSynced(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a failing write shows at once instead of being lost
    // in a buffer that the commit would flush without looking.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {file.errorString()};
    // A write cut short says nothing of why; the next one fails with the reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    if (written != bytes.size() || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : QStringLiteral("The file was cut short");
        file.cancelWriting();
        return {reason};
    }
    if (!file.commit())
        return {file.errorString()};
    return {};
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}


// Creates target, which is not there yet, and writes it. A file that cannot
// be written whole is removed again, so that a failure leaves nothing behind.
// Gives an empty result when a file appeared under the name meanwhile, so that
// the caller replaces it instead.
std::optional<FileResult> createNew(const QByteArray &target, const QByteArray &bytes)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return std::nullopt;
        return FileResult{systemReason(errno)};
    }
    int error = writeAllBytes(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(target.constData());
        return FileResult{systemReason(error)};
    }
    return FileResult{};
}

// A temporary file is named ".<file>.<pid>-<n>.part" beside the file it
// replaces, <pid> being the writing process and <n> its count of them.
QByteArray temporaryNameFor(const QByteArray &target)
{
    static std::atomic<unsigned> counter{0};
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray name = target.first(slash + 1);
    name += '.';
    name += QByteArrayView(target).sliced(slash + 1);
    name += '.';
    name += QByteArray::number(::getpid());
    name += '-';
    name += QByteArray::number(counter++);
    name += ".part";
    return name;
}

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote a temporary file of that name, or none for any other name.
std::optional<pid_t> writerOfTemporary(QByteArrayView name)
{
    constexpr QByteArrayView suffix = ".part";
    if (!name.startsWith('.') || !name.endsWith(suffix))
        return std::nullopt;
    const QByteArrayView stem = name.chopped(suffix.size());
    const qsizetype dot = stem.lastIndexOf('.');
    const qsizetype dash = stem.lastIndexOf('-');
    // At least one character of the file's own name stands between the dots.
    if (dot < 2 || dash < dot || !isDigits(stem.sliced(dot + 1, dash - dot - 1)) || !isDigits(stem.sliced(dash + 1)))
        return std::nullopt;
    bool ok = false;
    const int pid = stem.sliced(dot + 1, dash - dot - 1).toInt(&ok);
    return ok && pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

// When the process began, in seconds since the epoch, or none when the system
// does not tell.
std::optional<double> processStart(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The fields after the command, which may hold blanks and ')': the start,
    // in clock ticks since boot, is the 20th of them.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qlonglong ticks = fields.value(19).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    timespec now {}, sinceBoot {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    const double bootedAt = double(now.tv_sec - sinceBoot.tv_sec) + double(now.tv_nsec - sinceBoot.tv_nsec) / 1e9;
    return bootedAt + double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

// Whether the process may still be writing the temporary file: it runs, and it
// had begun by the time the file was last written (else its number was reused).
bool mayStillBeWriting(pid_t pid, const struct stat &file)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    const std::optional<double> started = processStart(pid);
    // Two seconds cover the rounding of the boot time and of the clock ticks.
    return !started || double(file.st_mtim.tv_sec) + 2 >= *started;
}

// Removes the temporary files that processes of this program left in the
// directory when they ended before renaming them, killed or crashed.
void removeAbandonedTemporaryFiles(const QByteArray &directory)
{
    DIR *const folder = ::opendir(directory.constData());
    if (!folder)
        return;
    const int descriptor = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        const std::optional<pid_t> writer = writerOfTemporary(entry->d_name);
        struct stat file {};
        if (writer && ::fstatat(descriptor, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode)
            && !mayStillBeWriting(*writer, file))
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(folder);
}

// Removes the directory's abandoned temporary files at the first write into it,
// and again when that was long enough ago that another run may have been
// killed since: a run of many files pays for one search of its directory.
void removeAbandonedTemporaryFilesWhenDue(const QByteArray &directory)
{
    constexpr std::chrono::seconds searchAgainAfter{10};
    static std::mutex lock;
    static QHash<QByteArray, std::chrono::steady_clock::time_point> searched;
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard guard(lock);
    const auto found = searched.constFind(directory);
    if (found != searched.cend() && now - *found <= searchAgainAfter)
        return;
    removeAbandonedTemporaryFiles(directory);
    searched.insert(directory, now);
}

QByteArray directoryOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : target.first(slash + 1);
}

// Writes a temporary file beside target and renames it over target, keeping the
// old file's permissions. A process killed meanwhile leaves the temporary file,
// which a later write into the directory removes.
FileResult writeTemporaryThenRename(const QByteArray &target, const QByteArray &bytes, const struct stat *old)
{
    const QByteArray temporary = temporaryNameFor(target);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return {systemReason(errno)};
    int error = writeAllBytes(fd, bytes);
    if (error == 0 && old && ::fchmod(fd, old->st_mode & 07777) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return {systemReason(error)};
    }
    return {};
}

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
        if (got > bytes.size() - compared || std::memcmp(buffer, bytes.constData() + compared, std::size_t(got)) != 0) {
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

// What replaceFile and updateFile share: they differ only in whether an old
// file that already holds the bytes is kept.
enum class WhenUnchanged { Replace, Keep };

FileUpdate replaceWhole(const QString &path, const QByteArray &bytes, Durability durability, WhenUnchanged unchanged)
{
    const QByteArray target = QFile::encodeName(path);
    removeAbandonedTemporaryFilesWhenDue(directoryOf(target));
    // A new file has no old content to keep: unsynced, it is written under its
    // own name at the cost of a plain create, and removed again if the write
    // fails. The name is looked up only when it is taken.
    if (durability == Durability::Unsynced) {
        if (const std::optional<FileResult> created = createNew(target, bytes))
            return {created->error};
    }
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A device or a directory under the name is never replaced by a file.
    if (exists && !S_ISREG(existing.st_mode))
        return {notRegularFileReason()};
    if (unchanged == WhenUnchanged::Keep && exists && existing.st_size == bytes.size() && holdsExactly(target, bytes))
        return {QString(), true};
    const FileResult written = durability == Durability::Synced
        ? replaceFileSynced(path, bytes)
        : writeTemporaryThenRename(target, bytes, exists ? &existing : nullptr);
    return {written.error};
}

} // namespace

FileResult replaceFile(const QString &path, const QByteArray &bytes, Durability durability)
{
    return {replaceWhole(path, bytes, durability, WhenUnchanged::Replace).error};
}

FileUpdate updateFile(const QString &path, const QByteArray &bytes, Durability durability)
{
    return replaceWhole(path, bytes, durability, WhenUnchanged::Keep);
}

int writeAllBytes(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        data += written;
        left -= written;
    }
    return 0;
}
