#pragma once

#include <QString>

// What `list --update` prints on standard output.

// One line per photo that changed the list: "added: IMG_0010.jpg",
// "missing: IMG_0007.jpg", "pruned: IMG_0007.jpg".
QString photoAddedLine(const QString &imageName);
QString photoMissingLine(const QString &imageName);
QString photoPrunedLine(const QString &imageName);

// The summary: "3 added, 1 missing, 297 kept"; with pruned blocks
// "3 added, 1 pruned, 297 kept", and both when there are both; for a list
// kept in the order the photos were taken, then ", by date taken".
QString listUpdateTallyText(qsizetype added, qsizetype missing, qsizetype pruned, qsizetype kept,
                            bool byDateTaken = false);
