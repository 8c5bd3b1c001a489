#include "cli/terminalthumbnails.h"

#include "cli/stopsignals.h"

#include <QFileInfo>

ThumbnailsMade makeMissingThumbnails(const QList<ThumbnailJob> &jobs, const ThumbnailChoice &choice,
                                     ProgressLine &progress, std::FILE *madeLines)
{
    const QList<ThumbnailJob> missing = missingThumbnails(jobs);
    ThumbnailsMade result;
    result.kept = jobs.size() - missing.size();
    if (missing.isEmpty())
        return result;

    ThumbnailBatchSettings settings;
    settings.longSide = choice.longSide.value_or(thumbnailLongSide(jobs));
    settings.threads = choice.jobs;
    ThumbnailBatchCallbacks callbacks;
    callbacks.making = [&](qsizetype index) {
        progress.show(index, missing.size(), QFileInfo(missing.at(index).photoPath).fileName());
    };
    callbacks.done = [&](qsizetype index, const ThumbnailResult &done) {
        if (done.outcome != ThumbnailOutcome::Made || !madeLines)
            return;
        progress.clear();
        const QByteArray line = missing.at(index).thumbnailPath.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), madeLines);
    };
    callbacks.keepGoing = [] { return caughtStopSignal() == 0; };
    result.tally = makeThumbnails(missing, settings, callbacks);
    result.kept += result.tally.kept;
    progress.clear();
    return result;
}
