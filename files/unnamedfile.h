#pragma once

#include <QByteArray>

// Unnamed files (O_TMPFILE): written in a directory before any name leads to
// them, so that a process killed meanwhile leaves nothing behind.

// Whether an unnamed file can be given its name by any process: through
// /proc. Without it only a privileged process may link a descriptor, so a file
// that can as well go through a hidden name does.
bool unnamedFilesCanBeLinked();

// Opens a new unnamed file for writing in directory (an encoded path): the
// descriptor, or -1 with errno set; EOPNOTSUPP, EISDIR or EINVAL say that the
// file system has no unnamed files.
int openUnnamedFile(const QByteArray &directory);

// Gives the unnamed file behind fd the name target (in its directory): 0, or
// the errno; EEXIST when a file, link or folder has the name, which is left
// as it is.
int linkUnnamedFile(int fd, const QByteArray &target);
