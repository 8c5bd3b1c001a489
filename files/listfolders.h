#pragma once

#include "faults/result.h"

#include <QString>
#include <QStringList>

// The direct sub-folders of a folder (the current folder when folder is
// empty), one level only: their names without any path, sorted as
// listMatchingFiles sorts names. Hidden folders and names that are not UTF-8
// are left out; a symbolic link to a folder counts as a folder. On failure a
// FileFault CannotList that names folder, with the errno (ENOTDIR when it is
// something else than a folder).
Result<QStringList> listSubfolders(const QString &folder);
