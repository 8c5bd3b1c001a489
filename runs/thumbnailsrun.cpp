#include "runs/thumbnailsrun.h"

#include "files/newfile.h"
#include "generate/doublesizename.h"
#include "runs/parsedlist.h"
#include "thumbnail/thumbnailbatch.h"

#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <functional>

ThumbnailNeeds thumbnailNeeds(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                              const FolderPath &thumbnailFolder, ThumbnailCopy copy)
{
    // One look at each thumbnail name; a photo is looked at only when its
    // thumbnail is missing.
    ThumbnailNeeds needs;
    for (const PhotoEntry &entry : entries) {
        QString thumbnailPath = thumbnailFolder.join(copy == ThumbnailCopy::DoubleSize ? doubleSizeName(entry.ThumbName)
                                                                                       : entry.ThumbName);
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
    std::optional<ThumbnailCounts> doubleSizeCounts;  // when the answer asked for the @2x copies
    // Missing photos first, then the batch's in list order, then the @2x
    // copies' own likewise; a photo's fault is in it once.
    QList<Fault> failures;
};

// Each thumbnail made, by its path.
using MadeOne = std::function<void(const QString &)>;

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

// What a run has to make: the thumbnails, and the @2x copies when it looks
// for them (otherwise empty).
struct RunNeeds {
    ThumbnailNeeds ordinary;
    ThumbnailNeeds doubleSize;
    bool anyToMake() const { return !ordinary.toMake.isEmpty() || !doubleSize.toMake.isEmpty(); }
};

// The host's answer: the one for every run, or the question asked now.
ThumbnailsAnswer answerOf(const std::optional<ThumbnailsAnswer> &everyRun, const RunNeeds &needs,
                          const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                          const FolderPath &thumbnailFolder, RunHost &host)
{
    ThumbnailsAnswer answer;
    if (everyRun) {
        answer = *everyRun;
    } else {
        const int longSide = galleryLongSide(entries, photoFolder, thumbnailFolder);
        answer = host.askToMakeThumbnails({needs.ordinary.toMake.size(), qsizetype(entries.size()),
                                           thumbnailFolder.text(), longSide, needs.doubleSize.toMake.size()});
        if (!answer.longSide)
            answer.longSide = longSide;
    }
    if (answer.make && !answer.longSide)
        answer.longSide = galleryLongSide(entries, photoFolder, thumbnailFolder);
    return answer;
}

// How the batches of one run make their thumbnails: side by side as the
// answer says, each photo shown as one of all the run's, a turn taken between
// photos.
struct BatchRun {
    RunHost &host;
    int threads = 0;
    qsizetype shownCount = 0;   // the jobs of all the run's batches
    qsizetype shownBefore = 0;  // the jobs of the batches before this one
    MadeOne madeOne;            // may be empty
};

// Makes jobs at longSide as run says; the photo of each job that failed goes
// into failedPhotos.
ThumbnailTally makeJobs(const QList<ThumbnailJob> &jobs, int longSide, const BatchRun &run, QSet<QString> &failedPhotos)
{
    ThumbnailBatchSettings settings;
    settings.longSide = longSide;
    settings.threads = run.threads;
    ThumbnailBatchCallbacks callbacks;
    callbacks.making = [&](qsizetype index) {
        run.host.photoIsNext(QFileInfo(jobs.at(index).photoPath).fileName(), run.shownBefore + index, run.shownCount);
    };
    callbacks.keepGoing = [&] { return run.host.takeTurn(); };
    callbacks.done = [&](qsizetype index, const ThumbnailResult &result) {
        if (!result)
            failedPhotos.insert(jobs.at(index).photoPath);
        else if (run.madeOne && *result == ThumbnailOutcome::Made)
            run.madeOne(jobs.at(index).thumbnailPath);
    };
    return makeThumbnails(jobs, settings, callbacks);
}

// The @2x copies after the thumbnails, at twice their long side. A photo
// that failed already (missing, or its thumbnail not made) is not tried again
// and its fault not told again: its copy counts as failed.
ThumbnailCounts makeDoubleSize(const ThumbnailNeeds &needs, int longSide, const BatchRun &run,
                               QSet<QString> &failedPhotos, StepOutcome &outcome)
{
    ThumbnailCounts counts;
    counts.kept = needs.present;
    for (const ThumbnailJob &job : needs.photoMissing) {
        ++counts.failed;
        if (!failedPhotos.contains(job.photoPath))
            outcome.failures.append(photoMissing(job.photoPath));
    }
    QList<ThumbnailJob> jobs;
    for (const ThumbnailJob &job : needs.toMake) {
        if (failedPhotos.contains(job.photoPath))
            ++counts.failed;
        else
            jobs.append(job);
    }
    const ThumbnailTally tally = makeJobs(jobs, 2 * longSide, run, failedPhotos);
    outcome.stopped = tally.stopped;
    counts.made = tally.made;
    counts.kept += tally.kept;
    counts.failed += tally.failed;
    outcome.failures += tally.failures;
    return counts;
}

// Whether a run that makes thumbnails looks for the @2x copies before the
// host answers: always when the pages name them.
bool looksForDoubleSize(const std::optional<ThumbnailsAnswer> &everyRun, const RunHost &host, bool pagesNameDoubleSize)
{
    return pagesNameDoubleSize || (everyRun ? everyRun->doubleSize : host.offersDoubleSizeThumbnails());
}

// The one policy of both runs: which thumbnails need making, whether the
// folder takes them, the host's answer, and the making.
StepOutcome makeMissing(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                        const FolderPath &thumbnailFolder, RunHost &host, bool pagesNameDoubleSize,
                        const MadeOne &madeOne = {})
{
    StepOutcome outcome;
    const std::optional<ThumbnailsAnswer> everyRun = host.thumbnailsAnswerForEveryRun();
    // A front end that never makes thumbnails costs the run no look at them.
    if (everyRun && !everyRun->make)
        return outcome;
    RunNeeds needs{thumbnailNeeds(entries, photoFolder, thumbnailFolder), {}};
    const bool doubleSizeLooked = looksForDoubleSize(everyRun, host, pagesNameDoubleSize);
    if (doubleSizeLooked)
        needs.doubleSize = thumbnailNeeds(entries, photoFolder, thumbnailFolder, ThumbnailCopy::DoubleSize);
    if (needs.anyToMake() && !thumbnailFolder.joinsNames()) {
        host.report(ThumbnailFolderWithoutSlash{thumbnailFolder.text()});
        outcome.folderWithoutSlash = true;
        return outcome;
    }
    // A front end that asks is asked only when a thumbnail can be made.
    const ThumbnailsAnswer answer = !needs.anyToMake()
        ? everyRun.value_or(ThumbnailsAnswer{})
        : answerOf(everyRun, needs, entries, photoFolder, thumbnailFolder, host);
    if (!answer.make)
        return outcome;
    // Pages that name the copies would link files that are not there.
    const bool doubleSize = answer.doubleSize || pagesNameDoubleSize;
    if (doubleSize && !doubleSizeLooked)
        needs.doubleSize = thumbnailNeeds(entries, photoFolder, thumbnailFolder, ThumbnailCopy::DoubleSize);

    outcome.made = true;
    outcome.counts.kept = needs.ordinary.present;
    QSet<QString> failedPhotos;
    for (const ThumbnailJob &job : needs.ordinary.photoMissing) {
        outcome.failures.append(photoMissing(job.photoPath));
        failedPhotos.insert(job.photoPath);
    }
    const BatchRun run{host, answer.jobs,
                       needs.ordinary.toMake.size() + (doubleSize ? needs.doubleSize.toMake.size() : 0), 0, madeOne};
    if (!needs.ordinary.toMake.isEmpty()) {
        const ThumbnailTally tally = makeJobs(needs.ordinary.toMake, *answer.longSide, run, failedPhotos);
        outcome.stopped = tally.stopped;
        outcome.counts.made = tally.made;
        outcome.counts.kept += tally.kept;
        outcome.failures += tally.failures;
    }
    outcome.counts.failed = outcome.failures.size();
    if (doubleSize && !outcome.stopped) {
        BatchRun doubleSizeRun = run;
        doubleSizeRun.shownBefore = needs.ordinary.toMake.size();
        outcome.doubleSizeCounts = makeDoubleSize(needs.doubleSize, answer.longSide.value_or(kDefaultThumbnailLongSide),
                                                  doubleSizeRun, failedPhotos, outcome);
    }
    return outcome;
}

bool triedAny(const ThumbnailCounts &counts)
{
    return counts.made + counts.failed > 0;
}

}  // namespace

RunResult::Ending makeThumbnailsBeforePages(const std::vector<PhotoEntry> &entries, const FolderPath &photoFolder,
                                            const FolderPath &thumbnailFolder, RunHost &host, bool pagesNameDoubleSize)
{
    const StepOutcome outcome = makeMissing(entries, photoFolder, thumbnailFolder, host, pagesNameDoubleSize);
    if (outcome.stopped)
        return RunResult::Ending::Stopped;
    if (!outcome.failures.isEmpty())
        host.report(ThumbnailsNotMade{outcome.failures});
    if (outcome.made && (triedAny(outcome.counts) || (outcome.doubleSizeCounts && triedAny(*outcome.doubleSizeCounts))))
        host.report(ThumbnailsTallied{outcome.counts.made, outcome.counts.kept, outcome.counts.failed,
                                      outcome.doubleSizeCounts});
    return RunResult::Ending::Finished;
}

ThumbnailsRunResult thumbnailsRun(const Configuration &settings, const QString &listText, RunHost &host,
                                  const TemplateFiles &templates, const QStringList &leftOut)
{
    const std::optional<PhotoList> parse = parsedList(settings, listText, host, leftOut);
    if (!parse)
        return {RunResult::Ending::Failed, {}, {}};
    const StepOutcome outcome = makeMissing(
        parse->entries, FolderPath(settings.GraphicsPathInput), FolderPath(settings.ThumbnailsPathInput), host,
        siteTemplatesNameDoubleSizeThumbnail(templates),
        [&host](const QString &thumbnailPath) { host.appendOutputLine(thumbnailPath); });
    if (outcome.stopped)
        return {RunResult::Ending::Stopped, outcome.counts, outcome.doubleSizeCounts};
    if (outcome.folderWithoutSlash)
        return {RunResult::Ending::Failed, outcome.counts, outcome.doubleSizeCounts};
    for (const Fault &fault : outcome.failures)
        host.report(ThumbnailNotMade{fault});
    return {RunResult::Ending::Finished, outcome.counts, outcome.doubleSizeCounts};
}
