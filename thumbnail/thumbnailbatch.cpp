#include "thumbnail/thumbnailbatch.h"

#include "thumbnail/makethumbnailwithin.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/stoprequest.h"

#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// How far past the first awaited photo tasks are started, in tasks per thread:
// enough that a slow photo at the front keeps no thread idle for long.
constexpr int kWindowPerThread = 4;

// What the tasks hand to the calling thread.
struct Handover {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::optional<ThumbnailResult>> results;
    std::vector<bool> skipped;  // tasks that found the batch stopped, or that the stop ended, and wrote nothing
    StopRequest stop;

    bool settled(qsizetype index) const { return results[size_t(index)].has_value() || skipped[size_t(index)]; }
};

// A photo whose decode the stop ended: not a failure of the photo.
bool endedByStop(const ThumbnailResult &result)
{
    return !result && std::holds_alternative<ThumbnailFault>(result.fault())
        && std::get<ThumbnailFault>(result.fault()).cause == ThumbnailFault::Cause::Stopped;
}

void count(ThumbnailTally &tally, const ThumbnailResult &result)
{
    if (!result) {
        ++tally.failed;
        tally.failures.append(result.fault());
    } else if (*result == ThumbnailOutcome::Made) {
        ++tally.made;
    } else {
        ++tally.kept;
    }
}

}  // namespace

ThumbnailTally makeThumbnails(const QList<ThumbnailJob> &jobs, const ThumbnailBatchSettings &settings,
                              const ThumbnailBatchCallbacks &callbacks)
{
    ThumbnailTally tally;
    const qsizetype total = jobs.size();
    if (total == 0)
        return tally;
    const int threads = settings.threads > 0 ? settings.threads : std::max(1, QThread::idealThreadCount());
    const qsizetype window = qsizetype(kWindowPerThread) * threads;
    MemoryBudget budget(settings.memoryBudget);
    Handover handover;
    handover.results.resize(size_t(total));
    handover.skipped.resize(size_t(total));
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    // Whatever way this function is left, no task outlives what it refers to.
    const auto waitForTasks = qScopeGuard([&] {
        handover.stop.ask();
        pool.waitForDone();
    });

    qsizetype started = 0;
    qsizetype reported = 0;
    qsizetype announced = -1;
    bool stopping = false;
    for (;;) {
        for (; !stopping && started < total && started - reported < window; ++started) {
            pool.start([&handover, &budget, job = jobs[started], index = started, longSide = settings.longSide] {
                std::optional<ThumbnailResult> result;
                if (!handover.stop.asked())
                    result = makeThumbnailWithin(job, longSide, &budget, &handover.stop);
                if (result && endedByStop(*result))
                    result.reset();
                {
                    const std::lock_guard lock(handover.mutex);
                    handover.results[size_t(index)] = std::move(result);
                    handover.skipped[size_t(index)] = !handover.results[size_t(index)].has_value();
                }
                handover.arrived.notify_one();
            });
        }
        if (reported < started && announced != reported) {
            announced = reported;
            if (callbacks.making)
                callbacks.making(reported);
        }

        // The results that have come in at the front, taken out under the lock
        // and reported outside it.
        std::vector<std::pair<qsizetype, std::optional<ThumbnailResult>>> ready;
        {
            std::unique_lock lock(handover.mutex);
            handover.arrived.wait_for(lock, settings.tickInterval,
                                      [&] { return reported >= started || handover.settled(reported); });
            for (; reported < started && handover.settled(reported); ++reported)
                ready.emplace_back(reported, std::move(handover.results[size_t(reported)]));
        }
        for (const auto &[index, result] : ready) {
            if (!result)
                continue;
            count(tally, *result);
            if (callbacks.done)
                callbacks.done(index, *result);
        }

        if (reported == total || (stopping && reported == started))
            break;
        if (callbacks.keepGoing && !callbacks.keepGoing() && !stopping) {
            stopping = true;
            handover.stop.ask();
        }
    }
    tally.stopped = stopping;
    tally.notStarted = total - tally.made - tally.kept - tally.failed;
    return tally;
}
