#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads the whole file at path, whatever kind of file opens for reading (a
// pipe too, as a list given by the shell's <(...)); a folder fails. On
// failure a FileFault CannotRead with the errno.
Result<QByteArray> readWholeFile(const QString &path);

// The bytes of a line-oriented file up to and with the CR that ends its
// maxLines-th line (all of them when maxLines is negative): nothing after the
// last line wanted is read. Only regular files are read (a pipe or a device
// would block or never end): NotRegularFile otherwise; CannotRead with the
// errno when the file cannot be opened or read.
Result<QByteArray> readFileLines(const QString &path, qsizetype maxLines = -1);

// Opens the file, by its file name, for reading when it is a regular file: on
// the descriptor that was checked, so that the file read is the file looked
// at (QFile forgets the name then). On failure the file stays closed and the
// fault is readFileLines's.
Done openForReading(QFile &file);
