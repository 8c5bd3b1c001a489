#pragma once

#include <QString>
#include <QStringView>

// A line of an entry as the list is read: which line it is, for the messages.
struct ListLine {
    enum Kind { Image, Thumbnail, Alt, Caption };
    Kind kind = Image;
    qsizetype caption = 0;       // for a caption line: its number, from 1
    qsizetype captionLines = 0;  // for a caption line: the caption lines read per entry
};

// The messages for a list that cannot be read. Each says what is wrong and where:
// the entry's number, the line's number in the list and the line's text, cut to a
// readable length. lineAt is the index in text where the line begins.

QString emptyListProblem();
// No image line and no end marker from entryStart on; entriesRead entries stand before it.
QString noEndMarkerProblem(QStringView text, qsizetype entryStart, qsizetype entriesRead,
                           qsizetype captionLines);
// The line has no line end before the end of the text.
QString runsIntoEndProblem(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry);
// The line has fewer characters than its keyword, quotes or closing character need.
QString shortLineProblem(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry,
                         qsizetype needed);
// The image line does not hold its name between its two double quotes, after
// "image="" and at the end of the line, or the name holds a double quote.
QString unquotedImageNameProblem(QStringView text, qsizetype lineAt, qsizetype entry);
// The line's CR is the last character of the text: nothing, not even "END", follows.
QString endsAfterLineProblem(QStringView text, qsizetype lineAt, ListLine what, qsizetype entry);
// The image name is too short to take the intermediate suffix out of it.
QString shortImageNameProblem(QStringView text, qsizetype imageAt, const QString &imageName,
                              qsizetype entry, qsizetype suffixLength);
