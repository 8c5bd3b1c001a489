#include "thumbnail/renderwithqt.h"

#include "thumbnail/insrgb.h"
#include "thumbnail/jpegdecoder.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/stoprequest.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/upright.h"

#include <QImageReader>
#include <algorithm>

namespace {

// A picture whose size the header does not give.
constexpr qint64 kUnknownPictureBytes = 64 << 20;

// The bytes a picture of the reader's format takes for each pixel; 4 when the
// reader does not say.
qint64 bytesPerPixel(const QImageReader &reader)
{
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid)
        return 4;
    return std::max<qint64>(4, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
}

}  // namespace

QSize shownSize(QSize stored, bool quarterTurn)
{
    return quarterTurn ? stored.transposed() : stored;
}

Result<QImage> renderWithQt(QImageReader &reader, const JpegHeader *jpeg, const QString &photoPath, int longSide,
                            MemoryBudget &budget, const StopRequest *stop)
{
    const QSize stored = reader.size();
    // A JPEG turns by its header's Orientation, read as the browser reads it;
    // Qt's own reading of it differs from the browser's.
    const QImageIOHandler::Transformations turn = jpeg ? transformationOfExif(jpeg->orientation)
                                                       : reader.transformation();
    const bool quarterTurn = turn.testFlag(QImageIOHandler::TransformationRotate90);
    qint64 bytes = kUnknownPictureBytes;
    if (jpeg && stored.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const int numerator = decodeScaleNumerator(stored, longSide);
        // Rounded down, the request makes Qt pick exactly this numerator.
        const QSize request(std::max<qint64>(1, qint64(stored.width()) * numerator / 8),
                            std::max<qint64>(1, qint64(stored.height()) * numerator / 8));
        if (numerator < 8)
            reader.setScaledSize(request);
        const QSize decoded = decodedSize(stored, numerator);
        bytes = qint64(decoded.width()) * decoded.height() * 4 * 3 + (jpeg->multipleScans ? jpeg->coefficientBytes : 0);
    } else if (stored.isValid()) {
        // The picture as read, the working copy in 32 bits, and the turned
        // copies when the photo is turned.
        const qint64 pixels = qint64(stored.width()) * stored.height();
        bytes = pixels * (bytesPerPixel(reader) + 4 + (turn != QImageIOHandler::TransformationNone ? 8 : 0));
    }
    const BudgetHold hold(budget, bytes + kDecodeOverhead);
    if (!hold.held())
        return tooLarge(photoPath, bytes + kDecodeOverhead, budget);
    // Qt's own check on each picture its readers allocate, in case a header
    // said less than the reader then needs.
    QImageReader::setAllocationLimit(int(std::clamp<qint64>(budget.total() >> 20, 1, 1 << 30)));
    const QImage read = reader.read();
    // A read that the stop ended is made up past that point.
    if (stopAsked(stop))
        return stoppedWhileDrawn(photoPath);
    const QImage picture = upright(read, turn);
    if (picture.isNull())
        return unreadable(photoPath, reader.errorString());
    const QSize shown = stored.isValid() ? shownSize(stored, quarterTurn) : picture.size();
    return inSrgb(finishThumbnail(picture, thumbnailSize(shown, longSide)), picture.colorSpace());
}
