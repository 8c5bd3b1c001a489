// Many thumbnails at once: results in list order on the calling thread, a
// tally to report, a stop that keeps what is whole, and a memory budget that
// never stalls the batch and that no photo goes past.
#include "thumbnail/thumbnailbatch.h"
#include "thumbnail_pictures.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

namespace {

// Job k takes photo k % 7, so job 9 gets the third one, adobergb.jpg. The tests count on each of
// these photos giving a thumbnail; one that cannot be decoded would upset their tallies.
const QStringList kPhotos{"orientation-6.jpg", "progressive.jpg", "adobergb.jpg", "photo.webp",
                          "cmyk-profile.jpg",  "alpha.png",       "grey.jpg"};

// count jobs over the fixture photos in turn, each with its own thumbnail in
// the folder thumbs.
QList<ThumbnailJob> jobsOver(const QTemporaryDir &dir, int count)
{
    // Just the paths are built. The folder thumbs is not made here, so a test that puts files
    // there before the batch has to make it first.
    QList<ThumbnailJob> jobs;
    for (int k = 0; k < count; ++k)
        jobs.append(
            {thumbnailFixture(kPhotos[k % kPhotos.size()]), dir.filePath(QStringLiteral("thumbs/%1.jpg").arg(k))});
    return jobs;
}

// What a result came to; nullopt for a fault.
std::optional<ThumbnailOutcome> outcomeOf(const ThumbnailResult &result)
{
    // The fault itself is dropped, so any two failures compare equal here. Where the reason
    // matters, the tests compare reasonOf.
    return result ? std::optional(*result) : std::nullopt;
}

// What the callbacks saw.
struct Seen {
    QList<qsizetype> making;
    QList<qsizetype> done;
    // Grows together with done: results[i] belongs to job done[i], which is job i only while no
    // index has been skipped.
    QList<ThumbnailResult> results;
    int ticks = 0;
    // Set with |=, so one call on another thread leaves it true for good.
    bool offThread = false;
};

// The callbacks hold seen by reference, so it has to outlive the batch. keepGoing is copied, may
// be empty, and then the batch is always told to go on.
ThumbnailBatchCallbacks recordInto(Seen &seen, std::function<bool(const Seen &)> keepGoing = {})
{
    // Taken when the callbacks are built, so recordInto must be called on the same thread as
    // makeThumbnails.
    QThread *caller = QThread::currentThread();
    ThumbnailBatchCallbacks callbacks;
    callbacks.making = [&seen, caller](qsizetype index) {
        seen.offThread |= QThread::currentThread() != caller;
        seen.making.append(index);
    };
    callbacks.done = [&seen, caller](qsizetype index, const ThumbnailResult &result) {
        seen.offThread |= QThread::currentThread() != caller;
        seen.done.append(index);
        seen.results.append(result);
    };
    callbacks.keepGoing = [&seen, caller, keepGoing] {
        seen.offThread |= QThread::currentThread() != caller;
        ++seen.ticks;
        return keepGoing ? keepGoing(seen) : true;
    };
    return callbacks;
}

bool strictlyRising(const QList<qsizetype> &indices)
{
    // Looks for a neighbouring pair that does not rise: 0, 2, 2 fails on its equal pair, while 0,
    // 2, 5 passes, gaps and all. Lists of no or one index pass too.
    return std::adjacent_find(indices.begin(), indices.end(), std::greater_equal<>()) == indices.end();
}

}  // namespace

class BatchTest : public QObject
{
    Q_OBJECT

private slots:
    void everyResultInListOrder();
    void stopKeepsWhatIsWhole();
    void photosLargerThanTheBudgetFailAtOnce();
    void emptyList();
};

void BatchTest::everyResultInListOrder()
{
    QTemporaryDir dir;
    QList<ThumbnailJob> jobs = jobsOver(dir, 24);
    // Needed before the two files below can be written; their jobs must then come out as Kept.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("thumbs")));
    QVERIFY(writeBytes(jobs[3].thumbnailPath, "already there"));
    QVERIFY(writeBytes(jobs[17].thumbnailPath, "already there"));
    jobs[5].photoPath = thumbnailFixture(QStringLiteral("not-an-image.jpg"));
    // Jobs 5 and 20 fail through their photos, this one through a name whose format is not made,
    // so a failure of either sort must leave the jobs after it running.
    jobs[11].thumbnailPath = dir.filePath(QStringLiteral("thumbs/11.gif"));
    jobs[20].photoPath = thumbnailFixture(QStringLiteral("cmyk-no-profile.jpg"));

    Seen seen;
    ThumbnailBatchSettings settings;
    settings.longSide = 40;
    const ThumbnailTally tally = makeThumbnails(jobs, settings, recordInto(seen));

    QVERIFY(!seen.offThread);
    // The indices 0 to 23: done is called once for each job, in list order, whether it was made,
    // kept or failed.
    QList<qsizetype> all(jobs.size());
    std::iota(all.begin(), all.end(), 0);
    QCOMPARE(seen.done, all);
    QCOMPARE(seen.making.first(), 0);
    // Weaker than the check on done: making has to start at 0 and rise, but may pass over jobs.
    QVERIFY(strictlyRising(seen.making));
    QVERIFY(seen.ticks > 0);

    // 24 jobs less 2 kept and 3 failed leave 19.
    QCOMPARE(tally.made, 19);
    QCOMPARE(tally.kept, 2);
    QCOMPARE(tally.failed, 3);
    QCOMPARE(tally.notStarted, 0);
    QVERIFY(!tally.stopped);
    QCOMPARE(tally.failures.size(), 3);
    // done was found equal to 0 to 23 above, so a job's index is also the place of its result.
    QCOMPARE(faultText(tally.failures[0]), reasonOf(seen.results[5]));
    QCOMPARE(faultText(tally.failures[1]), reasonOf(seen.results[11]));
    QCOMPARE(faultText(tally.failures[2]), reasonOf(seen.results[20]));
    for (int k = 0; k < jobs.size(); ++k) {
        const std::optional<ThumbnailOutcome> expected = (k == 3 || k == 17) ? std::optional(ThumbnailOutcome::Kept)
            : (k == 5 || k == 11 || k == 20)                                 ? std::nullopt  // failed
                                                                             : std::optional(ThumbnailOutcome::Made);
        QCOMPARE(outcomeOf(seen.results[k]), expected);
        // The kept files hold bytes that are no image, so they are not measured. The larger side
        // is compared because a photo may be upright or lie flat.
        if (expected == ThumbnailOutcome::Made)
            QCOMPARE(std::max(QImageReader(jobs[k].thumbnailPath).size().width(),
                              QImageReader(jobs[k].thumbnailPath).size().height()),
                     40);
    }
    QCOMPARE(fileBytes(jobs[3].thumbnailPath), QByteArray("already there"));
}

// Stopped after the first result: what was under way is dropped or, when it
// was done by then, reported; nothing else is started, and no file is left
// half-made.
void BatchTest::stopKeepsWhatIsWhole()
{
    QTemporaryDir dir;
    const QList<ThumbnailJob> jobs = jobsOver(dir, 60);
    Seen seen;
    ThumbnailBatchSettings settings;
    settings.longSide = 40;
    settings.threads = 2;
    // The answer is true while done is empty and turns false once the first result has been
    // reported.
    const ThumbnailTally tally = makeThumbnails(jobs, settings,
                                                recordInto(seen, [](const Seen &s) { return s.done.isEmpty(); }));

    QVERIFY(!seen.offThread);
    QVERIFY(tally.stopped);
    QVERIFY2(tally.notStarted > 0, "the stop came in the middle");
    // None of the 60 jobs is expected to fail or be kept, so each is either made or not started.
    QCOMPARE(tally.made + tally.notStarted, jobs.size());
    QCOMPARE(tally.made, seen.done.size());
    QVERIFY(strictlyRising(seen.done));

    QStringList written;
    for (qsizetype k : seen.done) {
        // A stop may leave gaps in done, so the result is looked up by its place there and not by
        // the job's index.
        QCOMPARE(outcomeOf(seen.results[seen.done.indexOf(k)]), std::optional(ThumbnailOutcome::Made));
        const QImage thumbnail(jobs[k].thumbnailPath);
        QVERIFY2(!thumbnail.isNull(), qPrintable(jobs[k].thumbnailPath));
        QCOMPARE(std::max(thumbnail.width(), thumbnail.height()), 40);
        written.append(QFileInfo(jobs[k].thumbnailPath).fileName());
    }
    // Both lists are sorted as text, where 10.jpg comes before 2.jpg, unlike the job order. A file
    // in the folder that was never reported would make them differ.
    QStringList present = folderEntries(dir.filePath(QStringLiteral("thumbs")));
    present.sort();
    written.sort();
    QCOMPARE(present, written);
}

// A decode that would need more than the whole budget is not started: that
// photo fails at once as too large, and the others are made within the budget.
void BatchTest::photosLargerThanTheBudgetFailAtOnce()
{
    QTemporaryDir dir;
    QList<ThumbnailJob> jobs = jobsOver(dir, 14);
    const QString bomb = dir.filePath(QStringLiteral("bomb.jpg"));
    // 20000 x 20000 is 400 million pixels. Even one byte for each comes to about 381 MiB, far past
    // the budget of 64 MiB set below.
    QVERIFY(writeBytes(bomb, hugeJpeg(20000, 20000, HugeJpeg::Progressive)));
    jobs[4].photoPath = bomb;
    jobs[9].photoPath = bomb;
    ThumbnailBatchSettings settings;
    settings.threads = 4;
    settings.memoryBudget = qint64(64) << 20;
    const ThumbnailTally tally = makeThumbnails(jobs, settings, {});
    QCOMPARE(tally.made, jobs.size() - 2);
    QCOMPARE(tally.failed, 2);
    for (const Fault &fault : tally.failures) {
        // std::get throws if the fault holds another type, so this checks the kind of fault as
        // well as its cause.
        QCOMPARE(std::get<ThumbnailFault>(fault).cause, ThumbnailFault::Cause::TooLarge);
        QCOMPARE(std::get<ThumbnailFault>(fault).path, bomb);
    }
    QCOMPARE(folderEntries(dir.filePath(QStringLiteral("thumbs"))).size(), jobs.size() - 2);

    // A budget smaller than any photo makes none, and the batch still ends.
    settings.memoryBudget = 1;
    // Thumbnails left from the first run would be kept, and fewer than all 14 jobs would fail.
    QVERIFY(QDir(dir.filePath(QStringLiteral("thumbs"))).removeRecursively());
    const ThumbnailTally none = makeThumbnails(jobs, settings, {});
    QCOMPARE(none.failed, jobs.size());
    // Whether the folder is made again is left open; it just must not hold anything.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("thumbs"))) || folderEntries(dir.filePath("thumbs")).isEmpty());
}

void BatchTest::emptyList()
{
    Seen seen;
    const ThumbnailTally tally = makeThumbnails({}, {}, recordInto(seen));
    QCOMPARE(tally.made + tally.kept + tally.failed + tally.notStarted, 0);
    QVERIFY(!tally.stopped);
    // With no jobs the batch never asks whether to go on, so an empty list cannot count as
    // stopped.
    QVERIFY(seen.making.isEmpty() && seen.done.isEmpty() && seen.ticks == 0);
}

QTEST_GUILESS_MAIN(BatchTest)
#include "thumbnail_batch_test.moc"
