#include "thumbnail/thumbnail.h"

#include "files/newfile.h"
#include "thumbnail/makethumbnailwithin.h"
#include "thumbnail/thumbnailstages.h"

#include <QFileInfo>

namespace {

// The folder that holds the thumbnail, which could not be made.
FileFault cannotCreateFolder(const QString &thumbnailPath, int error)
{
    return {.what = FileFault::What::CannotCreateFolder,
            .path = QFileInfo(thumbnailPath).path(),
            .systemError = error,
            .cause = {}};
}

} // namespace

ThumbnailResult makeThumbnailWithin(const ThumbnailJob &job, int longSide, MemoryBudget *budget)
{
    const QByteArray format = thumbnailFormat(job.thumbnailPath);
    if (format.isEmpty())
        return ThumbnailFault::of(ThumbnailFault::What::NameWithoutFormat, job.thumbnailPath);
    if (nameTaken(job.thumbnailPath))
        return ThumbnailOutcome::Kept;
    // A folder that cannot be made fails the job before the photo is decoded.
    const FolderCheck folder = ensureParentFolder(job.thumbnailPath);
    if (!folder.reason.isEmpty())
        return cannotCreateFolder(job.thumbnailPath, folder.error);
    const Result<QImage> rendered = renderThumbnail(job.photoPath, longSide, budget);
    if (!rendered)
        return rendered.fault();
    const Result<QByteArray> encoded = encodeThumbnail(*rendered, format, job.thumbnailPath);
    if (!encoded)
        return encoded.fault();
    const NewFile placed = placeNewFile(job.thumbnailPath, *encoded);
    switch (placed.outcome) {
    case NewFile::Written:
        return ThumbnailOutcome::Made;
    case NewFile::NameTaken:
        return ThumbnailOutcome::Kept;
    case NewFile::Failed:
        break;
    }
    return ThumbnailFault::ofSystemError(ThumbnailFault::What::CannotWrite, job.thumbnailPath, placed.error);
}

ThumbnailResult makeThumbnail(const ThumbnailJob &job, int longSide)
{
    return makeThumbnailWithin(job, longSide, nullptr);
}
