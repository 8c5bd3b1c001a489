#include "thumbnail/thumbnail.h"

#include "thumbnail/makethumbnailwithin.h"
#include "files/newfile.h"
#include "files/systemerror.h"
#include "thumbnail/thumbnailstages.h"

#include <QDir>

namespace {

// The reason of a thumbnail that the file system refused, until the thumbnail
// room's own fault carries the FileFault for messages/ to word.
QString thumbnailFileReason(const Fault &fault)
{
    const FileFault &file = std::get<FileFault>(fault);
    const QString format = file.what == FileFault::What::CannotCreateFolder ? QStringLiteral("Cannot create folder %1: %2")
                                                                            : QStringLiteral("Cannot write thumbnail %1: %2");
    return format.arg(QDir::toNativeSeparators(file.path), systemErrorText(file.systemError));
}

} // namespace

ThumbnailResult makeThumbnailWithin(const ThumbnailJob &job, int longSide, MemoryBudget *budget)
{
    const QByteArray format = thumbnailFormat(job.thumbnailPath);
    if (format.isEmpty()) {
        return ThumbnailResult::failed(
            QStringLiteral("Cannot make thumbnail %1: its name must end in .jpg, .jpeg, .png, .bmp or .webp")
                .arg(QDir::toNativeSeparators(job.thumbnailPath)));
    }
    if (nameTaken(job.thumbnailPath))
        return ThumbnailResult::kept();
    // A folder that cannot be made fails the job before the photo is decoded.
    const Done folder = ensureParentFolder(job.thumbnailPath);
    if (!folder)
        return ThumbnailResult::failed(thumbnailFileReason(folder.fault()));
    const RenderedThumbnail rendered = renderThumbnail(job.photoPath, longSide, budget);
    if (rendered.image.isNull())
        return ThumbnailResult::failed(rendered.reason);
    const EncodedThumbnail encoded = encodeThumbnail(rendered.image, format, job.thumbnailPath);
    if (!encoded.reason.isEmpty())
        return ThumbnailResult::failed(encoded.reason);
    const Result<Placed> placed = placeNewFile(job.thumbnailPath, encoded.bytes);
    if (!placed)
        return ThumbnailResult::failed(thumbnailFileReason(placed.fault()));
    return *placed == Placed::NameTaken ? ThumbnailResult::kept() : ThumbnailResult::made();
}

ThumbnailResult makeThumbnail(const ThumbnailJob &job, int longSide)
{
    return makeThumbnailWithin(job, longSide, nullptr);
}
