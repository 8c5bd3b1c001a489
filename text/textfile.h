// text/: the text conventions every action shares: box numbers, number texts,
// windows-1252 and the lines of a line file. Reading and writing the files
// themselves is files/'s (files/readfile.h, files/placefile.h).
#pragma once

#include "text/windows1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of a line-oriented text file: every line in windows-1252, each
// followed by CR LF, nothing else (no header, no byte order mark).
QByteArray textFileBytes(const QStringList &lines, Unencodable how);

// Splits windows-1252 bytes into lines. A line ends at a CR, which is consumed
// with the LF directly behind it; a LF alone is an ordinary character; the last
// line needs no CR.
QStringList textFileLines(QByteArrayView bytes);
