#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray textFileBytes(const QStringList &lines, Unencodable how)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        appendWindows1252(bytes, line, how);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QStringList textFileLines(QByteArrayView bytes)
{
    const QString text = fromWindows1252(bytes);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0)
            cr = text.size();
        lines.append(text.sliced(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

namespace {

QString notRegularFileReason()
{
    return QStringLiteral("It is not a regular file");
}

// The length of the first `wanted` lines of a file read chunk by chunk, each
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

} // namespace

FileResult openForReading(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        return {notRegularFileReason()};
    if (!file.open(QIODevice::ReadOnly))
        return {file.errorString()};
    return {};
}

TextFileRead readTextFile(const QString &path, qsizetype maxLines)
{
    QFile file(path);
    if (const FileResult opened = openForReading(file); !opened.ok())
        return {{}, opened.error};
    QByteArray bytes;
    if (maxLines < 0) {
        bytes = file.readAll();
    } else {
        constexpr qint64 chunk = 4096;
        LineEnds lineEnds(maxLines);
        while (!lineEnds.enough() && !file.atEnd() && file.error() == QFileDevice::NoError) {
            bytes.append(file.read(chunk));
            lineEnds.search(bytes);
        }
        if (lineEnds.enough())
            bytes.truncate(lineEnds.length());
    }
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    QStringList lines = textFileLines(bytes);
    if (maxLines >= 0 && lines.size() > maxLines)
        lines.resize(maxLines);
    return {lines, {}};
}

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

// Writes all of bytes to fd, however many calls it takes.
int writeAll(int fd, const QByteArray &bytes)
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
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(target.constData());
        return FileResult{systemReason(error)};
    }
    return FileResult{};
}

// Writes a temporary file beside target and renames it over target, keeping
// the old file's permissions.
FileResult writeTemporaryThenRename(const QByteArray &target, const QString &path, const QByteArray &bytes,
                                    const struct stat *old)
{
    static std::atomic<unsigned> counter{0};
    const QFileInfo info(path);
    const QByteArray temporary = QFile::encodeName(
        info.path() + QStringLiteral("/.") + info.fileName()
        + QStringLiteral(".%1-%2.part").arg(::getpid()).arg(counter++));

    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return {systemReason(errno)};
    int error = writeAll(fd, bytes);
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

// old is the file the name holds now, or null when there is none.
FileResult replaceFileUnsynced(const QString &path, const QByteArray &target, const QByteArray &bytes,
                               const struct stat *old)
{
    if (old)
        return writeTemporaryThenRename(target, path, bytes, old);
    // A new file has no old content to keep: it is written under its own name,
    // at the cost of a plain create, and removed again if the write fails.
    if (const std::optional<FileResult> created = createNew(target, bytes))
        return *created;
    // Something appeared under the name meanwhile, or it is a link to nowhere.
    struct stat appeared {};
    const bool exists = ::stat(target.constData(), &appeared) == 0;
    if (exists && !S_ISREG(appeared.st_mode))
        return {notRegularFileReason()};
    return writeTemporaryThenRename(target, path, bytes, exists ? &appeared : nullptr);
}

} // namespace

FileResult replaceFile(const QString &path, const QByteArray &bytes, Durability durability)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A device or a directory under the name is never replaced by a file.
    if (exists && !S_ISREG(existing.st_mode))
        return {notRegularFileReason()};
    return durability == Durability::Synced ? replaceFileSynced(path, bytes)
                                            : replaceFileUnsynced(path, target, bytes, exists ? &existing : nullptr);
}
