#include "files/withinfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

#include <unistd.h>

namespace {

// The path of the file open at fd, as the system opened it; empty when it
// cannot be read.
QString openedPlace(int fd)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    char place[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), place, sizeof place);
    if (length <= 0 || std::size_t(length) >= sizeof place)
        return {};
    return QFile::decodeName(QByteArray(place, length));
}

}  // namespace

bool opensWithinItsFolder(const QString &path, int fd)
{
    // The folder as the system knows it too, links in its own path followed.
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return false;
    QString place = openedPlace(fd);
    if (place.isEmpty())
        place = QFileInfo(path).canonicalFilePath();
    const QString inside = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return place.startsWith(inside) && place.size() > inside.size();
}
