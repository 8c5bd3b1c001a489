#pragma once

#include "faults/result.h"

#include <QImage>
#include <QString>

class MemoryBudget;
class QFile;

// A JPEG's thumbnail: through libjpeg when Qt's reader cannot do what it needs
// (CMYK, a large progressive photo), else through the reader, decoded at the
// least fraction that is large enough. photo is open and at its start.
Result<QImage> renderJpeg(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget);
