#include "thumbnail/thumbnailstages.h"

#include "files/readfile.h"
#include "thumbnail/cmyktosrgb.h"
#include "thumbnail/filecutshort.h"
#include "thumbnail/jpegdecoder.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photoformat.h"
#include "thumbnail/readerwarnings.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/upright.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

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

// A photo whose decode would need more than the whole budget.
ThumbnailFault tooLarge(const QString &photoPath, qint64 needed, const MemoryBudget &budget)
{
    ThumbnailFault fault = ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                              ThumbnailFault::Cause::TooLarge);
    fault.memoryNeeded = needed;
    fault.memoryAllowed = budget.total();
    return fault;
}

// The photo opened for reading, when it is a regular file: a pipe or a device
// under a photo's name would wait for a writer or never end.
Done openPhoto(QFile &photo)
{
    const Done opened = openForReading(photo);
    if (opened)
        return {};
    const FileFault &fault = std::get<FileFault>(opened.fault());
    if (fault.what == FileFault::What::NotRegularFile)
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photo.fileName(),
                                  ThumbnailFault::Cause::NotRegularFile);
    return ThumbnailFault::ofSystemError(ThumbnailFault::What::PhotoUnreadable, photo.fileName(), fault.systemError);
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
Result<QImage> renderCmyk(JpegDecoder &jpeg, const QString &photoPath, int longSide, MemoryBudget &budget)
{
    const JpegHeader &header = jpeg.header();
    // The photo was read; what it lacks is what its colours mean.
    if (header.iccProfile.isEmpty())
        return ThumbnailFault::of(ThumbnailFault::What::CmykWithoutProfile, photoPath);
    const QSize stored(header.width, header.height);
    const int numerator = decodeScaleNumerator(stored, longSide);
    const QSize decoded = decodedSize(stored, numerator);
    const qint64 pictureBytes = qint64(decoded.width()) * decoded.height() * (4 + 3 + 2 * 4);
    const qint64 coefficients = header.multipleScans ? header.coefficientBytes : 0;
    const BudgetHold hold(budget, pictureBytes + coefficients + kDecodeOverhead);
    if (!hold.held())
        return tooLarge(photoPath, pictureBytes + coefficients + kDecodeOverhead, budget);
    jpeg.limitMemory(coefficients + kDecodeOverhead);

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
Result<QImage> renderFromDc(JpegDecoder &jpeg, const QString &photoPath, int longSide, MemoryBudget &budget)
{
    const JpegHeader &header = jpeg.header();
    const QSize decoded = decodedSize({header.width, header.height}, 1);
    const qint64 needed = header.coefficientBytes + qint64(decoded.width()) * decoded.height() * 4 * 3
        + kDecodeOverhead;
    const BudgetHold hold(budget, needed);
    if (!hold.held())
        return tooLarge(photoPath, needed, budget);
    jpeg.limitMemory(header.coefficientBytes + kDecodeOverhead);
    const QImage picture = jpeg.decodeEighthFromDc();
    if (picture.isNull())
        return jpeg.fault();
    const QColorSpace space = header.iccProfile.isEmpty() ? QColorSpace()
                                                          : QColorSpace::fromIccProfile(header.iccProfile);
    const QImage turned = upright(picture, transformationOfExif(header.orientation));
    return inSrgb(finishThumbnail(turned, targetOf(header, longSide)), space);
}

// The bytes a picture of the reader's format takes for each pixel; 4 when the
// reader does not say.
qint64 bytesPerPixel(const QImageReader &reader)
{
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid)
        return 4;
    return std::max<qint64>(4, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
}

// Everything else through Qt's reader: a JPEG decoded at a fraction of its size
// by libjpeg, any other format whole.
Result<QImage> renderWithQt(QImageReader &reader, const JpegHeader *jpeg, const QString &photoPath, int longSide,
                            MemoryBudget &budget)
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
    const QImage picture = upright(reader.read(), turn);
    if (picture.isNull())
        return unreadable(photoPath, reader.errorString());
    const QSize shown = stored.isValid() ? shownSize(stored, quarterTurn) : picture.size();
    return inSrgb(finishThumbnail(picture, thumbnailSize(shown, longSide)), picture.colorSpace());
}

// A JPEG: through libjpeg when Qt's reader cannot do what it needs, else
// through the reader, decoded at the least fraction that is large enough.
Result<QImage> renderJpeg(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget)
{
    JpegHeader header;
    {
        JpegDecoder jpeg(photoPath, photo.handle());
        if (!jpeg.readHeader())
            return jpeg.fault();
        header = jpeg.header();
        if (header.cmyk)
            return renderCmyk(jpeg, photoPath, longSide, budget);
        if (header.progressive && decodeScaleNumerator({header.width, header.height}, longSide) == 1)
            return renderFromDc(jpeg, photoPath, longSide, budget);
    }
    // libjpeg moved the offset that the file shares with it.
    if (!photo.seek(0))
        return ThumbnailFault::ofSystemError(ThumbnailFault::What::PhotoUnreadable, photoPath, EIO);
    QImageReader reader(&photo, "jpeg");
    reader.setAutoTransform(false);
    return renderWithQt(reader, &header, photoPath, longSide, budget);
}

Result<QImage> renderAnyFormat(const QString &photoPath, int longSide, MemoryBudget &budget)
{
    QFile photo(photoPath);
    if (const Done opened = openPhoto(photo); !opened)
        return opened.fault();
    // The content decides, whatever the name says: only the formats that the
    // size reader measures are drawn.
    const QByteArray format = photoFormatOfHead(photo.peek(kPhotoFormatHeadSize));
    if (format.isEmpty())
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                  ThumbnailFault::Cause::NotAnImageFormat);
    if (format == "jpeg")
        return renderJpeg(photo, photoPath, longSide, budget);
    const ThumbnailFault::Cause cutShort = cutShortCause(photo, photo.size(), format);
    if (cutShort != ThumbnailFault::Cause::None)
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath, cutShort);
    if (!photo.seek(0))
        return ThumbnailFault::ofSystemError(ThumbnailFault::What::PhotoUnreadable, photoPath, EIO);
    QImageReader reader(&photo, format);
    // The reader reports the turn and upright() makes it: Qt 6.4's own turn
    // drops the colour space, and a turned wide-gamut photo would come out dull.
    reader.setAutoTransform(false);
    return renderWithQt(reader, nullptr, photoPath, longSide, budget);
}

}  // namespace

Result<QImage> renderThumbnail(const QString &photoPath, int longSide, MemoryBudget *budget)
{
    // Qt's JPEG reader fills in what libjpeg finds damaged or missing, and says
    // so in a warning alone.
    const ReaderWarnings warnings(photoPath);
    // A photo made on its own holds no more than a batch's whole budget.
    MemoryBudget alone(kDefaultMemoryBudget);
    Result<QImage> rendered = renderAnyFormat(photoPath, longSide, budget ? *budget : alone);
    if (rendered && !warnings.damage().isEmpty())
        return unreadable(photoPath, warnings.damage());
    return rendered;
}
