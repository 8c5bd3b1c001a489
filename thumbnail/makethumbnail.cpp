#include "thumbnail/thumbnail.h"

#include "thumbnail/makethumbnailwithin.h"
#include "files/newfile.h"
#include "thumbnail/thumbnailstages.h"

#include <QDir>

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
    const FolderCheck folder = ensureParentFolder(job.thumbnailPath);
    if (!folder.reason.isEmpty())
        return ThumbnailResult::failed(folder.reason);
    const RenderedThumbnail rendered = renderThumbnail(job.photoPath, longSide, budget);
    if (rendered.image.isNull())
        return ThumbnailResult::failed(rendered.reason);
    const EncodedThumbnail encoded = encodeThumbnail(rendered.image, format, job.thumbnailPath);
    if (!encoded.reason.isEmpty())
        return ThumbnailResult::failed(encoded.reason);
    const NewFile placed = placeNewFile(job.thumbnailPath, encoded.bytes);
    switch (placed.outcome) {
    case NewFile::Written:
        return ThumbnailResult::made();
    case NewFile::NameTaken:
        return ThumbnailResult::kept();
    case NewFile::Failed:
        break;
    }
    return ThumbnailResult::failed(placed.reason);
}

ThumbnailResult makeThumbnail(const ThumbnailJob &job, int longSide)
{
    return makeThumbnailWithin(job, longSide, nullptr);
}
