#include "thumbnail/thumbnailstages.h"

#include "thumbnail/cmyktosrgb.h"
#include "thumbnail/filecutshort.h"
#include "thumbnail/jpegdecoder.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/readerwarnings.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/upright.h"

#include <QColorSpace>
#include <QImageReader>
#include <algorithm>
#include <vector>

namespace {

// Qt refuses larger pictures; the memory budget, not this, keeps a batch small.
constexpr int kAllocationLimitMegabytes = 1024;
// What a decode needs besides its pictures: libjpeg's rows, the reader, slack.
constexpr qint64 kDecodeOverhead = 1 << 20;
// A picture whose size the header does not give.
constexpr qint64 kUnknownPictureBytes = 64 << 20;

// The photo could not be read; a library's text says why.
ThumbnailFault unreadable(const QString &photoPath, const QString &libraryText)
{
    return ThumbnailFault::ofLibraryText(ThumbnailFault::What::PhotoUnreadable, photoPath, libraryText);
}

// A fault found without the photo's name, given it.
Fault ofPhoto(const Fault &fault, const QString &photoPath)
{
    ThumbnailFault named = std::get<ThumbnailFault>(fault);
    named.path = photoPath;
    return named;
}

QSize shownSize(QSize stored, bool quarterTurn)
{
    return quarterTurn ? stored.transposed() : stored;
}

// The thumbnail's size for a JPEG that libjpeg decodes here, turned by its tag.
QSize targetOf(const JpegHeader &header, int longSide)
{
    return thumbnailSize(shownSize({header.width, header.height}, header.orientation >= 5), longSide);
}

// Leaves the thumbnail in sRGB and untagged, as the web takes untagged pictures.
QImage inSrgb(QImage thumbnail, const QColorSpace &photoSpace)
{
    if (photoSpace.isValid() && photoSpace != QColorSpace(QColorSpace::SRgb)
        && thumbnail.format() != QImage::Format_Grayscale8) {
        thumbnail.setColorSpace(photoSpace);
        thumbnail.convertToColorSpace(QColorSpace::SRgb);
    }
    thumbnail.setColorSpace(QColorSpace());
    return thumbnail;
}

// A CMYK JPEG: libjpeg's samples through the embedded profile, since Qt's reader
// would turn them into RGB without it.
Result<QImage> renderCmyk(JpegDecoder &jpeg, const QString &photoPath, int longSide, MemoryBudget *budget)
{
    const JpegHeader &header = jpeg.header();
    // The photo was read; what it lacks is what its colours mean.
    if (header.iccProfile.isEmpty())
        return ThumbnailFault::of(ThumbnailFault::What::CmykWithoutProfile, photoPath);
    const QSize stored(header.width, header.height);
    const int numerator = decodeScaleNumerator(stored, longSide);
    const QSize decoded = decodedSize(stored, numerator);
    const qint64 pictureBytes = qint64(decoded.width()) * decoded.height() * (4 + 3 + 2 * 4);
    const BudgetHold hold(budget, pictureBytes + (header.progressive ? header.coefficientBytes : 0) + kDecodeOverhead);

    std::vector<unsigned char> samples;
    int width = 0;
    int height = 0;
    if (!jpeg.decodeCmyk(numerator, samples, width, height))
        return jpeg.fault();
    const Result<QImage> srgb = cmykToSrgb(samples.data(), width, height, header.invertedCmyk, header.iccProfile);
    if (!srgb)
        return ofPhoto(srgb.fault(), photoPath);
    const QImage turned = upright(*srgb, transformationOfExif(header.orientation));
    return finishThumbnail(turned, targetOf(header, longSide));
}

// A large progressive JPEG: its thumbnail needs no more than 1/8 of its size,
// which its first scans give (Qt's reader would decode every scan).
Result<QImage> renderFromDc(JpegDecoder &jpeg, int longSide, MemoryBudget *budget)
{
    const JpegHeader &header = jpeg.header();
    const QSize decoded = decodedSize({header.width, header.height}, 1);
    const BudgetHold hold(
        budget, header.coefficientBytes + qint64(decoded.width()) * decoded.height() * 4 * 3 + kDecodeOverhead);
    const QImage picture = jpeg.decodeEighthFromDc();
    if (picture.isNull())
        return jpeg.fault();
    const QColorSpace space = header.iccProfile.isEmpty() ? QColorSpace()
                                                          : QColorSpace::fromIccProfile(header.iccProfile);
    const QImage turned = upright(picture, transformationOfExif(header.orientation));
    return inSrgb(finishThumbnail(turned, targetOf(header, longSide)), space);
}

// Everything else through Qt's reader: a JPEG decoded at a fraction of its size
// by libjpeg, any other format whole.
Result<QImage> renderWithQt(QImageReader &reader, const JpegHeader *jpeg, const QString &photoPath, int longSide,
                            MemoryBudget *budget)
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
        bytes = qint64(decoded.width()) * decoded.height() * 4 * 3 + (jpeg->progressive ? jpeg->coefficientBytes : 0);
    } else if (stored.isValid()) {
        bytes = qint64(stored.width()) * stored.height() * 4 * 2;
    }
    const BudgetHold hold(budget, bytes + kDecodeOverhead);
    const QImage picture = upright(reader.read(), turn);
    if (picture.isNull())
        return unreadable(photoPath, reader.errorString());
    const QSize shown = stored.isValid() ? shownSize(stored, quarterTurn) : picture.size();
    return inSrgb(finishThumbnail(picture, thumbnailSize(shown, longSide)), picture.colorSpace());
}

Result<QImage> renderAnyFormat(const QString &photoPath, int longSide, MemoryBudget *budget)
{
    QImageReader reader(photoPath);
    // The reader reports the turn and upright() makes it: Qt 6.4's own turn
    // drops the colour space, and a turned wide-gamut photo would come out dull.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return unreadable(photoPath, reader.errorString());
    if (format != "jpeg") {
        const ThumbnailFault::Cause cutShort = cutShortCause(photoPath, format);
        if (cutShort != ThumbnailFault::Cause::None)
            return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath, cutShort);
        return renderWithQt(reader, nullptr, photoPath, longSide, budget);
    }
    JpegHeader header;
    {
        JpegDecoder jpeg(photoPath);
        if (!jpeg.readHeader())
            return jpeg.fault();
        header = jpeg.header();
        if (header.cmyk)
            return renderCmyk(jpeg, photoPath, longSide, budget);
        if (header.progressive && decodeScaleNumerator({header.width, header.height}, longSide) == 1)
            return renderFromDc(jpeg, longSide, budget);
    }
    return renderWithQt(reader, &header, photoPath, longSide, budget);
}

}  // namespace

Result<QImage> renderThumbnail(const QString &photoPath, int longSide, MemoryBudget *budget)
{
    // Qt's JPEG reader fills in what libjpeg finds damaged or missing, and says
    // so in a warning alone.
    const ReaderWarnings warnings;
    Result<QImage> rendered = renderAnyFormat(photoPath, longSide, budget);
    if (rendered && !warnings.damage().isEmpty())
        return unreadable(photoPath, warnings.damage());
    return rendered;
}
