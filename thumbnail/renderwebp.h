#pragma once

#include "faults/result.h"

#include <QImage>
#include <QString>

class MemoryBudget;
class QFile;
class StopRequest;

// A WebP's thumbnail: a still picture decoded by libwebp straight to twice the
// thumbnail's long side, or at its own size when that is no larger; an
// animation's first frame through Qt's reader. Drawn as stored, in sRGB from
// its ICC profile, transparency kept. What the decode needs (the file, the
// decoded picture and libwebp's own buffers) is held from budget while it
// lasts; a damaged or cut-short file fails with Qt's reader's text, as any
// photo that the reader cannot decode. photo is open and at its start. Once
// stop (when not null) is asked, the decode of a still picture under way ends
// early; its result is then to be thrown away.
Result<QImage> renderWebp(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                          const StopRequest *stop = nullptr);
