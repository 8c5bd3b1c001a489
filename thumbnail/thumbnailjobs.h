#pragma once

#include "photolist/photoentry.h"
#include "thumbnail/thumbnail.h"

#include <QList>
#include <QString>
#include <vector>

// The thumbnail job of every entry, in list order: photoFolder joined to its
// ImageName and thumbnailFolder to its ThumbName, as typed, as the pages run
// joins them.
QList<ThumbnailJob> thumbnailJobsOf(const std::vector<PhotoEntry> &entries, const QString &photoFolder,
                                    const QString &thumbnailFolder);

// What the thumbnails of a list need: the ones to make (missing, their photo
// there), the missing ones whose photo is missing too, and how many are there.
struct ThumbnailNeeds {
    QList<ThumbnailJob> toMake;
    QList<ThumbnailJob> photoMissing;
    qsizetype present = 0;
};
ThumbnailNeeds thumbnailNeedsOf(const QList<ThumbnailJob> &jobs);

// Whether thumbnails can be made into the folder as typed: the empty text
// stands for the current folder, any other text must end in "/", since
// thumbnail names are joined to it as they are.
bool thumbnailFolderUsable(const QString &thumbnailFolder);
