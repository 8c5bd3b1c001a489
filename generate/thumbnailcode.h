#pragma once

#include <QString>
#include <QStringList>

// Everything one entry's block on the index page shows, as plain values.
struct ThumbnailBlock {
    QString indent;        // the blanks in front of the block's lines
    QString graphicsPath;  // web path of the pages, joined to pageName as typed
    QString pageName;
    QString thumbnailPath;  // web path of the thumbnails, joined to thumbName as typed
    QString thumbName;
    int width = 0;  // the thumbnail's size in pixels, 0 to 65,535
    int height = 0;
    QString altText;
    QStringList captions;  // the caption lines the entry has
    int captionLines = 0;  // how many caption lines to write
};

// The block's lines, 5 + n of them, where n is captionLines, none when it is 0
// or negative, and never more than the captions the entry has. Texts and paths
// go in unchanged, without HTML escaping; pageName and thumbName go into their
// href and src as urlNameInAttributeAfter writes them after their paths, so
// that no name makes a link a script's or another scheme's address.
QStringList thumbnailCodeLines(const ThumbnailBlock &block);
