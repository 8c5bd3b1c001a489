#include "files/photodirectory.h"

#include <QFileInfo>

PhotoDirectoryCheck checkPhotoDirectory(const QString &graphicsPathInput)
{
    if (graphicsPathInput.isEmpty())
        return PhotoDirectoryCheck::Usable;
    if (!QFileInfo(graphicsPathInput).isDir())
        return PhotoDirectoryCheck::Missing;
    if (!graphicsPathInput.endsWith(QLatin1Char('/')))
        return PhotoDirectoryCheck::WithoutSlash;
    return PhotoDirectoryCheck::Usable;
}
