#include "runs/pagesahead.h"

#include "runs/pagesteps.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Photos and thumbnails are measured by this many threads at most: reading two
// file heads an entry, a few of them keep one writer busy.
constexpr int mostMeasuringThreads = 4;

// What the threads have done for one entry. Each field is written by one
// thread before it raises the entry's stage, and read by others after they
// see that stage.
struct EntryWork {
    bool checkIntermediate = false;  // taken when the entry was handed over
    bool pageFailed = false;         // its page could not be written (the one fault of the writer)
    bool pageUnchanged = false;      // its page held these bytes already
    ImageSize photo;
    ImageSize thumbnail;
    std::atomic<int> stage{0};  // Stage below
};

enum Stage { HandedOver = 1, Measured = 2, Written = 3 };

// A place where threads wait for a change, woken only when someone waits, so
// that a pipeline that keeps up costs no system call per entry.
class Waiting
{
public:
    template<typename Ready>
    void until(Ready ready)
    {
        if (ready())
            return;
        std::unique_lock lock(m_mutex);
        ++m_waiters;
        m_changed.wait(lock, ready);
        --m_waiters;
    }
    void changed()
    {
        // The lock orders this against a waiter between its test and its sleep.
        const std::lock_guard lock(m_mutex);
        if (m_waiters > 0)
            m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiters = 0;
};

// The entries handed over to the threads, and the threads themselves.
class FileWorkers
{
public:
    FileWorkers(const PagesRunSettings &run, const PagesRunPlan &plan, FileWorkAhead ahead,
                const std::vector<EntrySizes> *measured)
        : m_run(run)
        , m_plan(plan)
        , m_measured(measured)
        , m_work(plan.list.entries.size())
    {
        // No more threads measure than there are entries they may go ahead by.
        const int most = std::clamp(ahead.entries, 1, mostMeasuringThreads);
        const int measuring = std::clamp(QThread::idealThreadCount() - 2, 1, most);
        for (int k = 0; k < measuring; ++k)
            m_threads.emplace_back([this] { measure(); });
        if (ahead.pagesToo)
            m_threads.emplace_back([this] { write(); });
    }
    ~FileWorkers() { stop(); }

    // How far the threads may work: the entries before handedOver().
    std::size_t handedOver() const { return m_handedOver; }

    // Lets the threads work on the entries before end, each with the check box
    // as checkIntermediate says now.
    void handOver(std::size_t end, bool checkIntermediate)
    {
        if (end <= m_handedOver)
            return;
        for (; m_handedOver < end; ++m_handedOver) {
            m_work[m_handedOver].checkIntermediate = checkIntermediate;
            m_work[m_handedOver].stage.store(HandedOver, std::memory_order_release);
        }
        m_handedOverAlert.changed();
    }

    // The entry's work once it has reached stage: Measured, or with the pages
    // written here, Written (its page written or found impossible to write).
    EntryWork &reaching(std::size_t index, Stage stage)
    {
        Waiting &alert = stage == Written ? m_writtenAlert : m_measuredAlert;
        alert.until([&] { return reached(index, stage); });
        return m_work[index];
    }

    // How the writer did with the entry's page, once it reached Written.
    Result<Placed> pageWritten(std::size_t index) const
    {
        if (m_work[index].pageFailed)
            return *m_pageFault;
        return m_work[index].pageUnchanged ? Placed::Unchanged : Placed::Written;
    }

    // Ends the threads at their next entry; what they wrote is whole.
    void stop()
    {
        m_stopping.store(true);
        m_handedOverAlert.changed();
        m_measuredAlert.changed();
        for (std::thread &thread : m_threads) {
            if (thread.joinable())
                thread.join();
        }
    }

private:
    bool reached(std::size_t index, Stage stage) const
    {
        return m_work[index].stage.load(std::memory_order_acquire) >= stage;
    }

    void measure()
    {
        for (;;) {
            const std::size_t index = m_nextToMeasure.fetch_add(1);
            if (index >= m_work.size())
                return;
            m_handedOverAlert.until([&] { return m_stopping.load() || reached(index, HandedOver); });
            if (m_stopping.load())
                return;
            const PhotoEntry &entry = m_plan.list.entries[index];
            if (m_measured) {
                m_work[index].photo = (*m_measured)[index].photo;
                m_work[index].thumbnail = (*m_measured)[index].thumbnail;
            } else {
                m_work[index].photo = measureImage(m_run.photoFolder.join(entry.ImageName));
                m_work[index].thumbnail = measureImage(m_run.thumbnailFolder.join(entry.ThumbName));
            }
            m_work[index].stage.store(Measured, std::memory_order_release);
            m_measuredAlert.changed();
        }
    }

    // One writer, in list order, so that a page that cannot be written leaves
    // every later page unwritten.
    void write()
    {
        for (std::size_t index = 0; index < m_work.size(); ++index) {
            m_measuredAlert.until([&] { return m_stopping.load() || reached(index, Measured); });
            if (m_stopping.load())
                return;
            EntryWork &work = m_work[index];
            const Result<Placed> written = writePhotoPage(m_run, m_plan, index, {work.photo, work.thumbnail},
                                                          work.checkIntermediate);
            if (!written.ok()) {
                m_pageFault = written.fault();
                work.pageFailed = true;
            } else {
                work.pageUnchanged = *written == Placed::Unchanged;
            }
            work.stage.store(Written, std::memory_order_release);
            m_writtenAlert.changed();
            if (work.pageFailed)
                return;
        }
    }

    const PagesRunSettings &m_run;
    const PagesRunPlan &m_plan;
    const std::vector<EntrySizes> *m_measured;  // the sizes, when measured before the run
    std::vector<EntryWork> m_work;
    std::optional<Fault> m_pageFault;  // the writer's, before it raises the failed entry's stage
    std::size_t m_handedOver = 0;      // the calling thread's alone
    std::atomic<bool> m_stopping{false};
    std::atomic<std::size_t> m_nextToMeasure{0};
    Waiting m_handedOverAlert;
    Waiting m_measuredAlert;
    Waiting m_writtenAlert;
    std::vector<std::thread> m_threads;
};

}  // namespace

RunResult::Ending runPageEntries(const PagesRunSettings &run, const PagesRunPlan &plan, FileWorkAhead ahead,
                                 UnmeasuredImages &unmeasured, qsizetype &pagesUnchanged, RunHost &host,
                                 const std::vector<EntrySizes> *measured)
{
    const std::vector<PhotoEntry> &entries = plan.list.entries;
    const std::size_t reach = std::size_t(std::max(ahead.entries, 0));
    FileWorkers workers(run, plan, ahead, measured);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A stop ends the run here, between two whole pages.
        if (!host.takeTurn())
            return RunResult::Ending::Stopped;
        const PhotoEntry &entry = entries[i];
        host.photoIsNext(entry.ImageName, qsizetype(i), qsizetype(entries.size()));
        const LiveSettings live = host.liveSettings();
        // Entries go over in batches of half the distance, so that the threads
        // are woken once a batch rather than once an entry.
        if (workers.handedOver() < std::min(entries.size(), i + 1 + reach / 2))
            workers.handOver(std::min(entries.size(), i + 1 + reach), live.checkIntermediate);

        const EntryWork &work = workers.reaching(i, ahead.pagesToo ? Written : Measured);
        const Result<Placed> written = ahead.pagesToo
            ? workers.pageWritten(i)
            : writePhotoPage(run, plan, i, {work.photo, work.thumbnail}, live.checkIntermediate);
        if (notMeasured(work.photo))
            unmeasured.notePhoto(run.photoFolder.join(entry.ImageName));
        if (!written.ok()) {
            host.report(PageNotWritten{written.fault()});
            return RunResult::Ending::Failed;
        }
        if (*written == Placed::Unchanged)
            ++pagesUnchanged;
        if (notMeasured(work.thumbnail))
            unmeasured.noteThumbnail(run.thumbnailFolder.join(entry.ThumbName), !notMeasured(work.photo));
        appendThumbnailCode(run, plan, i, live, {work.photo, work.thumbnail}, host);
    }
    return RunResult::Ending::Finished;
}
