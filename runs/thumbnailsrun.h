#pragma once

#include "config/configuration.h"
#include "files/folderpath.h"
#include "photolist/photoentry.h"
#include "runs/runhost.h"
#include "runs/runresult.h"
#include "runs/sitetemplates.h"
#include "thumbnail/thumbnail.h"

#include <QList>
#include <optional>
#include <vector>

// A list's thumbnails, sorted by what they need, each list in list order.
struct ThumbnailNeeds {
    QList<ThumbnailJob> toMake;        // missing while the photo is there
    QList<ThumbnailJob> photoMissing;  // missing with their photo: they cannot be made
    qsizetype present = 0;             // thumbnails there already
};

// Which of an entry's thumbnails: the one its ThumbName names, or its copy at
// twice the long side, named by doubleSizeName(ThumbName).
enum class ThumbnailCopy { Ordinary, DoubleSize };

// The thumbnail folder joined to each entry's ThumbName (or the @2x copy's
// name), and the photo folder to its ImageName where the thumbnail is missing.
// A thumbnail name taken by anything (a folder, a link that leads nowhere)
// counts as there. Looks at the file system only; never fails.
ThumbnailNeeds thumbnailNeeds(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                              const FolderPath &thumbnailFolder, ThumbnailCopy copy = ThumbnailCopy::Ordinary);

// The pages run's thumbnails step, after the list is planned and before any
// page is written: the missing thumbnails made on every core as the host
// answers, each photo shown through photoIsNext, a stop taken between photos.
// With the answer's doubleSize, or when the pages in use name the @2x copies
// (pagesNameDoubleSize), the missing copies are made after them, at twice the
// long side; the copy of a photo whose thumbnail failed is not
// tried again (it counts as failed, its fault told once).
// Tells ThumbnailFolderWithoutSlash (and makes none) when the folder does not
// join names, and after a making ThumbnailsNotMade and ThumbnailsTallied.
// Stopped when the host stopped it (the thumbnails made are whole), else
// Finished: the pages go on, whatever became of the thumbnails.
RunResult::Ending makeThumbnailsBeforePages(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                                            const FolderPath &thumbnailFolder, RunHost &host,
                                            bool pagesNameDoubleSize = false);

// What the thumbnails run came to.
struct ThumbnailsRunResult {
    RunResult::Ending ending = RunResult::Ending::Finished;
    ThumbnailCounts counts;
    std::optional<ThumbnailCounts> doubleSizeCounts;  // the @2x copies', when the answer asked for them
};

// The thumbnails run: the list read with settings, its missing thumbnails made
// as the pages run's step makes them, and nothing else written. Each thumbnail
// made goes to the output by its path, a line of its own, as it is made; each
// failure is told as ThumbnailNotMade after the making. Failed when the list
// cannot be read or the thumbnail folder does not join names (told), Stopped
// when the host stopped it. The @2x copies are made as in the pages run's
// step, the pages being those that templates give (the site's own by default).
// The entries whose image name leftOut holds are left alone (parsedList).
ThumbnailsRunResult thumbnailsRun(const Configuration &settings, const QString &listText, RunHost &host,
                                  const TemplateFiles &templates = {}, const QStringList &leftOut = {});
