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
