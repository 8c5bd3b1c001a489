// Thumbnails of 150 pixels on the long side (JPEG quality 85) made from six
// sets of photos by Folvane and by its peers, with the same number of jobs side
// by side, and djpeg's decoding at 1/8 scale as the floor no JPEG thumbnailer
// can go below. Prints one table: photos per second at many jobs and
// milliseconds a photo at one job for each tool on each set, Folvane's ratio to
// the fastest peer and to the floor, peak resident memory and SSIM against a
// linear-light Lanczos reference.
//
// The sets are drawn by the bench (thumbnailbench_scene.h) and kept on tmpfs in
// /dev/shm/folvane-thumbnail-bench/, made again only when what makes them
// changes: 40 JPEGs of 6000x4000 each written by libjpeg as baseline 4:2:0 q85,
// progressive 4:2:0 q85, progressive 4:4:4 q92 and baseline 4:4:4 q95; 20 PNGs
// of 4000x3000 by Qt's PNG writer; 20 lossy WebPs of 4000x3000 by Qt's WebP
// writer at quality 80. The references for SSIM are kept beside them.
//
// Each set is measured in a warm-up round at many jobs (in which the peers'
// peak memory is measured, each started through thumbnail_bench_peak) and then
// in rounds in which every tool runs once at many jobs and once at one job,
// the tools taking turns (the first of each round moving on by one); each
// figure is the median of the rounds. A tool that is not installed is skipped with a line that says so.
//
//   thumbnail_bench [options]
//     --rounds N    measured rounds a set (5)
//     --jobs N      jobs side by side (15)
//     --photos N    photos in a JPEG set (40); a PNG or WebP set holds half
//     --scale S     width and height of the photos times S (1), for a quick run
//     --single N    photos a one-job run makes (5), the set's first ones
//     --sets A,B    only these sets: baseline420, progressive420,
//                   progressive444, baseline444, png, webp (all)
//     --keep DIR    DIR receives each tool's first thumbnail of each set
//
// After the table come Folvane's goals on each set: at least 1.5 times the
// fastest peer's photos per second at many jobs, at most 1.2 times the floor's
// time at one job, a peak resident memory under 1 GB, and an SSIM no lower than
// the best peer's. The status is 0 when every goal is met, 1 when one is missed
// or a tool failed, 2 when the options are wrong or a set cannot be made.
//
// The whole run at the defaults takes about ten minutes, less once the sets
// are made.

#include "thumbnailbench_figures.h"
#include "thumbnailbench_photos.h"
#include "thumbnailbench_quality.h"
#include "thumbnailbench_tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// The bench uses at most this many threads to draw the sets and compare the
// thumbnails, so as not to take every core of a shared machine.
constexpr int kPreparingThreads = 6;

struct Options {
    int rounds = 5;
    int jobs = 15;
    int single = 5;
    SetSize size;
    QStringList sets;
    QString keep;
};

[[noreturn]] void usage(const QString &why)
{
    std::fprintf(stderr,
                 "thumbnail_bench: %s\nusage: thumbnail_bench [--rounds N] [--jobs N] [--photos N] [--scale S] "
                 "[--single N] [--sets A,B] [--keep DIR]\n",
                 qPrintable(why));
    std::exit(2);
}

Options optionsOf(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        if (i + 1 >= arguments.size())
            usage(QStringLiteral("%1 wants a value").arg(option));
        const QString value = arguments.at(++i);
        bool ok = true;
        if (option == QLatin1String("--rounds"))
            options.rounds = value.toInt(&ok);
        else if (option == QLatin1String("--jobs"))
            options.jobs = value.toInt(&ok);
        else if (option == QLatin1String("--photos"))
            options.size.jpegPhotos = value.toInt(&ok);
        else if (option == QLatin1String("--scale"))
            options.size.scale = value.toDouble(&ok);
        else if (option == QLatin1String("--single"))
            options.single = value.toInt(&ok);
        else if (option == QLatin1String("--sets"))
            options.sets = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (option == QLatin1String("--keep"))
            options.keep = value;
        else
            usage(QStringLiteral("unknown option %1").arg(option));
        if (!ok)
            usage(QStringLiteral("%1 wants a number, not %2").arg(option, value));
    }
    if (options.rounds < 1 || options.jobs < 1 || options.single < 1 || options.size.jpegPhotos < 1
        || options.size.scale <= 0 || options.size.scale > 1)
        usage(QStringLiteral("rounds, jobs, photos and single are at least 1; scale is in (0, 1]"));
    return options;
}

QList<Tool> availableTools(QStringList &skipped)
{
    QList<Tool> tools;
    for (const Tool tool : allTools()) {
        QString why;
        if (toolAvailable(tool, why))
            tools.append(tool);
        else
            skipped.append(toolName(tool) + QStringLiteral(": ") + why);
    }
    return tools;
}

QString outputFolder(const QString &work, Tool tool, int jobs)
{
    return QStringLiteral("%1/out-%2-%3").arg(work).arg(int(tool)).arg(jobs);
}

void measureRound(SetFigures &figures, int round, const Options &options, const QString &work, bool warmUp)
{
    const QStringList single = figures.set.names.mid(0, figures.oneJobPhotos);
    const qsizetype count = figures.tools.size();
    for (const int jobs : {options.jobs, 1}) {
        // The warm-up at many jobs has read every photo and run every tool, and
        // measures the processes' peaks; one job has nothing left to warm.
        if (warmUp && jobs == 1)
            continue;
        for (qsizetype turn = 0; turn < count; ++turn) {
            ToolFigures &tool = figures.tools[(turn + round) % count];
            if (!tool.ok)
                continue;
            const QStringList &names = jobs == 1 ? single : figures.set.names;
            const ToolRun run = runTool(tool.tool, figures.set, names, jobs,
                                        {work, outputFolder(work, tool.tool, jobs)}, warmUp);
            if (!run.ok) {
                tool.ok = false;
                tool.failure = run.failure;
                std::fprintf(stderr, "%s on %s: %s\n", qPrintable(toolName(tool.tool)), qPrintable(figures.set.kind.id),
                             qPrintable(run.failure));
                continue;
            }
            if (!warmUp)
                (jobs == 1 ? tool.oneJobSeconds : tool.manyJobsSeconds).push_back(run.seconds);
            if (jobs != 1 && run.peakMb >= tool.peakMb) {
                tool.peakMb = run.peakMb;
                tool.peakIsBound = run.peakIsBound;
            }
        }
    }
}

void measureQuality(SetFigures &figures, const Options &options, const QString &work)
{
    // Named by the way they are made, so that a change to it makes them anew.
    const QString references = figures.set.folder + QStringLiteral("/references-lanczos3-v1");
    for (ToolFigures &tool : figures.tools) {
        if (tool.tool == Tool::Floor || !tool.ok)
            continue;
        QList<QualityJob> jobs;
        for (const QString &name : figures.set.names)
            jobs.append({figures.set.path(name), thumbnailPathOf(outputFolder(work, tool.tool, options.jobs), name)});
        tool.similarity = meanStructuralSimilarity(jobs, references, kPreparingThreads);
    }
}

void keepSamples(const SetFigures &figures, const Options &options, const QString &work)
{
    QDir().mkpath(options.keep);
    const QString first = figures.set.names.first();
    for (const ToolFigures &tool : figures.tools) {
        if (tool.tool == Tool::Floor)
            continue;
        const QString kept = QStringLiteral("%1/%2-%3.jpg")
                                 .arg(options.keep, figures.set.kind.id,
                                      toolName(tool.tool).replace(QLatin1Char(' '), QLatin1Char('-')));
        QFile::remove(kept);
        QFile::copy(thumbnailPathOf(outputFolder(work, tool.tool, options.jobs), first), kept);
    }
}

SetFigures measureSet(const SetKind &kind, const QList<Tool> &tools, const Options &options, const QString &root,
                      const QString &work)
{
    QElapsedTimer timer;
    timer.start();
    SetFigures figures;
    figures.set = photoSet(kind, options.size, root, kPreparingThreads);
    figures.manyJobsPhotos = figures.set.names.size();
    figures.oneJobPhotos = std::min<qsizetype>(options.single, figures.set.names.size());
    std::printf("%s: %lld photos of %dx%d, %.1f MB each, %s (%.1f s)\n", qPrintable(kind.label),
                static_cast<long long>(figures.set.names.size()), figures.set.width, figures.set.height,
                double(figures.set.bytes) / 1e6 / double(figures.set.names.size()),
                figures.set.madeNow ? "made" : "from the cache", double(timer.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
    for (const Tool tool : tools) {
        if (toolApplies(tool, kind.format)) {
            ToolFigures figuresOfTool;
            figuresOfTool.tool = tool;
            figures.tools.append(figuresOfTool);
        }
    }
    for (int round = -1; round < options.rounds; ++round)
        measureRound(figures, round + 1, options, work, round < 0);
    measureQuality(figures, options, work);
    if (!options.keep.isEmpty())
        keepSamples(figures, options, work);
    std::printf("  measured in %.1f s\n", double(timer.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
    return figures;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = optionsOf(app.arguments());
    const QString root = QStringLiteral("/dev/shm/folvane-thumbnail-bench");
    if (!QDir().mkpath(root))
        usage(QStringLiteral("cannot make %1").arg(root));
    QTemporaryDir work(root + QStringLiteral("/run-XXXXXX"));
    if (!work.isValid())
        usage(QStringLiteral("cannot make a folder in %1").arg(root));

    TableHead head{QThread::idealThreadCount(), options.jobs, options.rounds, {}};
    const QList<Tool> tools = availableTools(head.skipped);
    for (const QString &line : head.skipped)
        std::printf("%s\n", qPrintable(line));
    QList<SetFigures> measured;
    for (const SetKind &kind : setKinds()) {
        if (options.sets.isEmpty() || options.sets.contains(kind.id))
            measured.append(measureSet(kind, tools, options, root, work.path()));
    }
    if (measured.isEmpty())
        usage(QStringLiteral("no set is named %1").arg(options.sets.join(QLatin1Char(','))));
    printTable(measured, head);
    const bool met = printGoals(measured);
    for (const SetFigures &set : measured) {
        for (const ToolFigures &tool : set.tools) {
            if (!tool.ok)
                return 1;
        }
    }
    return met ? 0 : 1;
}
