#pragma once

#include "files/fileresult.h"

#include <QByteArray>
#include <QString>

// Writes all of bytes to the open file fd, however many calls it takes; 0, or
// the errno of the call that failed (ENOSPC when the system takes no more).
int writeAllBytes(int fd, const QByteArray &bytes);

// How hard a replacing write insists that the bytes reached the disk.
enum class Durability {
    Synced,    // the new file is synced before it replaces the old one
    Unsynced,  // the rename alone keeps an old file whole; no sync per file
};

// Replaces the file at path with bytes, whole: the bytes go to a temporary file
// in the same directory, every write is checked, and only then is it renamed
// over the old file. Unsynced, a file that is not there yet is written under its
// own name instead. Only a regular file is replaced. On failure the old file is
// left as it was, no new or temporary file remains, and error holds the reason.
// A process killed while writing leaves its hidden temporary file
// (".<name>.<pid>-<n>.part"); the next replacing into that directory, at its
// first call there and again when the last search is more than ten seconds old,
// removes every such file whose process has ended.
FileResult replaceFile(const QString &path, const QByteArray &bytes, Durability durability);

// The outcome of updateFile: unchanged when the file already held the bytes.
struct FileUpdate {
    QString error;
    bool unchanged = false;
    bool ok() const { return error.isEmpty(); }
};

// As replaceFile, except that a regular file that already holds exactly bytes
// is left as it is: nothing is written, and it keeps its modification time, its
// permissions and its inode, so that tools that compare times or copy what
// changed see only the files that did. An old file of the same size costs one
// read to compare; one of another size, or one that cannot be read, is
// replaced as replaceFile replaces it. On failure as replaceFile.
FileUpdate updateFile(const QString &path, const QByteArray &bytes, Durability durability);
