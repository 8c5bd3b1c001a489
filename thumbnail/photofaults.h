#pragma once

#include "faults/fault.h"

#include <QString>
#include <QtGlobal>

class MemoryBudget;

// The faults a decode reports, each naming the photo.

// The photo could not be read; a library's text says why.
ThumbnailFault unreadable(const QString &photoPath, const QString &libraryText);

// A fault found without the photo's name (a ThumbnailFault), given it.
Fault withPhotoPath(const Fault &fault, const QString &photoPath);

// A photo whose decode would need more than the whole budget.
ThumbnailFault tooLarge(const QString &photoPath, qint64 needed, const MemoryBudget &budget);

// A JPEG of more scans than scansAllowed, refused before it is decoded.
ThumbnailFault tooManyScans(const QString &photoPath, int scansAllowed);

// A photo whose drawing the run's stop ended; nothing of it is kept.
ThumbnailFault stoppedWhileDrawn(const QString &photoPath);
