#pragma once

#include "files/placefile.h"

#include <QByteArrayView>
#include <QString>

// Whether a directory entry of that name exists, whatever it is (a file, a
// folder, a link that leads nowhere).
bool nameTaken(const QString &path);

// Makes sure the folder that holds path exists: creates it when its own parent
// folder exists, one level only. On failure a FileFault CannotCreateFolder
// that names the folder, with the errno.
Done ensureParentFolder(const QString &path);

// Writes bytes as a new file at path, never replacing one, synced: placeFile
// with Placing::New. NameTaken when a file of that name exists or appears
// meanwhile: that file wins and is untouched.
inline Result<Placed> placeNewFile(const QString &path, QByteArrayView bytes)
{
    return placeFile(path, bytes, Placing::New, Durability::Synced);
}
