#pragma once

#include <QString>

// Whether the file open at fd, opened by the name path, lies within the
// folder that path names it in (in it or below it), wherever links led the
// opening. Judged by the place the system opened (/proc/self/fd), so that a
// link changed between a look and the open cannot lead a read out of the
// folder; where that place cannot be read, by where path leads now. False
// when the folder cannot be found.
bool opensWithinItsFolder(const QString &path, int fd);
