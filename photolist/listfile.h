#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A photo list kept in a file, as the command line reads and writes it.

// How the lines of a list file are read: one rule for the whole file, which
// every reader of a list file and the list update go by.
enum class ListEncoding {
    Utf8,         // each line that is valid UTF-8 as UTF-8, any other line as windows-1252
    Windows1252,  // every line as windows-1252
};

// The encoding of a list file's bytes, from its lines (broken at CR and LF)
// that hold a byte above 127: windows-1252 when more of them are not valid
// UTF-8 than are; else UTF-8, and so for a file that is UTF-8 as a whole, that
// is ASCII, or that begins with a byte order mark.
ListEncoding listEncodingOf(QByteArrayView bytes);

// The bytes of a list file: the list text in UTF-8, every CR LF as LF, ending
// in one LF after "END".
QByteArray photoListFileBytes(QStringView listText);

// The list text of a list file's bytes, every line break as CR LF, as the File
// List box gives it: a leading byte order mark skipped, the lines read in
// listEncodingOf(bytes). CR LF, LF and CR each break a line.
QString photoListOfFileBytes(QByteArrayView bytes);

// The list text of lines of a list file read in encoding, as
// photoListOfFileBytes reads the lines of a file found to be in it.
QString photoListOfLines(QByteArrayView bytes, ListEncoding encoding);
