#pragma once

#include "runs/runmessage.h"

#include <QString>
#include <optional>

// What `folvane build` prints on standard output: a line per step.

// "List photos.txt: 3 added, 0 missing, 21 kept"; for a list just made,
// "List photos.txt: written, 24 photos".
QString buildListLine(const QString &list, qsizetype added, qsizetype missing, qsizetype pruned, qsizetype kept,
                      bool madeNow);
// "Thumbnails: 3 made, 21 kept, 0 failed"; with the @2x copies, "…; @2x: 3
// made, 21 kept, 0 failed"
QString buildThumbnailsLine(qsizetype made, qsizetype kept, qsizetype failed,
                            const std::optional<ThumbnailCounts> &doubleSize = std::nullopt);
// "Photo pages: 24"
QString buildPagesLine(qsizetype pages);
// "Filled index.html: index code", "Filled slideshow.html: slideshow lines",
// "Filled both.html: index code and slideshow lines"; the same with
// "Unchanged" for a page that held those lines already.
QString buildPageFilledLine(const QString &page, bool index, bool slideshow, bool changed);
// No page of the folder holds a pair of marker lines.
QString buildNoMarkedPageLine();
