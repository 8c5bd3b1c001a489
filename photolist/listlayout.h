#pragma once

#include "photolist/listfile.h"
#include "photolist/photoentry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// Where the blocks and lines of a list file stand, and new lines written as
// the file writes its own: what merging a list with its folder needs to keep
// every other byte of the file as it is.

// One block of the list, as the merge sees it. Lines are counted from 0 in
// the list's CR LF text, where each line of the file is one line.
struct ListBlock {
    QString name;
    qsizetype firstLine = 0;
    qsizetype endLine = 0;     // the line after its last
    bool startsLine = true;    // false for a block that the reader found inside a line
    bool emptyBefore = false;  // the line before it is empty
    bool emptyAfter = false;   // the line after it is empty
    bool present = false;      // its photo is in the folder
    bool removed = false;
};

// The blocks of the entries, found where ParsePhotoList finds them (see its
// reading rules) in a text it has read without a fault; endMarkerLine is the
// line of the end marker.
std::vector<ListBlock> blocksOf(QStringView text, const std::vector<PhotoEntry> &entries, qsizetype captionLines,
                                qsizetype &endMarkerLine);

// The byte offsets in bytes at which the lines (sorted, each once) begin, the
// lines broken at CR LF, LF and CR as photoListOfFileBytes breaks them; the
// size of bytes for a line past the last.
std::vector<qsizetype> lineOffsetsOf(QByteArrayView bytes, const std::vector<qsizetype> &lines);

// The file's line end: its first one, or LF in a file that has none.
QByteArray lineEndOf(QByteArrayView bytes);

// New lines as the file writes them.
class LineWriter
{
public:
    explicit LineWriter(QByteArrayView file) : m_lineEnd(lineEndOf(file)) {}

    // The bytes of a block of CR LF lines, in the file's line end and in
    // encoding; in windows-1252 a character it cannot hold becomes "?".
    // Whether they read back as the block is for the caller to check.
    QByteArray blockBytes(QStringView block, ListEncoding encoding) const;
    void appendEmptyLine(QByteArray &out) const { out.append(m_lineEnd); }

private:
    QByteArray m_lineEnd;
};
