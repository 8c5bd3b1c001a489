// messages/: the texts of the messages that the window's boxes and the command
// line's standard error show, each fault worded in one place.
#pragma once

#include <QString>

// "Cannot write file <path>:\n<reason>." with the path as the user's system writes it.
QString cannotWriteFileMessage(const QString &path, const QString &reason);
// "Cannot read file <path>:\n<reason>."
QString cannotReadFileMessage(const QString &path, const QString &reason);
