#pragma once

#include "faults/result.h"

#include <QString>
#include <QStringList>

#include <functional>

// The files of a folder that a pattern matched.
struct FileListing {
    QStringList names;
    // The matching files whose names are not UTF-8 and so cannot be held as
    // texts: each shown with its valid parts as they are and every other byte
    // as \xHH (caf\xE9.jpg), in the order of names.
    QStringList invalidNames;
    // With listMatchingFiles' alsoKeep: the files that the pattern did not
    // match but alsoKeep holds to, so that one reading of the folder serves
    // both; sorted as names are, those that are not UTF-8 after the others,
    // shown as invalidNames are.
    QStringList alsoKept;
};

// Lists the files of the directory that a pattern begins with (everything up to
// its last '/'; the current directory when it has none) whose names match the
// rest of the pattern (filePatterns: any one of its parts between ';'), where
// '*' stands for any run of characters and '?' for any one character, letter
// case ignored. Files only: no directories and no
// hidden files. Names come without their directory, sorted by name with letter
// case ignored, ties broken by the exact name. A name that is not UTF-8 is
// matched with a replacement character for each byte it cannot decode, and goes
// to invalidNames instead of names. On failure a FileFault CannotList that
// names the directory as the pattern gives it, with the errno of the check
// that failed (ENOTDIR when it is something else than a directory). alsoKeep,
// when given, is asked of every other file's name (decoded as for matching)
// and fills alsoKept.
Result<FileListing> listMatchingFiles(const QString &pattern,
                                      const std::function<bool(const QString &)> &alsoKeep = {});

// True when name matches a file-name pattern of '*' and '?', letter case ignored.
bool matchesFilePattern(QStringView name, QStringView pattern);

// The file-name patterns of a text such as FileType: the whole text when it
// holds no ';', else each part between two ';' without the blanks around it,
// empty parts left out ("*.jpg; *.png" gives *.jpg and *.png; ";" none).
QStringList filePatterns(const QString &text);

// True when name matches at least one of patterns.
bool matchesAnyFilePattern(QStringView name, const QStringList &patterns);

// A file name's bytes as text: the UTF-8 parts decoded, every byte that is not
// part of a valid UTF-8 sequence as \xHH with two upper-case hex digits.
QString nameShowingInvalidBytes(QByteArrayView name);
