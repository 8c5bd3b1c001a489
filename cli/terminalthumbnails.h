#pragma once

#include "cli/progressline.h"
#include "thumbnail/thumbnailbatch.h"

#include <QList>
#include <cstdio>
#include <optional>

// How the command line makes thumbnails.
struct ThumbnailChoice {
    std::optional<int> longSide;   // nullopt: as the gallery's thumbnails have it
    int jobs = 0;                  // side by side; 0 for one per core
};

// What making the missing thumbnails of a list came to.
struct ThumbnailsMade {
    ThumbnailTally tally;          // failures include the photos that are missing
    qsizetype kept = 0;            // thumbnails that were there, before or meanwhile
    bool folderWithoutSlash = false;  // nothing was made: the folder's text lacks its "/"
};

// Makes the thumbnails of jobs that are missing, showing each photo on the
// progress line and writing each thumbnail made, by its path, as a line to
// madeLines when it is given. A missing thumbnail whose photo is missing too
// counts as failed. A caught stop signal stops the making at the next photo,
// with the thumbnails already made whole. Nothing is made, and the message is
// printed, when thumbnailFolder does not end in "/".
ThumbnailsMade makeMissingThumbnails(const QList<ThumbnailJob> &jobs, const QString &thumbnailFolder,
                                     const ThumbnailChoice &choice, ProgressLine &progress, std::FILE *madeLines);
