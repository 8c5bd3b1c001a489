#pragma once

#include <QString>
#include <QStringList>

// The question before a pages run makes the thumbnails that are missing:
// "12 of the 30 photos have no thumbnail in "…". Make them now, 150 pixels on
// the long side?"
QString makeThumbnailsQuestion(qsizetype missing, qsizetype photos, const QString &thumbnailFolder, int longSide);

// One message for the thumbnails that could not be made: how many, and the
// reasons of the first few.
QString thumbnailsNotMadeMessage(const QStringList &reasons);

// The thumbnail folder's text does not end in "/": thumbnails would land
// beside it under names that begin with the folder's own.
QString thumbnailFolderWithoutSlashMessage(const QString &thumbnailFolder);

// Why a missing thumbnail was not made: its photo is missing too.
QString photoMissingReason(const QString &photoPath);

// The summary of a making: "12 made, 18 kept, 1 failed".
QString thumbnailTallyText(qsizetype made, qsizetype kept, qsizetype failed);
