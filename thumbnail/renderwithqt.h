#pragma once

#include "faults/result.h"

#include <QImage>
#include <QSize>
#include <QString>

class MemoryBudget;
class QImageReader;
class StopRequest;
struct JpegHeader;

// The size a picture stored at size stored is shown at, turned a quarter or not.
QSize shownSize(QSize stored, bool quarterTurn);

// A photo through Qt's reader: a JPEG (jpeg, its header as libjpeg read it)
// decoded at the least fraction of its size that is large enough, any other
// format whole; upright, in sRGB and brought to its thumbnail. The memory the
// decode needs is held from budget while it lasts. When stop (if not null) was
// asked by the end of the read, the photo fails with the cause Stopped, its
// picture neither turned nor scaled.
Result<QImage> renderWithQt(QImageReader &reader, const JpegHeader *jpeg, const QString &photoPath, int longSide,
                            MemoryBudget &budget, const StopRequest *stop = nullptr);
