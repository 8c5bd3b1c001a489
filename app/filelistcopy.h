#pragma once

#include "faults/result.h"
#include "files/placefile.h"

#include <QString>

// The copy of the File List that the window keeps when it closes, so that a
// list closed by mistake, with the captions typed into it, can be brought back.
// It holds the box's text as it is (UTF-8, every line break CR LF), so that
// bringing it back gives the very text.

// Where the copy is kept: filelist.txt in the folder folvane in the user's
// state folder, $XDG_STATE_HOME, or ~/.local/state when that is unset, empty
// or not an absolute path (a relative one is ignored, as the XDG base
// directory rules say).
QString fileListCopyPath();

// Keeps text as the copy, replacing the last one atomically; a copy that
// holds the same bytes already is left untouched. Makes the folders on the
// way that do not exist yet. On failure the old copy is as it was and the
// fault names the file or folder that was refused.
Result<Placed> keepFileListCopy(const QString &text);

// The text of the copy. A missing copy is CannotRead with ENOENT; the faults
// are readWholeFile's for a regular file.
Result<QString> readFileListCopy();
