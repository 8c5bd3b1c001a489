#include "thumbnail/renderpng.h"

#include "thumbnail/boxaverager.h"
#include "thumbnail/insrgb.h"
#include "thumbnail/lanczosscale.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/pngdecoder.h"
#include "thumbnail/thumbnailscale.h"

#include <QFile>

namespace {

// The reduced picture and the scale's light, four floats a pixel, twice.
qint64 reducedBytes(QSize stored, int side)
{
    return BoxAverager::bytesHeld(stored, side) * 9;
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
    const QImage thumbnail = lanczosScaled(averager.reduced(), thumbnailSize(stored, longSide));
    if (thumbnail.isNull())
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                  ThumbnailFault::Cause::NotEnoughMemory);
    return inSrgb(thumbnail, header.colourSpace);
}
