// text/: the text conventions every action shares: box numbers, number texts,
// windows-1252, line files and folder listing.
#pragma once

#include "text/windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The outcome of a file operation; error holds the reason when it failed.
struct FileResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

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

// How hard a replacing write insists that the bytes reached the disk.
enum class Durability {
    Synced,    // the new file is synced before it replaces the old one
    Unsynced,  // the rename alone keeps an old file whole; no sync per file
};

// Replaces the file at path with bytes, whole: the bytes go to a temporary file
// in the same directory, every write is checked, and only then is it renamed
// over the old file. Unsynced, a file that is not there yet is written under its
// own name instead. Only a regular file is replaced. On failure the old file is
// left as it was, no new or temporary file remains, and error holds the reason.
// A process killed while writing leaves its hidden temporary file
// (".<name>.<pid>-<n>.part"); the next replacing into that directory, at its
// first call there and again when the last search is more than ten seconds old,
// removes every such file whose process has ended.
FileResult replaceFile(const QString &path, const QByteArray &bytes, Durability durability);
