#pragma once

#include "faults/thumbnailfault.h"

#include <QByteArray>
#include <QIODevice>

// Whether the BMP or GIF file open in file (a regular file of size bytes,
// read from anywhere; its position is left anywhere) ends before its picture does; Qt's
// readers fill in the rest of such a picture without saying so. An
// uncompressed BMP is cut short when it holds fewer bytes than its header's
// offset and rows need, a GIF when its last byte (after any trailing zero
// bytes) is not the trailer 0x3B. Gives the cause (EndsBeforePixels,
// EndsBeforeLastImage), or None when the file looks whole or the check does not
// apply (other formats, compressed BMPs).
ThumbnailFault::Cause cutShortCause(QIODevice &file, qint64 size, const QByteArray &format);
