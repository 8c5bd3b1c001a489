#pragma once

#include "faults/result.h"

#include <QImage>
#include <QString>

class MemoryBudget;
class QFile;
class StopRequest;

// A JPEG's thumbnail: a large progressive photo's from its DC scans (through
// the reader of those scans, or libjpeg when that reader does not take the
// file), a CMYK one's through libjpeg, any other through Qt's reader, decoded
// at the least fraction that is large enough. photo is open and at its start.
// A file of many scans is first walked by its markers: refused (TooManyScans)
// when it has more than any encoder writes, damaged (EndsBeforeLastScan) when
// it ends before its End Of Image. Once stop (when not null) is asked, a decode
// under way ends early; its result is then to be thrown away.
Result<QImage> renderJpeg(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                          const StopRequest *stop = nullptr);
