#pragma once

#include <QString>
#include <QStringList>

struct FileListing {
    QStringList names;
    QString error;  // set when the directory does not exist or cannot be listed
    bool ok() const { return error.isEmpty(); }
};

// Lists the files of the directory that a pattern begins with (everything up to
// its last '/'; the current directory when it has none) whose names match the
// rest of the pattern, where '*' stands for any run of characters and '?' for
// any one character, letter case ignored. Files only: no directories and no
// hidden files. Names come without their directory, sorted by name with letter
// case ignored, ties broken by the exact name.
FileListing listMatchingFiles(const QString &pattern);

// True when name matches a file-name pattern of '*' and '?', letter case ignored.
bool matchesFilePattern(QStringView name, QStringView pattern);

// The listing one name at a time: ListFiles(pattern) starts a listing and returns
// its first name, ListFiles() the next; the empty text marks the end. Starting a
// listing ends the previous one.
QString ListFiles(const QString &pattern);
QString ListFiles();
