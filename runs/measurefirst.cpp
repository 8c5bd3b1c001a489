/*
 * Measures the photo and thumbnail of each entry on several threads, then counts those without a
 * size. The threads draw indexes from one atomic counter, and the counting starts once all have
 * ended.
 */
#include "runs/measurefirst.h"

#include "runs/pagesteps.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Each thread reads two file heads an entry; a few keep the disk busy.
constexpr int mostThreads = 8;

}  // namespace

MeasuredFirst measureEveryImage(const PagesRunSettings &run, const PagesRunPlan &plan)
{
    const std::vector<PhotoEntry> &entries = plan.list.entries;
    MeasuredFirst measured;
    // The vector gets its full size before a thread starts. Each index is handed out once, so
    // threads write to different elements and need no lock.
    measured.sizes.resize(entries.size());
    std::atomic<std::size_t> next{0};
    const auto measure = [&] {
        for (std::size_t i = next.fetch_add(1); i < entries.size(); i = next.fetch_add(1)) {
            measured.sizes[i].photo = measureImage(run.photoFolder.join(entries[i].ImageName));
            measured.sizes[i].thumbnail = measureImage(run.thumbnailFolder.join(entries[i].ThumbName));
        }
    };
    // With 3 entries and 16 cores, 16 is held to 8 and then to 3. No entries still gives 1, the
    // calling thread.
    const int threads = int(std::clamp<std::size_t>(
        entries.size(), 1, std::size_t(std::clamp(QThread::idealThreadCount(), 1, mostThreads))));
    std::vector<std::thread> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(measure);
    measure();
    for (std::thread &helper : helpers)
        helper.join();

    ImagesNotMeasured &unmeasured = measured.unmeasured;
    unmeasured.nothingWritten = true;
    // Counting by index keeps the paths in list order, whichever thread finished first.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (notMeasured(measured.sizes[i].photo)) {
            ++unmeasured.photos;
            unmeasured.firstPaths.append(run.photoFolder.join(entries[i].ImageName));
        }
        if (notMeasured(measured.sizes[i].thumbnail)) {
            ++unmeasured.thumbnails;
            unmeasured.firstPaths.append(run.thumbnailFolder.join(entries[i].ThumbName));
        }
    }
    return measured;
}
