#include "files/listfolders.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A folder, also through a symbolic link; the kind is asked of the file
// system only where the directory entry does not tell it.
bool isFolder(int directory, const dirent &entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {
    };
    return ::fstatat(directory, entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

Result<QStringList> listSubfolders(const QString &folder)
{
    const QByteArray encoded = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR *const directory = ::opendir(encoded.constData());
    if (!directory)
        return FileFault{FileFault::What::CannotList, folder, errno, {}};
    QStringList names;
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArrayView bytes(entry->d_name);
        if (bytes.startsWith('.') || !isFolder(::dirfd(directory), *entry))
            continue;
        const QString name = QString::fromUtf8(bytes);
        // A name that does not read back as the same bytes cannot be typed into a setting.
        if (name.toUtf8() != bytes)
            continue;
        names.append(name);
    }
    ::closedir(directory);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}
