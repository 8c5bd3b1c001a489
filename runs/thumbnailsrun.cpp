#include "runs/thumbnailsrun.h"

#include "files/newfile.h"
#include "runs/parsedlist.h"
#include "thumbnail/thumbnailbatch.h"

#include <QFileInfo>
#include <cerrno>
#include <functional>

ThumbnailNeeds thumbnailNeeds(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                              const FolderPath &thumbnailFolder)
{
    // One look at each thumbnail name; a photo is looked at only when its
    // thumbnail is missing.
    ThumbnailNeeds needs;
    for (const PhotoEntry &entry : entries) {
        QString thumbnailPath = thumbnailFolder.join(entry.ThumbName);
        if (nameTaken(thumbnailPath)) {
            ++needs.present;
            continue;
        }
        ThumbnailJob job{photoFolder.join(entry.ImageName), std::move(thumbnailPath)};
        if (QFileInfo::exists(job.photoPath))
            needs.toMake.append(std::move(job));
        else
            needs.photoMissing.append(std::move(job));
    }
    return needs;
}

namespace {

// What the step came to, for the run that called it to tell.
struct StepOutcome {
    bool made = false;  // the host had them made (some may have failed)
    bool folderWithoutSlash = false;
    bool stopped = false;
    ThumbnailCounts counts;
    QList<Fault> failures;  // missing photos first, then the batch's in list order
};

// A missing photo fails as reading it would.
ThumbnailFault photoMissing(const QString &photoPath)
{
    return ThumbnailFault::ofSystemError(ThumbnailFault::What::PhotoUnreadable, photoPath, ENOENT);
}

int galleryLongSide(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                    const FolderPath &thumbnailFolder)
{
    QList<ThumbnailJob> jobs;
    jobs.reserve(qsizetype(entries.size()));
    for (const PhotoEntry &entry : entries)
        jobs.append({photoFolder.join(entry.ImageName), thumbnailFolder.join(entry.ThumbName)});
    return thumbnailLongSide(jobs);
}

// The host's answer: the one for every run, or the question asked now.
ThumbnailsAnswer answerOf(const std::optional<ThumbnailsAnswer> &everyRun, const ThumbnailNeeds &needs,
                          const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                          const FolderPath &thumbnailFolder, RunHost &host)
{
    ThumbnailsAnswer answer;
    if (everyRun) {
        answer = *everyRun;
    } else {
        const int longSide = galleryLongSide(entries, photoFolder, thumbnailFolder);
        answer = host.askToMakeThumbnails(
            {needs.toMake.size(), qsizetype(entries.size()), thumbnailFolder.text(), longSide});
        if (!answer.longSide)
            answer.longSide = longSide;
    }
    if (answer.make && !answer.longSide)
        answer.longSide = galleryLongSide(entries, photoFolder, thumbnailFolder);
    return answer;
}

// Makes jobs as answer says, showing each photo and taking a turn between
// photos; madeOne is called with the path of each thumbnail made.
ThumbnailTally makeJobs(const QList<ThumbnailJob> &jobs, const ThumbnailsAnswer &answer, RunHost &host,
                        const std::function<void(const QString &)> &madeOne)
{
    ThumbnailBatchSettings settings;
    settings.longSide = *answer.longSide;
    settings.threads = answer.jobs;
    ThumbnailBatchCallbacks callbacks;
    callbacks.making = [&](qsizetype index) {
        host.photoIsNext(QFileInfo(jobs.at(index).photoPath).fileName(), index, jobs.size());
    };
    callbacks.keepGoing = [&] { return host.takeTurn(); };
    if (madeOne) {
        callbacks.done = [&](qsizetype index, const ThumbnailResult &result) {
            if (result && *result == ThumbnailOutcome::Made)
                madeOne(jobs.at(index).thumbnailPath);
        };
    }
    return makeThumbnails(jobs, settings, callbacks);
}

// The one policy of both runs: which thumbnails need making, whether the
// folder takes them, the host's answer, and the making.
StepOutcome makeMissing(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                        const FolderPath &thumbnailFolder, RunHost &host,
                        const std::function<void(const QString &)> &madeOne = {})
{
    StepOutcome outcome;
    const std::optional<ThumbnailsAnswer> everyRun = host.thumbnailsAnswerForEveryRun();
    // A front end that never makes thumbnails costs the run no look at them.
    if (everyRun && !everyRun->make)
        return outcome;
    const ThumbnailNeeds needs = thumbnailNeeds(entries, photoFolder, thumbnailFolder);
    if (!needs.toMake.isEmpty() && !thumbnailFolder.joinsNames()) {
        host.report(ThumbnailFolderWithoutSlash{thumbnailFolder.text()});
        outcome.folderWithoutSlash = true;
        return outcome;
    }
    // A front end that asks is asked only when a thumbnail can be made.
    const ThumbnailsAnswer answer = needs.toMake.isEmpty()
        ? everyRun.value_or(ThumbnailsAnswer{})
        : answerOf(everyRun, needs, entries, photoFolder, thumbnailFolder, host);
    if (!answer.make)
        return outcome;

    outcome.made = true;
    outcome.counts.kept = needs.present;
    for (const ThumbnailJob &job : needs.photoMissing)
        outcome.failures.append(photoMissing(job.photoPath));
    if (needs.toMake.isEmpty()) {
        outcome.counts.failed = outcome.failures.size();
        return outcome;
    }
    const ThumbnailTally tally = makeJobs(needs.toMake, answer, host, madeOne);
    outcome.stopped = tally.stopped;
    outcome.counts.made = tally.made;
    outcome.counts.kept += tally.kept;
    outcome.failures += tally.failures;
    outcome.counts.failed = outcome.failures.size();
    return outcome;
}

}  // namespace

RunResult::Ending makeThumbnailsBeforePages(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                                            const FolderPath &thumbnailFolder, RunHost &host)
{
    const StepOutcome outcome = makeMissing(entries, photoFolder, thumbnailFolder, host);
    if (outcome.stopped)
        return RunResult::Ending::Stopped;
    if (!outcome.failures.isEmpty())
        host.report(ThumbnailsNotMade{outcome.failures});
    if (outcome.made && outcome.counts.made + outcome.counts.failed > 0)
        host.report(ThumbnailsTallied{outcome.counts.made, outcome.counts.kept, outcome.counts.failed});
    return RunResult::Ending::Finished;
}

ThumbnailsRunResult thumbnailsRun(const Configuration &settings, const QString &listText, RunHost &host)
{
    const std::optional<PhotoList> parse = parsedList(settings, listText, host);
    if (!parse)
        return {RunResult::Ending::Failed, {}};
    const StepOutcome outcome = makeMissing(
        parse->entries, FolderPath(settings.GraphicsPathInput), FolderPath(settings.ThumbnailsPathInput), host,
        [&host](const QString &thumbnailPath) { host.appendOutputLine(thumbnailPath); });
    if (outcome.stopped)
        return {RunResult::Ending::Stopped, outcome.counts};
    if (outcome.folderWithoutSlash)
        return {RunResult::Ending::Failed, outcome.counts};
    for (const Fault &fault : outcome.failures)
        host.report(ThumbnailNotMade{fault});
    return {RunResult::Ending::Finished, outcome.counts};
}
