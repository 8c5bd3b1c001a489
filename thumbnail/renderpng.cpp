#include "thumbnail/renderpng.h"

#include "thumbnail/boxaverager.h"
#include "thumbnail/insrgb.h"
#include "thumbnail/lanczosscale.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/pngdecoder.h"
#include "thumbnail/stoppablereading.h"
#include "thumbnail/thumbnailscale.h"

#include <QFile>

namespace {

// What the reduction and the scale hold besides the decode: the reduced
// picture, the Lanczos filter's light and the thumbnail, and its copy in sRGB.
qint64 scaleBytes(QSize stored, int side, QSize target)
{
    const QSize reduced((stored.width() + side - 1) / side, (stored.height() + side - 1) / side);
    return BoxAverager::bytesHeld(stored, side) + lanczosBytesHeld(reduced, target)
        + qint64(target.width()) * target.height() * 4;
}

}  // namespace

Result<QImage> renderPng(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                         const StopRequest *stop)
{
    // libpng reads an interlaced picture whole in one call, which only its
    // reads can end.
    StoppableReading reading(photo, stop);
    PngDecoder png(reading, photoPath, stop);
    if (!png.readHeader())
        return png.fault();
    const PngHeader &header = png.header();
    const QSize stored(header.width, header.height);
    const int side = boxSide(stored, longSide);
    const QSize target = thumbnailSize(stored, longSide);
    const qint64 needed = png.bytesHeld() + scaleBytes(stored, side, target) + kDecodeOverhead;
    const BudgetHold hold(budget, needed);
    if (!hold.held())
        return tooLarge(photoPath, needed, budget);

    BoxAverager averager(stored, side, header.samples);
    if (averager.reduced().isNull())
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                  ThumbnailFault::Cause::NotEnoughMemory);
    if (!png.decodeRows([&averager](const uchar *row) { averager.addRow(row); }))
        return png.fault();
    // The last boxes of a row and of the picture may hold less than a box.
    const QSizeF boxes(double(stored.width()) / side, double(stored.height()) / side);
    const QImage thumbnail = finishThumbnail(averager.reduced(), target, boxes);
    if (thumbnail.isNull())
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                  ThumbnailFault::Cause::NotEnoughMemory);
    return inSrgb(thumbnail, header.colourSpace);
}
