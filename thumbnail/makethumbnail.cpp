/*
 * Takes one job from photo to written thumbnail, checking the target's name and folder ahead of
 * the costly decode. The picture is rendered and encoded in memory before anything is placed under
 * its name, and the first step that fails ends the job with a fault.
 */
#include "thumbnail/thumbnail.h"

#include "files/newfile.h"
#include "thumbnail/makethumbnailwithin.h"
#include "thumbnail/photofaults.h"
#include "thumbnail/stoprequest.h"
#include "thumbnail/thumbnailstages.h"

ThumbnailResult makeThumbnailWithin(const ThumbnailJob &job, int longSide, MemoryBudget *budget,
                                    const StopRequest *stop)
{
    const QByteArray format = thumbnailFormat(job.thumbnailPath);
    if (format.isEmpty())
        return ThumbnailFault::of(ThumbnailFault::What::NameWithoutFormat, job.thumbnailPath);
    // Spares the decode but settles nothing: the name can be taken while the photo is drawn, so
    // placeNewFile's answer is checked for it again.
    if (nameTaken(job.thumbnailPath))
        return ThumbnailOutcome::Kept;
    // A folder that cannot be made fails the job before the photo is decoded.
    const Done folder = ensureParentFolder(job.thumbnailPath);
    if (!folder)
        return folder.fault();
    const Result<QImage> rendered = renderThumbnail(job.photoPath, longSide, budget, stop);
    if (!rendered)
        return rendered.fault();
    const Result<QByteArray> encoded = encodeThumbnail(*rendered, format, job.thumbnailPath);
    if (!encoded)
        return encoded.fault();
    // A stopped run writes no more thumbnails, even one drawn whole.
    if (stopAsked(stop))
        return stoppedWhileDrawn(job.photoPath);
    const Result<Placed> placed = placeNewFile(job.thumbnailPath, *encoded);
    if (!placed) {
        // std::get throws if the variant holds another kind of fault, so this relies on
        // placeNewFile failing with a FileFault.
        const int error = std::get<FileFault>(placed.fault()).systemError;
        return ThumbnailFault::ofSystemError(ThumbnailFault::What::CannotWrite, job.thumbnailPath, error);
    }
    return *placed == Placed::NameTaken ? ThumbnailOutcome::Kept : ThumbnailOutcome::Made;
}

ThumbnailResult makeThumbnail(const ThumbnailJob &job, int longSide)
{
    // With no budget and no stop request, the decode draws on no shared allowance and cannot be
    // ended early.
    return makeThumbnailWithin(job, longSide, nullptr);
}
