/*
 * Compares files by what stat reports, so sameFile rests wholly on fileIdentity.
 */
#include "files/samefile.h"

#include <QFile>

#include <sys/stat.h>

bool sameFile(const QString &a, const QString &b)
{
    const std::optional<FileIdentity> first = fileIdentity(a);
    // When b cannot be stat'ed, its empty optional never equals the filled first.
    return first && first == fileIdentity(b);
}

std::optional<FileIdentity> fileIdentity(const QString &path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}
