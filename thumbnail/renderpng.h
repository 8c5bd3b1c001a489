#pragma once

#include "faults/result.h"

#include <QImage>
#include <QString>

class MemoryBudget;
class QFile;
class StopRequest;

// A PNG's thumbnail, its rows averaged into boxes as libpng decodes them, so
// that no more than a few rows of the picture are held (all of it for an
// interlaced one), then brought to its thumbnail from kReducedMultiple times
// its size or more by the final scale (finishThumbnail): in sRGB by its colour
// chunks, transparency kept. A PNG stays as stored: Qt's reader, like the size
// reader, turns none by an eXIf chunk. photo is open and at its start; what
// the decode holds is taken from budget while it lasts. Once stop (when not
// null) is asked, the decode under way fails with the cause Stopped.
Result<QImage> renderPng(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                         const StopRequest *stop = nullptr);
