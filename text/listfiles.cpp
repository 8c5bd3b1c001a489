/*
 * Lists the files of one directory whose names match a wildcard pattern, ignoring case, in a
 * sorted order. A caller can take the whole listing with its error text, or walk it one name a
 * call: the call with a pattern takes a fresh listing and returns its first name, and calls
 * without one continue from a position shared by the whole process. An empty string marks the end.
 */
#include "text/listfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

} // namespace

bool matchesFilePattern(QStringView name, QStringView pattern)
{
    // Greedy match with one step back to the last '*': linear for the patterns
    // that photo directories use.
    qsizetype n = 0, p = 0;
    qsizetype starAt = -1, nameAtStar = 0;
    while (n < name.size()) {
        // Tested before the letters, so that a '*' in the name cannot use up the pattern's '*' as
        // a plain match.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?') || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // The last '*' takes one more character and matching resumes after it. For "*b"
            // against "abab", the first 'b' ends the pattern too early, so the '*' grows to "aba"
            // and the last 'b' matches.
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

FileListing listMatchingFiles(const QString &pattern)
{
    const qsizetype slash = pattern.lastIndexOf(QLatin1Char('/'));
    const QString directory = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    const QString namePattern = pattern.mid(slash + 1);

    const QFileInfo info(directory);
    if (!info.exists())
        return {{}, QStringLiteral("The directory does not exist.")};
    if (!info.isDir())
        return {{}, QStringLiteral("It is not a directory.")};
    if (!info.isReadable())
        return {{}, QStringLiteral("The directory cannot be read.")};

    FileListing listing;
    QDirIterator it(directory, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (matchesFilePattern(name, namePattern))
            listing.names.append(name);
    }
    std::sort(listing.names.begin(), listing.names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case get a fixed order, "A.jpg" before "a.jpg", whatever order
        // the directory gives.
        return order != 0 ? order < 0 : a < b;
    });
    return listing;
}

namespace {

struct Listing {
    QStringList names;
    qsizetype next = 0;
};

Listing &listingInProgress()
{
    static Listing listing;
    return listing;
}

} // namespace

QString ListFiles(const QString &pattern)
{
    // The error text is dropped here: a directory that cannot be listed gives an empty string,
    // just as no match does.
    listingInProgress() = {listMatchingFiles(pattern).names, 0};
    return ListFiles();
}

QString ListFiles()
{
    Listing &listing = listingInProgress();
    if (listing.next >= listing.names.size())
        return {};
    return listing.names.at(listing.next++);
}
