#include "thumbnail/renderwebp.h"

#include "thumbnail/insrgb.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/renderwithqt.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/webpdecoder.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <limits>

namespace {

// The start of the file that tells the picture's size and coding: past the
// extended header, a colour profile of up to 64 KB and an alpha chunk's header.
constexpr qint64 kHeadBytes = qint64(64) << 10;

// What Qt's reader says of a picture it cannot decode, in Qt's own words and
// translation: a damaged WebP is reported as Qt's reader always reported it.
QString undecodable()
{
    return QImageReader::tr("Unable to read image data");
}

// The size libwebp decodes the picture to: twice the thumbnail's long side,
// so that the final scale has pixels to average, or the picture's own
// size when that is no larger. libwebp scales a lossy picture's colours apart
// from its alpha chunk, which would fringe every edge of the transparency
// with the colour hidden under it; such a picture, and one whose coding the
// header does not tell, is decoded at its own size.
QSize decodeSizeFor(const WebpHeader &header, int longSide)
{
    const bool scalesCleanly = header.coding == WebpHeader::Coding::Lossless
        || (header.coding == WebpHeader::Coding::Lossy && !header.hasAlpha);
    if (!scalesCleanly || longSide > std::numeric_limits<int>::max() / 2)
        return header.size;
    return thumbnailSize(header.size, 2 * longSide);
}

// What a decode holds: libwebp's picture, in the format finishThumbnail works
// on, and while it decodes, the file and libwebp's own buffers.
qint64 bytesToDecode(const WebpHeader &header, QSize decoded, qint64 fileBytes)
{
    const qint64 picture = qint64(decoded.width()) * decoded.height() * 4;
    return picture + fileBytes + webpWorkingBytes(header) + kDecodeOverhead;
}

struct DecodedWebp {
    QImage picture;
    QColorSpace space;
};

// The still picture of the file decoded to size decoded, with its colour
// space; a null picture when the file is damaged, cut short, or is not the
// picture that header describes (changed since its head was read). The file's
// bytes are let go on return.
DecodedWebp decodeStill(QFile &photo, qint64 fileBytes, const WebpHeader &header, QSize decoded,
                        const StopRequest *stop)
{
    const QByteArray file = photo.read(fileBytes);
    const std::optional<WebpHeader> whole = webpHeaderOfHead(file);
    if (!whole || whole->size != header.size || whole->animated)
        return {};
    const WebpDecoder webp(file);
    if (!webp.isValid())
        return {};
    const QByteArray profile = webp.iccProfile();
    return {webp.decode(decoded, whole->hasAlpha, stop),
            profile.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(profile)};
}

// An animation's first frame, laid on its canvas as Qt's reader does.
Result<QImage> renderAnimation(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                               const StopRequest *stop)
{
    QImageReader reader(&photo, "webp");
    reader.setAutoTransform(false);
    return renderWithQt(reader, nullptr, photoPath, longSide, budget, stop);
}

}  // namespace

Result<QImage> renderWebp(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                          const StopRequest *stop)
{
    const std::optional<WebpHeader> header = webpHeaderOfHead(photo.peek(kHeadBytes));
    if (!header)
        return unreadable(photoPath, undecodable());
    if (header->animated)
        return renderAnimation(photo, photoPath, longSide, budget, stop);
    // The page sizes take a WebP as stored, its EXIF unread, and so does its
    // thumbnail.
    const QSize decoded = decodeSizeFor(*header, longSide);
    const qint64 fileBytes = photo.size();
    const qint64 needed = bytesToDecode(*header, decoded, fileBytes);
    const BudgetHold hold(budget, needed);
    if (!hold.held())
        return tooLarge(photoPath, needed, budget);
    const DecodedWebp still = decodeStill(photo, fileBytes, *header, decoded, stop);
    if (still.picture.isNull())
        return unreadable(photoPath, undecodable());
    return inSrgb(finishThumbnail(still.picture, thumbnailSize(header->size, longSide)), still.space);
}
