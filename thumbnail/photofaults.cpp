/*
 * Builds the ThumbnailFault values that a photo's decode reports, each carrying the photo's path.
 * Four functions make a PhotoUnreadable fault, from a library's text or a cause with its figures;
 * withPhotoPath puts the path into a fault made earlier without one.
 */
#include "thumbnail/photofaults.h"

#include "thumbnail/memorybudget.h"

ThumbnailFault unreadable(const QString &photoPath, const QString &libraryText)
{
    return ThumbnailFault::ofLibraryText(ThumbnailFault::What::PhotoUnreadable, photoPath, libraryText);
}

Fault withPhotoPath(const Fault &fault, const QString &photoPath)
{
    // The copy leaves the caller's fault as it was. std::get throws if fault holds another kind.
    ThumbnailFault named = std::get<ThumbnailFault>(fault);
    named.path = photoPath;
    return named;
}

ThumbnailFault tooLarge(const QString &photoPath, qint64 needed, const MemoryBudget &budget)
{
    ThumbnailFault fault = ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                              ThumbnailFault::Cause::TooLarge);
    fault.memoryNeeded = needed;
    // The whole budget, not what is free now: MemoryBudget::take refuses against the total too.
    fault.memoryAllowed = budget.total();
    return fault;
}

ThumbnailFault tooManyScans(const QString &photoPath, int scansAllowed)
{
    ThumbnailFault fault = ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath,
                                              ThumbnailFault::Cause::TooManyScans);
    fault.scansAllowed = scansAllowed;
    return fault;
}

ThumbnailFault stoppedWhileDrawn(const QString &photoPath)
{
    return ThumbnailFault::of(ThumbnailFault::What::PhotoUnreadable, photoPath, ThumbnailFault::Cause::Stopped);
}
