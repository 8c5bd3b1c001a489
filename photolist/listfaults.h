#pragma once

#include "faults/listfault.h"

#include <QStringView>

// The faults of a list that cannot be read, with what their messages need:
// the entry's number, the line's number in the list and the line's text, cut
// to a readable length. Made for one list text and the caption lines it is
// read with; lineAt is the index in the text where a line begins.
class ListFaults
{
public:
    ListFaults(QStringView text, qsizetype captionLines) : m_text(text), m_captionLines(captionLines) {}

    ListFault emptyList() const;
    // No image line and no end marker from entryStart on; entriesRead entries stand before it.
    ListFault noEndMarker(qsizetype entryStart, qsizetype entriesRead) const;
    // A fault of the line at lineAt, the `line` of entry `entry`: RunsIntoEnd,
    // UnquotedImageName or EndsAfterLine.
    ListFault atLine(ListFault::What what, qsizetype lineAt, ListLine line, qsizetype entry) const;
    // The name on the line at lineAt holds the control character `character`.
    ListFault controlCharacter(qsizetype lineAt, ListLine line, qsizetype entry, QChar character) const;
    // The line has fewer characters than its keyword, quotes or closing character need.
    ListFault shortLine(qsizetype lineAt, ListLine line, qsizetype entry, qsizetype needed) const;
    // The image name is too short to take the intermediate suffix out of it.
    ListFault shortImageName(qsizetype imageAt, const QString &imageName, qsizetype entry,
                             qsizetype suffixLength) const;

private:
    ListFault fault(ListFault::What what) const;
    // The number of the line that begins at `at`, counted by CRs as the list is read.
    qsizetype lineNumberAt(qsizetype at) const;
    // The line that begins at `at`, without its CR, cut short with an ellipsis.
    QString lineTextAt(qsizetype at) const;

    QStringView m_text;
    qsizetype m_captionLines;
};
