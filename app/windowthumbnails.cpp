#include "app/windowrunhost.h"

#include "app/form1.h"
#include "messages/thumbnailmessages.h"
#include "thumbnail/thumbnailbatch.h"
#include "thumbnail/thumbnailjobs.h"

#include <QFileInfo>

// Before the pages run writes anything, the window offers to make the
// thumbnails that are missing, once. While they are made the window stays
// responsive and shows each photo in the Current Photo box; closing it stops
// at the next photo, keeping the thumbnails already whole.
bool WindowRunHost::entriesChecked(const CheckedEntries &checked)
{
    const QList<ThumbnailJob> jobs = thumbnailJobsOf(checked.entries, checked.photoFolder, checked.thumbnailFolder);
    const QList<ThumbnailJob> missing = missingThumbnails(jobs);
    if (missing.isEmpty())
        return true;
    // Thumbnails joined to a folder without its "/" would land beside it: the
    // window says so instead of asking, and the run goes on without them.
    if (!thumbnailFolderUsable(checked.thumbnailFolder)) {
        m_form.showMessage(thumbnailFolderWithoutSlashMessage(checked.thumbnailFolder));
        return true;
    }
    ThumbnailBatchSettings settings;
    settings.longSide = thumbnailLongSide(jobs);
    if (!m_form.askToMakeThumbnails(
            makeThumbnailsQuestion(missing.size(), jobs.size(), checked.thumbnailFolder, settings.longSide)))
        return true;

    ThumbnailBatchCallbacks callbacks;
    callbacks.making = [&](qsizetype index) {
        photoIsNext(QFileInfo(missing.at(index).photoPath).fileName(), index, missing.size());
    };
    callbacks.keepGoing = [&] { return takeTurn(); };
    const ThumbnailTally tally = makeThumbnails(missing, settings, callbacks);
    if (tally.stopped)
        return false;
    if (!tally.failures.isEmpty())
        m_form.showMessage(thumbnailsNotMadeMessage(tally.failures));
    return true;
}
