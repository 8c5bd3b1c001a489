// messages/: the texts of the messages that the window's boxes and the command
// line's standard error show, each fault worded in one place.
#pragma once

#include "faults/filefault.h"

#include <QString>

// "Cannot write file <path>:\n<reason>." with the path as the user's system writes it.
QString cannotWriteFileMessage(const QString &path, const QString &reason);
// "Cannot read file <path>:\n<reason>."
QString cannotReadFileMessage(const QString &path, const QString &reason);

// Why the file system refused, as the message of a fault quotes it: the
// system's text for the errno, the sentence for a file that is not a regular
// one or one too large to read, the sentence for a folder that cannot be
// listed, or the cause that a library gave in words.
QString fileFaultCause(const FileFault &fault);
