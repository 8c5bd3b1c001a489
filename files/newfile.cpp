/*
 * Looks up a name without following links, and makes a path's parent folder, reporting a failure
 * with the errno of the call that failed.
 */
#include "files/newfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

bool nameTaken(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

Done ensureParentFolder(const QString &path)
{
    const QString folder = QFileInfo(path).path();
    const QByteArray encoded = QFile::encodeName(folder);
    const auto cannot = [&folder](int error) -> Done {
        return FileFault{FileFault::What::CannotCreateFolder, folder, error, {}};
    };
    // An existing entry is no failure yet: the stat below, which follows links, decides whether it
    // is a folder.
    if (::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST)
        return cannot(errno);
    struct stat status;
    if (::stat(encoded.constData(), &status) != 0)
        return cannot(errno);
    if (!S_ISDIR(status.st_mode))
        return cannot(ENOTDIR);
    return {};
}
