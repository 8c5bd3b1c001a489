#include "thumbnail/renderjpeg.h"

#include "thumbnail/cmyktosrgb.h"
#include "thumbnail/dcpicture.h"
#include "thumbnail/insrgb.h"
#include "thumbnail/jpegdecoder.h"
#include "thumbnail/jpegscancount.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/progressivedc.h"
#include "thumbnail/renderwithqt.h"
#include "thumbnail/stoppablereading.h"
#include "thumbnail/thumbnailscale.h"
#include "thumbnail/upright.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <optional>
#include <vector>

namespace {

// The most scans a JPEG is drawn with. The progressions that encoders write
// have about ten (libjpeg's: 10 for a colour photo, 6 for a grey one), yet
// each scan costs a decode a pass over the picture's blocks, so that a file of
// a megabyte or two of repeated scans would take minutes. 300 is far more
// than any encoder writes.
constexpr int kMostJpegScans = 300;

// A multi-scan JPEG's scans, counted by its markers before anything decodes
// it: refused when there are more than kMostJpegScans, and damaged when the
// file ends before its End Of Image, since Qt's reader would fill in the
// scans that are missing without a word.
Done checkScans(const QFile &photo, const QString &photoPath)
{
    const JpegScans scans = countJpegScans(photo.handle(), kMostJpegScans);
    if (scans.count > kMostJpegScans)
        return tooManyScans(photoPath, kMostJpegScans);
    if (!scans.reachesEnd)
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                  ThumbnailFault::Cause::EndsBeforeLastScan);
    return {};
}

// The thumbnail's size for a JPEG that libjpeg decodes here, turned by its tag.
QSize targetOf(const JpegHeader &header, int longSide)
{
    return thumbnailSize(shownSize({header.width, header.height}, header.orientation >= 5), longSide);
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
        return withPhotoPath(srgb.fault(), photoPath);
    const QImage turned = upright(*srgb, transformationOfExif(header.orientation));
    return finishThumbnail(turned, targetOf(header, longSide));
}

// The 1/8 picture brought to the thumbnail, upright and in sRGB.
QImage thumbnailOfEighth(const QImage &picture, const JpegHeader &header, int longSide)
{
    const QColorSpace space = header.iccProfile.isEmpty() ? QColorSpace()
                                                          : QColorSpace::fromIccProfile(header.iccProfile);
    const QImage turned = upright(picture, transformationOfExif(header.orientation));
    return inSrgb(finishThumbnail(turned, targetOf(header, longSide)), space);
}

// A large progressive JPEG through the reader of its DC scans alone, which
// holds one value a block where libjpeg would hold all 64. Nothing when that
// reader does not take the file (another kind of frame, damage, a picture the
// budget cannot hold): libjpeg then decodes it or says what is wrong with it.
std::optional<QImage> renderFromOwnDc(const QFile &photo, const JpegHeader &header, int longSide, MemoryBudget &budget)
{
    if (header.warned || (header.components != 1 && !header.ycc && !header.rgb))
        return std::nullopt;
    const qint64 planeBytes = dcPlaneBytes(header.coefficientBytes);
    const QSize decoded = decodedSize({header.width, header.height}, 1);
    // The planes, then the picture, its turned copies and its channels.
    const qint64 needed = planeBytes + qint64(decoded.width()) * decoded.height() * (4 * 3 + 3 * 2) + kDecodeOverhead;
    if (needed > budget.total())
        return std::nullopt;
    const BudgetHold hold(budget, needed);
    if (!hold.held())
        return std::nullopt;
    DcPlanes planes;
    if (!readProgressiveDc(photo.handle(), planeBytes, planes))
        return std::nullopt;
    const QImage picture = pictureOfDc(planes, header.ycc);
    if (picture.isNull() || picture.size() != decoded)
        return std::nullopt;
    planes = {};
    return thumbnailOfEighth(picture, header, longSide);
}

// A large progressive JPEG: its thumbnail needs no more than 1/8 of its size,
// which its first scans give (Qt's reader would decode every scan).
Result<QImage> renderFromDc(JpegDecoder &jpeg, const QFile &photo, const QString &photoPath, int longSide,
                            MemoryBudget &budget)
{
    const JpegHeader &header = jpeg.header();
    if (std::optional<QImage> fromOwn = renderFromOwnDc(photo, header, longSide, budget))
        return *std::move(fromOwn);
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
    return thumbnailOfEighth(picture, header, longSide);
}

}  // namespace

Result<QImage> renderJpeg(QFile &photo, const QString &photoPath, int longSide, MemoryBudget &budget,
                          const StopRequest *stop)
{
    JpegHeader header;
    {
        JpegDecoder jpeg(photoPath, photo.handle(), stop);
        if (!jpeg.readHeader())
            return jpeg.fault();
        header = jpeg.header();
        if (header.multipleScans) {
            if (const Done scans = checkScans(photo, photoPath); !scans)
                return scans.fault();
        }
        if (header.cmyk)
            return renderCmyk(jpeg, photoPath, longSide, budget);
        if (header.progressive && decodeScaleNumerator({header.width, header.height}, longSide) == 1)
            return renderFromDc(jpeg, photo, photoPath, longSide, budget);
    }
    // libjpeg moved the offset that the file shares with it.
    if (!photo.seek(0))
        return ThumbnailFault::ofSystemError(ThumbnailFault::What::PhotoUnreadable, photoPath, EIO);
    StoppableReading reading(photo, stop);
    QImageReader reader(&reading, "jpeg");
    reader.setAutoTransform(false);
    return renderWithQt(reader, &header, photoPath, longSide, budget, stop);
}
