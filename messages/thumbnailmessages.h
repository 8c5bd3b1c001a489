#pragma once

#include "faults/fault.h"
#include "runs/runmessage.h"

#include <QList>
#include <QString>
#include <optional>

// The question before a pages run makes the thumbnails that are missing:
// "12 of the 30 photos have no thumbnail in "…". Make them now, 150 pixels on
// the long side?" With doubleSizeMissing, the @2x copies missing too are
// named, and their long side of twice longSide.
QString makeThumbnailsQuestion(qsizetype missing, qsizetype photos, const QString &thumbnailFolder, int longSide,
                               qsizetype doubleSizeMissing = 0);

// One message for the thumbnails that could not be made: how many, and the
// texts of the first few faults.
QString thumbnailsNotMadeMessage(const QList<Fault> &faults);

// The thumbnail folder's text does not end in "/": thumbnails would land
// beside it under names that begin with the folder's own.
QString thumbnailFolderWithoutSlashMessage(const QString &thumbnailFolder);

// The summary of a making: "12 made, 18 kept, 1 failed"; with the @2x
// copies' own after it when they were made too: "12 made, 18 kept, 1 failed;
// @2x: 12 made, 18 kept, 1 failed".
QString thumbnailTallyText(qsizetype made, qsizetype kept, qsizetype failed,
                           const std::optional<ThumbnailCounts> &doubleSize = std::nullopt);
// The same, told before a pages run's pages: "Thumbnails: 12 made, 18 kept, 1 failed".
QString thumbnailsTalliedMessage(qsizetype made, qsizetype kept, qsizetype failed,
                                 const std::optional<ThumbnailCounts> &doubleSize = std::nullopt);

// What makes thumbnails that a pages run found missing, after its message on
// the images it could not measure: the window's button, and the commands.
QString windowThumbnailsToMakeHint(qsizetype count);
QString commandLineThumbnailsToMakeHint(qsizetype count);
