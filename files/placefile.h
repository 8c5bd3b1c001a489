// files/: what touches the file system. Every file is written whole through
// placeFile (or a PendingFile, for output that comes in pieces), in one of a
// few ways of taking its place.
#pragma once

#include "faults/result.h"

#include <QByteArrayView>
#include <QString>

// How a file written whole takes its place at its path.
enum class Placing {
    Replace,  // over an old regular file, atomically: a rename of a file written beside it
    Update,   // as Replace, except that an old file holding exactly the bytes is kept untouched
    New,      // only where no file of the name is, nor appears meanwhile; never over one
    // New through a hidden name, the way New takes by itself on a file system
    // without unnamed files (O_TMPFILE); named here so that it can be chosen.
    NewThroughHiddenName,
};

// How hard a write insists that the bytes reached the disk.
enum class Durability {
    // The file is synced before it takes its place. As for a file the user
    // chose, an old file that the user may not write is refused, one reached
    // through a symbolic link is replaced where the link leads, and a name
    // that cannot be looked at (links that go round: ELOOP) is refused.
    Synced,
    // No sync per file: the rename (or the link of a file that is not there
    // yet) alone keeps the name from ever holding part of the bytes; a power
    // cut may still leave the file the name took empty. Right after a Replace
    // or Update whose name was free, the next one writes its file first and
    // looks at its name only if the name is taken: a run of new pages costs
    // one lookup less a page, the first page over an old file one write more.
    Unsynced,
};

// What became of a file that was placed.
enum class Placed {
    Written,    // the bytes are at the path
    Unchanged,  // Update: the old file held them already and was not touched
    NameTaken,  // New: a file of that name was there or appeared; it is untouched
};

// Writes bytes as the whole file at path, as placing says: every write is
// checked, and on failure the old file is left as it was and nothing new or
// temporary remains; the fault (FileFault) names path: CannotWrite with the
// errno, or NotRegularFile when a folder, pipe or device stands at path (only
// a regular file is replaced). Update compares an old file of the same size at
// the cost of one read; it keeps its modification time, permissions and inode,
// so that tools that compare times or copy what changed see only the files
// that did; one that cannot be read is replaced. Replace and Update keep the
// old file's permissions; a new file gets those any new file gets here. No
// way ever puts a partly written file under path's name. New, and Replace or
// Update where no file stands yet, write an unnamed file and link it to path
// when it is whole (New only if the name is still free; the others rename it
// over a file that took the name meanwhile); a process killed meanwhile
// leaves nothing where the file system has unnamed files. Any other way
// writes a hidden temporary file (".<name>.<pid>-<n>.part") beside path; one
// that a killed process left is removed by a later write into the directory
// (at its first there, and again when the last search is more than ten
// seconds old) once its process ended.
Result<Placed> placeFile(const QString &path, QByteArrayView bytes, Placing placing, Durability durability);

// placeFile's common ways, by the names their callers know.
inline Done replaceFile(const QString &path, QByteArrayView bytes, Durability durability)
{
    const Result<Placed> placed = placeFile(path, bytes, Placing::Replace, durability);
    return placed ? Done() : Done(placed.fault());
}
inline Result<Placed> updateFile(const QString &path, QByteArrayView bytes, Durability durability)
{
    return placeFile(path, bytes, Placing::Update, durability);
}
