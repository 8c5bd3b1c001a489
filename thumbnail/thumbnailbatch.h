#pragma once

#include "thumbnail/memorybudget.h"
#include "thumbnail/thumbnail.h"

#include <QList>
#include <chrono>
#include <functional>

// How a batch runs.
struct ThumbnailBatchSettings {
    int longSide = kDefaultThumbnailLongSide;
    int threads = 0;  // tasks side by side; 0 means one per core
    // The longest the calling thread waits between two calls of keepGoing.
    std::chrono::milliseconds tickInterval{50};
    // Bytes that the decodes under way may hold together. A progressive JPEG of
    // 6000 x 4000 holds about 10 MB when its thumbnail comes from its DC scans
    // and 75 MB and more when libjpeg decodes it whole, a baseline one a few
    // MB; a photo that would need more than the whole budget is not decoded
    // and fails as too large.
    qint64 memoryBudget = kDefaultMemoryBudget;
};

// What a batch tells its caller, always on the calling thread; any may be empty.
struct ThumbnailBatchCallbacks {
    // The photo at index is now the first in list order whose result is awaited:
    // the one a window shows as being made.
    std::function<void(qsizetype index)> making;
    // The result of the photo at index: once for each photo that was started, in
    // list order.
    std::function<void(qsizetype index, const ThumbnailResult &result)> done;
    // Called after every round of results and at least once every tickInterval
    // while the batch runs, for a window to paint and take its input. Returning
    // false stops the batch: no further photo is started, and the decodes under
    // way end early and write nothing (those photos count as not started); the
    // results of photos that were done by then still come.
    std::function<bool()> keepGoing;
};

// What a whole batch came to.
struct ThumbnailTally {
    qsizetype made = 0;
    qsizetype kept = 0;
    qsizetype failed = 0;
    qsizetype notStarted = 0;  // photos left out or left unfinished because the batch was stopped
    bool stopped = false;
    QList<Fault> failures;  // what each failed one came to, in list order
};

// Makes the thumbnails of all jobs as makeThumbnail does, settings.threads at a
// time on a pool of its own, one reader per task, while the calling thread
// reports results in list order through callbacks. Returns when every task it
// started has ended, so nothing is still being written. Never throws for a bad
// photo or folder: each such job fails with its fault.
ThumbnailTally makeThumbnails(const QList<ThumbnailJob> &jobs, const ThumbnailBatchSettings &settings,
                              const ThumbnailBatchCallbacks &callbacks);
