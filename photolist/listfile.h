#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A photo list kept in a file, as the command line reads and writes it.

// The bytes of a list file: the list text in UTF-8, every CR LF as LF, ending
// in one LF after "END".
QByteArray photoListFileBytes(QStringView listText);

// The list text of a list file's bytes, every line break as CR LF, as the File
// List box gives it. UTF-8 is read with a leading byte order mark skipped;
// each line that is not valid UTF-8 is read as windows-1252, the other lines
// staying UTF-8. CR LF, LF and CR each break a line.
QString photoListOfFileBytes(QByteArrayView bytes);
