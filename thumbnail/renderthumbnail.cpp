#include "thumbnail/thumbnailstages.h"

#include "files/readfile.h"
#include "thumbnail/filecutshort.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/photoformat.h"
#include "thumbnail/readerwarnings.h"
#include "thumbnail/renderjpeg.h"
#include "thumbnail/renderpng.h"
#include "thumbnail/renderwebp.h"
#include "thumbnail/renderwithqt.h"
#include "thumbnail/stoprequest.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>

namespace {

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

Result<QImage> renderAnyFormat(const QString &photoPath, int longSide, MemoryBudget &budget, const StopRequest *stop)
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
        return renderJpeg(photo, photoPath, longSide, budget, stop);
    if (format == "png")
        return renderPng(photo, photoPath, longSide, budget, stop);
    if (format == "webp")
        return renderWebp(photo, photoPath, longSide, budget, stop);
    const ThumbnailFault::Cause cutShort = cutShortCause(photo, photo.size(), format);
    if (cutShort != ThumbnailFault::Cause::None)
        return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath, cutShort);
    if (!photo.seek(0))
        return ThumbnailFault::ofSystemError(ThumbnailFault::What::PhotoUnreadable, photoPath, EIO);
    QImageReader reader(&photo, format);
    // The reader reports the turn and upright() makes it: Qt 6.4's own turn
    // drops the colour space, and a turned wide-gamut photo would come out dull.
    reader.setAutoTransform(false);
    return renderWithQt(reader, nullptr, photoPath, longSide, budget, stop);
}

}  // namespace

Result<QImage> renderThumbnail(const QString &photoPath, int longSide, MemoryBudget *budget, const StopRequest *stop)
{
    // Qt's JPEG reader fills in what libjpeg finds damaged or missing, and says
    // so in a warning alone.
    const ReaderWarnings warnings(photoPath);
    // A photo made on its own holds no more than a batch's whole budget.
    MemoryBudget alone(kDefaultMemoryBudget);
    Result<QImage> rendered = renderAnyFormat(photoPath, longSide, budget ? *budget : alone, stop);
    // A decode that the stop ended made up what it did not read.
    if (stopAsked(stop))
        return stoppedWhileDrawn(photoPath);
    if (rendered && !warnings.damage().isEmpty())
        return unreadable(photoPath, warnings.damage());
    return rendered;
}
