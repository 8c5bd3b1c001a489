/*
 * Picks a folder's regular files by a wildcard pattern typed as one text. listMatchingFiles cuts
 * that text at its last '/', opens the folder before it and has filePatterns split the rest. An
 * entry that passes isRegularFile is matched as decoded text, while isUtf8 judges its raw bytes
 * and so decides which list of the FileListing takes it. utf8SequenceAt serves both that check and
 * nameShowingInvalidBytes, so the two agree on what is valid. The lists are sorted only after the
 * folder is closed.
 */
#include "files/listfiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

}  // namespace

bool matchesFilePattern(QStringView name, QStringView pattern)
{
    // Greedy match with one step back to the last '*': linear for the patterns
    // that photo directories use.
    qsizetype n = 0, p = 0;
    // starAt is -1 until a '*' is met; nameAtStar is where the text after that star's run is
    // currently tried.
    qsizetype starAt = -1, nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // On a mismatch the last '*' takes one more character and the rest is tried again.
            // With "*.jpg" and "a.b.jpg" the ".b" fails against ".j", nameAtStar moves on to 2 and
            // then 3, and ".jpg" matches to the end.
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern must be stars, which may stand for
    // nothing.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

QStringList filePatterns(const QString &text)
{
    // One pattern is taken exactly as typed, blanks and all, as it always was.
    if (!text.contains(QLatin1Char(';')))
        return {text};
    QStringList patterns;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty())
            patterns.append(pattern);
    }
    return patterns;
}

bool matchesAnyFilePattern(QStringView name, const QStringList &patterns)
{
    // An empty list, as ";" gives, matches no name.
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&](const QString &pattern) { return matchesFilePattern(name, pattern); });
}

namespace {

bool inRange(QByteArrayView bytes, qsizetype at, uchar lowest, uchar highest)
{
    // The bound is tested first, so a sequence cut off by the end of the name fails instead of
    // being read past it. Without the cast, bytes from 0x80 up could compare as negative where
    // char is signed.
    return at < bytes.size() && uchar(bytes[at]) >= lowest && uchar(bytes[at]) <= highest;
}

// The length of the valid UTF-8 sequence that begins at `at`, or 0 when the
// byte there begins none: no overlong forms, no surrogates, nothing past U+10FFFF.
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype at)
{
    const uchar lead = uchar(bytes[at]);
    // Only the first byte after the lead has a range of its own; later ones take 0x80 to 0xBF. The
    // result counts the lead too: E2 82 AC gives 3.
    const auto followedBy = [&](uchar lowest, uchar highest, qsizetype more) {
        if (!inRange(bytes, at + 1, lowest, highest))
            return qsizetype(0);
        for (qsizetype k = 2; k <= more; ++k) {
            if (!inRange(bytes, at + k, 0x80, 0xBF))
                return qsizetype(0);
        }
        return more + 1;
    };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return followedBy(0x80, 0xBF, 1);
    if (lead == 0xE0)
        return followedBy(0xA0, 0xBF, 2);
    // Must come before the E1 to EF test, which would let the surrogates (ED A0 and up) through.
    if (lead == 0xED)
        return followedBy(0x80, 0x9F, 2);
    if (lead >= 0xE1 && lead <= 0xEF)
        return followedBy(0x80, 0xBF, 2);
    if (lead == 0xF0)
        return followedBy(0x90, 0xBF, 3);
    if (lead >= 0xF1 && lead <= 0xF3)
        return followedBy(0x80, 0xBF, 3);
    if (lead == 0xF4)
        return followedBy(0x80, 0x8F, 3);
    return 0;
}

bool isUtf8(QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8SequenceAt(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Regular files, also through a symbolic link; the kind is asked of the file
// system only where the directory entry does not tell it.
bool isRegularFile(int directory, const dirent &entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {
    };
    // The flag 0 makes fstatat follow a link, so a link to a file counts, and a dangling one fails
    // and is left out.
    return ::fstatat(directory, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

FileFault notListed(const QString &directory, int error)
{
    return {FileFault::What::CannotList, directory, error, {}};
}

void sortByName(QStringList &names)
{
    // The exact comparison settles names that differ only in case, so A.jpg comes before a.jpg
    // whatever order readdir gave.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

}  // namespace

QString nameShowingInvalidBytes(QByteArrayView name)
{
    QString shown;
    // Start of the valid run not yet written out. For caf\xE9.jpg the bad byte at 3 flushes "caf",
    // validFrom becomes 4, and ".jpg" is added after the loop.
    qsizetype validFrom = 0;
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = utf8SequenceAt(name, at);
        if (length > 0) {
            at += length;
            continue;
        }
        shown.append(QString::fromUtf8(name.sliced(validFrom, at - validFrom)));
        shown.append(QLatin1String("\\x"));
        shown.append(QString::number(uchar(name[at]), 16).toUpper().rightJustified(2, QLatin1Char('0')));
        validFrom = ++at;
    }
    shown.append(QString::fromUtf8(name.sliced(validFrom)));
    return shown;
}

Result<FileListing> listMatchingFiles(const QString &pattern, const std::function<bool(const QString &)> &alsoKeep)
{
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    const QString directory = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    const QStringList namePatterns = filePatterns(pattern.mid(slash + 1));

    const QByteArray encoded = QFile::encodeName(directory);
    struct stat status {
    };
    if (::stat(encoded.constData(), &status) != 0)
        return notListed(directory, errno);
    if (!S_ISDIR(status.st_mode))
        return notListed(directory, ENOTDIR);
    if (::access(encoded.constData(), R_OK) != 0)
        return notListed(directory, errno);

    // Read with the system's own calls: Qt's directory listing leaves out every
    // name that is not UTF-8 without a word, and those must be reported.
    DIR *const folder = ::opendir(encoded.constData());
    if (!folder)
        return notListed(directory, errno);
    FileListing listing;
    QStringList invalidAlsoKept;
    while (const dirent *entry = ::readdir(folder)) {
        // This view borrows the entry's buffer, which the next readdir may overwrite; the lists
        // keep QString copies.
        const QByteArrayView bytes(entry->d_name);
        // Hidden files, "." and ".." included.
        if (bytes.startsWith('.') || !isRegularFile(::dirfd(folder), *entry))
            continue;
        const QString name = QString::fromUtf8(bytes);
        const bool matched = matchesAnyFilePattern(name, namePatterns);
        if (!matched && !(alsoKeep && alsoKeep(name)))
            continue;
        if (isUtf8(bytes))
            (matched ? listing.names : listing.alsoKept).append(name);
        else
            (matched ? listing.invalidNames : invalidAlsoKept).append(nameShowingInvalidBytes(bytes));
    }
    ::closedir(folder);
    sortByName(listing.names);
    sortByName(listing.invalidNames);
    sortByName(listing.alsoKept);
    sortByName(invalidAlsoKept);
    // Joined after sorting, since one sort over both would mix the invalid names among the others.
    listing.alsoKept += invalidAlsoKept;
    return listing;
}
