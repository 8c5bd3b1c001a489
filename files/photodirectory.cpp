/*
 * Checks a photo directory in order, so that a missing folder typed without its slash is told as
 * Missing, not WithoutSlash.
 */
#include "files/photodirectory.h"

#include <QFileInfo>

PhotoDirectoryCheck checkPhotoDirectory(const FolderPath &photoDirectory)
{
    if (photoDirectory.isCurrentFolder())
        return PhotoDirectoryCheck::Usable;
    if (!QFileInfo(photoDirectory.text()).isDir())
        return PhotoDirectoryCheck::Missing;
    if (!photoDirectory.joinsNames())
        return PhotoDirectoryCheck::WithoutSlash;
    return PhotoDirectoryCheck::Usable;
}
