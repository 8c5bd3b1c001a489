#include "thumbnail/renderpng.h"

#include "thumbnail/boxaverager.h"
#include "thumbnail/insrgb.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/pngdecoder.h"
#include "thumbnail/thumbnailscale.h"

#include <QFile>

namespace {

// The reduced picture and what finishThumbnail makes of it: the working
// copy, the scaled one and the sharpened one, four bytes a pixel at most.
qint64 reducedBytes(QSize stored, int side)
{
    return BoxAverager::bytesHeld(stored, side) * 4;
}

}  // namespace

Result<QImage> renderPng(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget)
{
    PngDecoder png(photo, photoPath);
    if (!png.readHeader())
        return png.fault();
    const PngHeader &header = png.header();
    const QSize stored(header.width, header.height);
    const int side = boxSide(stored, longSide);
    const qint64 needed = png.bytesHeld() + reducedBytes(stored, side) + kDecodeOverhead;
    const BudgetHold hold(budget, needed);
    if (!hold.held())
        return tooLarge(photoPath, needed, budget);

    BoxAverager averager(stored, side, header.samples);
    if (averager.reduced().isNull())
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                  ThumbnailFault::Cause::NotEnoughMemory);
    if (!png.decodeRows([&averager](const uchar *row) { averager.addRow(row); }))
        return png.fault();
    return inSrgb(finishThumbnail(averager.reduced(), thumbnailSize(stored, longSide)), header.colourSpace);
}
