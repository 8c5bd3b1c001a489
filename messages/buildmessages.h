#pragma once

#include "runs/runmessage.h"

#include <QString>
#include <QStringList>
#include <optional>

// What `folvane build` prints on standard output: a line per step.

// "List photos.txt: 3 added, 0 missing, 21 kept"; for a list just made,
// "List photos.txt: written, 24 photos"; ", by date taken" after either for
// a list in the order the photos were taken.
QString buildListLine(const QString &list, qsizetype added, qsizetype missing, qsizetype pruned, qsizetype kept,
                      bool madeNow, bool byDateTaken = false);
// "Thumbnails: 3 made, 21 kept, 0 failed"; with the @2x copies, "…; @2x: 3
// made, 21 kept, 0 failed"
QString buildThumbnailsLine(qsizetype made, qsizetype kept, qsizetype failed,
                            const std::optional<ThumbnailCounts> &doubleSize = std::nullopt);
// "Photo pages: 24" when every page was written; "Photo pages: 24 (3 written,
// 21 unchanged)" when some held their bytes already, "Photo pages: 24 (24
// unchanged)" when all did.
QString buildPagesLine(qsizetype pages, qsizetype unchanged = 0);
// The photos of the list gone from the photo folder (in list order), whose
// blocks stay but get no page, index block or slideshow line; with --prune
// the blocks would go.
QString buildPhotosGoneText(const QString &list, const QStringList &photos);
// The same photos when --strict makes them stop the build before anything is written.
QString buildPhotosGoneStrictText(const QString &list, const QStringList &photos);
// "Removed photos/IMG_0400.html": a file Folvane made for a pruned photo.
QString buildFileRemovedLine(const QString &path);
// The files named as Folvane names a pruned photo's page and thumbnails that
// it cannot show it made, and so leaves in place.
QString buildFilesKeptText(const QStringList &paths);
// The record of the files build made, at path, is a link, folder or anything
// but a regular file, which stops the build before anything is written.
QString buildRecordNotUsableText(const QString &path);
// "Filled index.html: index code", "Filled slideshow.html: slideshow lines",
// "Filled both.html: index code and slideshow lines"; the same with
// "Unchanged" for a page that held those lines already.
QString buildPageFilledLine(const QString &page, bool index, bool slideshow, bool changed);
// No page of the folder holds a pair of marker lines.
QString buildNoMarkedPageLine();
