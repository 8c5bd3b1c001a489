#include "runs/pagesahead.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Photos and thumbnails are measured by this many threads at most: reading two
// file heads an entry, a few of them keep one writer busy.
constexpr int mostMeasuringThreads = 4;

// What the threads have done for one entry.
struct EntryWork {
    bool checkIntermediate = false;  // taken when the entry was handed over
    ImageSize photo;
    ImageSize thumbnail;
    bool measured = false;
    bool written = false;
    FileResult result;
};

// The entries handed over to the threads, and the threads themselves.
class FileWorkers
{
public:
    FileWorkers(const PagesRunSettings &run, const PagesRunPlan &plan)
        : m_run(run)
        , m_plan(plan)
        , m_work(plan.parse.entries.size())
    {
        const int measuring = std::clamp(QThread::idealThreadCount() - 1, 1, mostMeasuringThreads);
        for (int k = 0; k < measuring; ++k)
            m_threads.emplace_back([this] { measure(); });
        m_threads.emplace_back([this] { write(); });
    }
    ~FileWorkers() { stop(); }

    // Lets the threads work on the entries before end, each with the check box
    // as checkIntermediate says now.
    void handOver(std::size_t end, bool checkIntermediate)
    {
        const std::lock_guard lock(m_mutex);
        for (; m_handedOver < end; ++m_handedOver)
            m_work[m_handedOver].checkIntermediate = checkIntermediate;
        m_changed.notify_all();
    }

    // The entry's work once its page is written or could not be.
    const EntryWork &written(std::size_t index)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_work[index].written; });
        return m_work[index];
    }

    // Ends the threads at their next entry; what they wrote is whole.
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_changed.notify_all();
        }
        for (std::thread &thread : m_threads) {
            if (thread.joinable())
                thread.join();
        }
    }

private:
    void measure()
    {
        for (;;) {
            const std::size_t index = m_nextToMeasure.fetch_add(1);
            if (index >= m_work.size() || !waitFor([&] { return index < m_handedOver; }))
                return;
            const PhotoEntry &entry = m_plan.parse.entries[index];
            const ImageSize photo = measureImage(m_run.graphicsPathInput + entry.ImageName);
            const ImageSize thumbnail = measureImage(m_run.thumbnailsPathInput + entry.ThumbName);
            const std::lock_guard lock(m_mutex);
            m_work[index].photo = photo;
            m_work[index].thumbnail = thumbnail;
            m_work[index].measured = true;
            m_changed.notify_all();
        }
    }

    // One writer, in list order, so that a page that cannot be written leaves
    // every later page unwritten.
    void write()
    {
        for (std::size_t index = 0; index < m_work.size(); ++index) {
            if (!waitFor([&] { return index < m_handedOver && m_work[index].measured; }))
                return;
            const FileResult result = writePhotoPage(m_run, m_plan, index, m_work[index].photo,
                                                     m_work[index].checkIntermediate);
            const std::lock_guard lock(m_mutex);
            m_work[index].result = result;
            m_work[index].written = true;
            m_changed.notify_all();
            if (!result.ok())
                return;
        }
    }

    // Waits until ready holds; false when the workers are stopping instead.
    template<typename Ready>
    bool waitFor(Ready ready)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopping || ready(); });
        return !m_stopping;
    }

    const PagesRunSettings &m_run;
    const PagesRunPlan &m_plan;
    std::vector<EntryWork> m_work;
    std::size_t m_handedOver = 0;
    bool m_stopping = false;
    std::atomic<std::size_t> m_nextToMeasure{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};

} // namespace

RunResult::Ending runEntriesAhead(const PagesRunSettings &run, const PagesRunPlan &plan, int ahead,
                                  UnmeasuredImages &unmeasured, RunHost &host)
{
    const std::vector<PhotoEntry> &entries = plan.parse.entries;
    FileWorkers workers(run, plan);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!host.takeTurn())
            return RunResult::Ending::Stopped;
        const PhotoEntry &entry = entries[i];
        host.photoIsNext(entry.ImageName, qsizetype(i), qsizetype(entries.size()));
        const LiveSettings live = host.liveSettings();
        workers.handOver(std::min(entries.size(), i + 1 + std::size_t(ahead)), live.checkIntermediate);

        const EntryWork &work = workers.written(i);
        if (notMeasured(work.photo))
            unmeasured.notePhoto(run.graphicsPathInput + entry.ImageName);
        if (!work.result.ok()) {
            host.report(PageNotWritten{pagePathOf(run, plan, i), work.result.error});
            return RunResult::Ending::Failed;
        }
        if (notMeasured(work.thumbnail))
            unmeasured.noteThumbnail(run.thumbnailsPathInput + entry.ThumbName);
        appendThumbnailCode(run, live, entry, plan.pageNames.names[i], work.thumbnail, host);
    }
    return RunResult::Ending::Finished;
}
