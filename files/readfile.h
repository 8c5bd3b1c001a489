#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The most bytes of a file that is read whole: a list file or a page. A list
// takes about a hundred bytes a photo, so this holds two million photos, a
// hundred times the largest gallery, and its index code many times over; a
// source that never ends (/dev/zero, or a pipe fed without end) is stopped
// there before it takes the memory.
constexpr qsizetype wholeFileLimit = qsizetype(256) << 20;

// What a file that is read whole may be.
enum class Readable {
    // A regular file only: a page, read to be replaced.
    RegularFile,
    // A regular file, or an open descriptor named as one (descriptorNamed:
    // /dev/stdin, the shell's <(...)), which the user hands over on purpose
    // and which is read whatever it is: a list given through a pipe.
    FileOrNamedDescriptor,
    // A regular file that lies within the folder its name stands in, or below
    // it: one a run finds by its place rather than one the user names (a
    // site's template), so that a link put there cannot have a file kept
    // elsewhere read. A link that leads out of the folder is OutsideItsFolder.
    RegularFileInItsFolder,
};

// Reads the whole file at path. Anything that readable does not take (a FIFO
// or a device under a name of its own, /dev/zero) is NotRegularFile, found on
// the opened descriptor and never waited on; a folder is CannotRead with
// EISDIR. RegularFileInItsFolder judges the file that was opened, not the
// name, so that a link swapped meanwhile leads nowhere else. A file of more
// than limit bytes is TooLarge, naming path and limit, with no more than
// limit bytes read. CannotRead with the errno otherwise.
Result<QByteArray> readWholeFile(const QString &path, Readable readable = Readable::FileOrNamedDescriptor,
                                 qsizetype limit = wholeFileLimit);

// The bytes of a line-oriented file up to and with the CR that ends its
// maxLines-th line (all of them when maxLines is negative): nothing after the
// last line wanted is read. Only regular files are read (a pipe or a device
// would block or never end): NotRegularFile otherwise; TooLarge when the lines
// wanted run past limit bytes; CannotRead with the errno when the file cannot
// be opened or read.
Result<QByteArray> readFileLines(const QString &path, qsizetype maxLines = -1, qsizetype limit = wholeFileLimit);

// Opens the file, by its file name, for reading when it is a regular file: on
// the descriptor that was checked, so that the file read is the file looked
// at (QFile forgets the name then). On failure the file stays closed and the
// fault is readFileLines's.
Done openForReading(QFile &file);
