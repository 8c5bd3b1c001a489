#include "files/maderecord.h"

#include "faults/filefault.h"
#include "files/newfile.h"
#include "files/placefile.h"
#include "files/readfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char formatLine[] = "folvane-made 1";
// Two hundred bytes a file hold more than ten thousand photos' pages and
// thumbnails many times over.
constexpr qsizetype recordLimit = qsizetype(16) << 20;

QString keyOf(const QString &path)
{
    return QDir::cleanPath(path);
}

// What was read of a regular file: the digest of its bytes and which file it was.
struct ReadFile {
    QByteArray digest;
    dev_t device = 0;
    ino_t inode = 0;
};

// The regular file at path read whole through a descriptor that was checked:
// no link is followed and no pipe waited on. Nullopt when path is something
// else or cannot be read.
std::optional<ReadFile> readRegularFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<ReadFile> read;
    struct stat status {
    };
    // No page or thumbnail Folvane makes is near the cap of a whole file.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= wholeFileLimit) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        char chunk[1 << 16];
        ssize_t got = 0;
        while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
            hash.addData(QByteArrayView(chunk, got));
        if (got == 0)
            read = ReadFile{hash.result(), status.st_dev, status.st_ino};
    }
    ::close(fd);
    return read;
}

// Whether the record can hold text in a field of a line: no tab or line break.
bool fitsInALine(const QString &text)
{
    return !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

}  // namespace

MadeRecord MadeRecord::read(const QString &path)
{
    MadeRecord record;
    const Result<QByteArray> bytes = readWholeFile(path, Readable::RegularFileInItsFolder, recordLimit);
    if (!bytes)
        return record;
    const QList<QByteArray> lines = bytes->split('\n');
    if (lines.isEmpty() || lines.first() != formatLine)
        return record;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        // digest, photo, path: the path last, whole.
        const QByteArray &line = lines.at(k);
        const qsizetype firstTab = line.indexOf('\t');
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
        if (secondTab < 0)
            continue;
        const QByteArray digest = QByteArray::fromHex(line.first(firstTab));
        const QString photo = QString::fromUtf8(line.sliced(firstTab + 1, secondTab - firstTab - 1));
        const QString file = QString::fromUtf8(line.sliced(secondTab + 1));
        if (digest.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256) || photo.isEmpty()
            || file.isEmpty())
            continue;
        record.m_files.insert(keyOf(file), {photo, digest});
    }
    return record;
}

void MadeRecord::noteMade(const QString &path, const QString &photo)
{
    const std::optional<ReadFile> read = readRegularFile(path);
    if (!read || !fitsInALine(path) || !fitsInALine(photo) || photo.isEmpty()) {
        forget(path);
        return;
    }
    m_files.insert(keyOf(path), {photo, read->digest});
}

void MadeRecord::forget(const QString &path)
{
    m_files.remove(keyOf(path));
}

void MadeRecord::forgetGone()
{
    m_files.removeIf([](const auto &file) { return !nameTaken(file.key()); });
}

bool MadeRecord::provesMade(const QString &path, const QString &photo) const
{
    const auto found = m_files.constFind(keyOf(path));
    if (found == m_files.cend() || found->photo != photo)
        return false;
    const std::optional<ReadFile> read = readRegularFile(path);
    return read && read->digest == found->digest;
}

bool MadeRecord::holdsBytes(const QString &path, QByteArrayView bytes) const
{
    const auto found = m_files.constFind(keyOf(path));
    return found != m_files.cend() && found->digest == QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray MadeRecord::bytes() const
{
    QByteArray bytes = QByteArray(formatLine) + '\n';
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        bytes += file->digest.toHex() + '\t' + file->photo.toUtf8() + '\t' + file.key().toUtf8() + '\n';
    return bytes;
}

Done MadeRecord::save(const QString &path) const
{
    struct stat status {
    };
    const bool there = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    if (there && !S_ISREG(status.st_mode))
        return FileFault{FileFault::What::NotRegularFileToReplace, path, 0, {}, 0};
    if (!there && m_files.isEmpty())
        return {};
    const Result<Placed> placed = placeFile(path, bytes(), Placing::Update, Durability::Synced);
    return placed ? Done() : Done(placed.fault());
}

Done madeRecordUsable(const QString &path)
{
    struct stat status {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    return FileFault{FileFault::What::NotRegularFileToReplace, path, 0, {}, 0};
}

bool removeMadeFile(const MadeRecord &record, const QString &path, const QString &photo)
{
    const auto found = record.files().constFind(keyOf(path));
    if (found == record.files().cend() || found->photo != photo)
        return false;
    const std::optional<ReadFile> read = readRegularFile(path);
    if (!read || read->digest != found->digest)
        return false;
    // The name must still lead to the file that was read, and not by a link.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {
    };
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_dev != read->device
        || status.st_ino != read->inode)
        return false;
    return ::unlink(name.constData()) == 0;
}
