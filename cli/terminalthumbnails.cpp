/*
 * Sorts the jobs into thumbnails present, photos missing and thumbnails to make, runs the last
 * group as one batch, and adds up the outcome. It returns early when nothing is to be made or the
 * folder cannot be used, with the missing photos already counted as failures.
 */
#include "cli/terminalthumbnails.h"

#include "cli/stopsignals.h"
#include "cli/terminalhost.h"
#include "messages/thumbnailmessages.h"
#include "thumbnail/thumbnailjobs.h"

#include <QFileInfo>

ThumbnailsMade makeMissingThumbnails(const QList<ThumbnailJob> &jobs, const QString &thumbnailFolder,
                                     const ThumbnailChoice &choice, ProgressLine &progress, std::FILE *madeLines)
{
    const ThumbnailNeeds needs = thumbnailNeedsOf(jobs);
    const QList<ThumbnailJob> &missing = needs.toMake;
    ThumbnailsMade result;
    result.kept = needs.present;
    for (const ThumbnailJob &job : needs.photoMissing)
        result.tally.failures.append(photoMissingReason(job.photoPath));
    result.tally.failed = needs.photoMissing.size();
    if (missing.isEmpty())
        return result;
    if (!thumbnailFolderUsable(thumbnailFolder)) {
        printMessage(thumbnailFolderWithoutSlashMessage(thumbnailFolder));
        result.folderWithoutSlash = true;
        return result;
    }

    ThumbnailBatchSettings settings;
    // Without a chosen size, the long side is worked out from all the jobs, not just those still
    // to make.
    settings.longSide = choice.longSide.value_or(thumbnailLongSide(jobs));
    settings.threads = choice.jobs;
    ThumbnailBatchCallbacks callbacks;
    callbacks.making = [&](qsizetype index) {
        progress.show(index, missing.size(), QFileInfo(missing.at(index).photoPath).fileName());
    };
    callbacks.done = [&](qsizetype index, const ThumbnailResult &done) {
        if (done.outcome != ThumbnailOutcome::Made || !madeLines)
            return;
        // The progress line goes first, or the path would land on it when both streams share a
        // terminal.
        progress.clear();
        const QByteArray line = missing.at(index).thumbnailPath.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), madeLines);
    };
    callbacks.keepGoing = [] { return caughtStopSignal() == 0; };
    const ThumbnailTally made = makeThumbnails(missing, settings, callbacks);
    // kept covers both sources, tally.kept the batch alone: 5 present and 2 kept by the batch give
    // 7 and 2.
    result.kept += made.kept;
    result.tally.made = made.made;
    result.tally.kept = made.kept;
    result.tally.failed += made.failed;
    result.tally.failures += made.failures;
    result.tally.notStarted = made.notStarted;
    result.tally.stopped = made.stopped;
    progress.clear();
    return result;
}
