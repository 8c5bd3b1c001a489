#pragma once

#include <QByteArray>
#include <QString>

// Whether a directory entry of that name exists, whatever it is (a file, a
// folder, a link that leads nowhere).
bool nameTaken(const QString &path);

// Makes sure the folder that holds path exists: creates it when its own parent
// folder exists, one level only. On failure, the reason names the folder.
struct FolderCheck {
    QString reason;   // empty when the folder is there
    int error = 0;    // the errno behind reason, or 0
};
FolderCheck ensureParentFolder(const QString &path);

// What writing a new file came to.
struct NewFile {
    enum Outcome { Written, NameTaken, Failed } outcome = Failed;
    QString reason;   // for Failed: names the file and the cause
    int error = 0;    // for Failed: the errno behind reason
};

// Writes bytes as a new file at path, never replacing one: the bytes go to an
// unnamed file in path's folder (O_TMPFILE where the file system has it, else
// a hidden temporary name), are flushed to disk, and are linked to path only
// if the name is still free. NameTaken when a file of that name exists or
// appears meanwhile: that file wins and is untouched. On any failure nothing is
// left behind, neither at path nor beside it; a process killed in the middle
// leaves nothing either where O_TMPFILE is available.
NewFile placeNewFile(const QString &path, const QByteArray &bytes);

// placeNewFile's way on a file system without O_TMPFILE, which it takes by
// itself there: the same, through a hidden name ("." + the file name + six
// random characters) that is removed again whatever happens, except when the
// process is killed in between.
NewFile placeNewFileThroughHiddenName(const QString &path, const QByteArray &bytes);
