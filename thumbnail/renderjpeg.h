#pragma once

#include "faults/result.h"

#include <QImage>
#include <QString>

class MemoryBudget;
class QFile;

// A JPEG's thumbnail: a large progressive photo's from its DC scans (through
// the reader of those scans, or libjpeg when that reader does not take the
// file), a CMYK one's through libjpeg, any other through Qt's reader, decoded
// at the least fraction that is large enough. photo is open and at its start.
Result<QImage> renderJpeg(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget);
