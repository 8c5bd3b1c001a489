#pragma once

#include <QByteArrayView>

// Writes all of bytes to the open file fd, however many calls it takes; 0, or
// the errno of the call that failed (ENOSPC when the system takes no more).
// The one loop through which every file of Folvane is written.
int writeAllBytes(int fd, QByteArrayView bytes);
