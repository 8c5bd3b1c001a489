// text/: the text conventions every action shares: box numbers, number texts,
// windows-1252, line files and folder listing. The writes that replace a file
// whole come with this header (files/replacefile.h).
#pragma once

#include "files/fileresult.h"
#include "files/replacefile.h"
#include "text/windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

struct TextFileRead {
    QStringList lines;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The bytes of a line-oriented text file: every line in windows-1252, each
// followed by CR LF, nothing else (no header, no byte order mark).
QByteArray textFileBytes(const QStringList &lines, Unencodable how);

// Splits windows-1252 bytes into lines. A line ends at a CR, which is consumed
// with the LF directly behind it; a LF alone is an ordinary character; the last
// line needs no CR.
QStringList textFileLines(QByteArrayView bytes);

// Reads a text file into lines, at most maxLines of them (all when negative);
// nothing after the last line wanted is read. Only regular files are read. On
// failure lines is empty and error holds the reason.
TextFileRead readTextFile(const QString &path, qsizetype maxLines = -1);

// Opens the file for reading when it is a regular file (a pipe or a device would
// block or never end). On failure the file stays closed and error holds the reason.
FileResult openForReading(QFile &file);
