// Thumbnails of 150 pixels for camera-like JPEGs (4000 to 6000 pixels wide,
// baseline and progressive), made by makeThumbnails on every core and, side by
// side in the same run, by ImageMagick's convert with the same parallelism
// through xargs -P:
//   convert -define jpeg:size=300x300 PHOTO -thumbnail 150x150 -quality 85 OUT
// The photos are made once by ImageMagick in a temporary folder, on /dev/shm
// when there is one, so that neither side waits for a disk.
//
// One warm-up round of each, then rounds that alternate the two; each figure
// is the median of its rounds. The whole set comes first, then baseline and
// progressive photos alone.
//
// Goals: at least 1.5 times ImageMagick's photos per second on the whole set,
// and a peak resident memory of this process under 1 GB.
//
//   thumbnail_bench [--keep DIR]   DIR receives the first thumbnails of each
//                                  kind from both sides, to look at.

#include "thumbnail/thumbnailbatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kRounds = 5;
constexpr int kKindRounds = 3;
constexpr int kLongSide = 150;
constexpr double kRequiredRatio = 1.5;
constexpr double kMemoryLimitMegabytes = 1024;
const QString kConvert = QStringLiteral("/usr/bin/convert");
const QString kXargs = QStringLiteral("/usr/bin/xargs");

// One kind of camera photo; each is made once and copied.
struct Master {
    int width;
    int height;
    bool progressive;
    QString name() const
    {
        return QStringLiteral("%1x%2-%3").arg(width).arg(height).arg(progressive ? "progressive" : "baseline");
    }
};

const Master kMasters[] = {
    {4000, 3000, false}, {4000, 3000, true},  {5184, 3456, false},
    {5184, 3456, true},  {6000, 4000, false}, {6000, 4000, true},
};

bool run(const QString &program, const QStringList &arguments, const QString &folder = {}, const QByteArray &input = {})
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return false;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A photo as a camera writes it: smooth shapes with fine grain, 4:2:2 chroma,
// quality 92; about 0.4 bytes a pixel.
bool makeMaster(const Master &master, const QString &path)
{
    const QString size = QStringLiteral("%1x%2!").arg(master.width).arg(master.height);
    return run(kConvert,
               {QStringLiteral("-seed"),
                QStringLiteral("7"),
                QStringLiteral("-size"),
                QStringLiteral("%1x%2").arg(master.width / 4).arg(master.height / 4),
                QStringLiteral("plasma:fractal"),
                QStringLiteral("-blur"),
                QStringLiteral("0x1"),
                QStringLiteral("-resize"),
                size,
                QStringLiteral("-attenuate"),
                QStringLiteral("0.3"),
                QStringLiteral("+noise"),
                QStringLiteral("Gaussian"),
                QStringLiteral("-sampling-factor"),
                QStringLiteral("2x1"),
                QStringLiteral("-quality"),
                QStringLiteral("92"),
                QStringLiteral("-interlace"),
                master.progressive ? QStringLiteral("Plane") : QStringLiteral("None"),
                path});
}

struct PhotoSet {
    QString folder;
    QStringList names;
    qint64 bytes = 0;
};

PhotoSet makePhotos(const QString &root, int copiesEach, const QString &masters)
{
    PhotoSet set;
    set.folder = root + QStringLiteral("/photos");
    QDir().mkpath(set.folder);
    for (int copy = 0; copy < copiesEach; ++copy) {
        for (const Master &master : kMasters) {
            const QString name = QStringLiteral("%1-%2.jpg").arg(master.name()).arg(copy, 2, 10, QLatin1Char('0'));
            QFile::copy(masters + QLatin1Char('/') + master.name() + QStringLiteral(".jpg"),
                        set.folder + QLatin1Char('/') + name);
            set.names.append(name);
            set.bytes += QFileInfo(set.folder + QLatin1Char('/') + name).size();
        }
    }
    return set;
}

QStringList only(const QStringList &names, const char *kind)
{
    return names.filter(QLatin1String(kind));
}

void emptyFolder(const QString &folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

double oursSeconds(const PhotoSet &set, const QStringList &names, const QString &out, ThumbnailTally &tally)
{
    emptyFolder(out);
    QList<ThumbnailJob> jobs;
    for (const QString &name : names)
        jobs.append({set.folder + QLatin1Char('/') + name, out + QLatin1Char('/') + name});
    ThumbnailBatchSettings settings;
    settings.longSide = kLongSide;
    QElapsedTimer timer;
    timer.start();
    tally = makeThumbnails(jobs, settings, {});
    return double(timer.nsecsElapsed()) / 1e9;
}

double imageMagickSeconds(const PhotoSet &set, const QStringList &names, const QString &out, bool &ok)
{
    emptyFolder(out);
    const QStringList arguments{QStringLiteral("-P"),      QString::number(QThread::idealThreadCount()),
                                QStringLiteral("-I{}"),    kConvert,
                                QStringLiteral("-define"), QStringLiteral("jpeg:size=300x300"),
                                QStringLiteral("{}"),      QStringLiteral("-thumbnail"),
                                QStringLiteral("150x150"), QStringLiteral("-quality"),
                                QStringLiteral("85"),      out + QStringLiteral("/{}")};
    const QByteArray input = names.join(QLatin1Char('\n')).toLocal8Bit() + '\n';
    QElapsedTimer timer;
    timer.start();
    ok = run(kXargs, arguments, set.folder, input) && QDir(out).entryList(QDir::Files).size() == names.size();
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Comparison {
    double ours = 0;
    double imageMagick = 0;
    bool ok = true;
    double ratio() const { return imageMagick / ours; }
};

Comparison compare(const PhotoSet &set, const QStringList &names, const QString &work, int rounds, const char *label)
{
    const QString ours = work + QStringLiteral("/ours");
    const QString theirs = work + QStringLiteral("/imagemagick");
    Comparison comparison;
    std::vector<double> oursRounds, theirRounds;
    ThumbnailTally tally;
    bool ok = true;
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        const double a = oursSeconds(set, names, ours, tally);
        comparison.ok &= tally.made == names.size();
        const double b = imageMagickSeconds(set, names, theirs, ok);
        comparison.ok &= ok;
        if (round >= 0) {
            oursRounds.push_back(a);
            theirRounds.push_back(b);
        }
    }
    comparison.ours = median(oursRounds);
    comparison.imageMagick = median(theirRounds);
    const auto perSecond = [&names](double seconds) { return names.size() / seconds; };
    std::printf("%-12s %4lld photos: makeThumbnails %.3f s (%.1f photos/s), ImageMagick %.3f s (%.1f photos/s), "
                "ratio %.2f%s\n",
                label, static_cast<long long>(names.size()), comparison.ours, perSecond(comparison.ours),
                comparison.imageMagick, perSecond(comparison.imageMagick), comparison.ratio(),
                comparison.ok ? "" : "  (some thumbnails were not made)");
    return comparison;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB on Linux
}

// The first photo of each kind from both sides, for a look by eye.
void keepSamples(const PhotoSet &set, const QString &work, const QString &keep)
{
    QDir().mkpath(keep);
    ThumbnailTally tally;
    bool ok = false;
    QStringList firsts;
    for (const Master &master : kMasters)
        firsts.append(master.name() + QStringLiteral("-00.jpg"));
    oursSeconds(set, firsts, work + QStringLiteral("/ours"), tally);
    imageMagickSeconds(set, firsts, work + QStringLiteral("/imagemagick"), ok);
    for (const QString &name : firsts) {
        QFile::remove(keep + QStringLiteral("/ours-") + name);
        QFile::remove(keep + QStringLiteral("/imagemagick-") + name);
        QFile::copy(work + QStringLiteral("/ours/") + name, keep + QStringLiteral("/ours-") + name);
        QFile::copy(work + QStringLiteral("/imagemagick/") + name, keep + QStringLiteral("/imagemagick-") + name);
    }
    std::printf("sample thumbnails of each kind from both sides in %s\n", qPrintable(keep));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype keepAt = args.indexOf(QStringLiteral("--keep"));
    const QString keep = keepAt > 0 && keepAt + 1 < args.size() ? args.at(keepAt + 1) : QString();
    for (const QString &tool : {kConvert, kXargs}) {
        if (!QFileInfo(tool).isExecutable()) {
            std::fprintf(stderr, "missing %s (apt-get install imagemagick findutils)\n", qPrintable(tool));
            return 2;
        }
    }

    const bool shm = QFileInfo(QStringLiteral("/dev/shm")).isDir();
    QTemporaryDir work(shm ? QStringLiteral("/dev/shm/folvane-thumbnail-bench-XXXXXX") : QString());
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder: %s\n", qPrintable(work.errorString()));
        return 2;
    }
    const int cores = QThread::idealThreadCount();
    const QString masters = work.filePath(QStringLiteral("masters"));
    QDir().mkpath(masters);
    for (const Master &master : kMasters) {
        if (!makeMaster(master, masters + QLatin1Char('/') + master.name() + QStringLiteral(".jpg"))) {
            std::fprintf(stderr, "cannot make the photo %s\n", qPrintable(master.name()));
            return 2;
        }
    }
    // Four photos a core, at least 24, in whole sets of the six kinds.
    const int copiesEach = std::max(4, (4 * cores + 5) / 6);
    const PhotoSet set = makePhotos(work.path(), copiesEach, masters);
    std::printf("%d cores (nproc), %lld photos of %.1f MB on average, in %s\n", cores,
                static_cast<long long>(set.names.size()), double(set.bytes) / set.names.size() / 1e6,
                qPrintable(work.path()));

    const Comparison whole = compare(set, set.names, work.path(), kRounds, "all");
    compare(set, only(set.names, "baseline"), work.path(), kKindRounds, "baseline");
    compare(set, only(set.names, "progressive"), work.path(), kKindRounds, "progressive");
    const double peak = peakResidentMegabytes();
    if (!keep.isEmpty())
        keepSamples(set, work.path(), keep);

    std::printf("photos per second over ImageMagick's: %.2f (goal: at least %.2f)\n", whole.ratio(), kRequiredRatio);
    std::printf("peak resident memory: %.0f MB (goal: under %.0f MB)\n", peak, kMemoryLimitMegabytes);
    const bool met = whole.ok && whole.ratio() >= kRequiredRatio && peak < kMemoryLimitMegabytes;
    std::printf("%s\n", met ? "goals met" : "goals MISSED");
    return met ? 0 : 1;
}
