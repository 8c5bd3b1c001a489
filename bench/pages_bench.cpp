// The photo pages run over galleries of camera-sized photos with thumbnails,
// against the I/O floor: a bare loop that reads the same first 65,536 bytes of
// every photo and thumbnail and writes the same page bytes to as many files.
// The run is timed twice: through the real window, and as the command line does
// it, `folvane pages` as a process with its index code to standard output
// (thrown away). Both write new pages: a first, untimed run makes the page bytes,
// and the pages are removed before each timed loop.
//
// A re-run is `folvane pages` over the gallery once more, with every page there
// and equal to what it would write. Its floor reads the same heads and reads
// each page back instead of writing it.
//
// Each gallery is measured on tmpfs (/dev/shm), where the figures show what the
// program itself costs, and again in the default temporary folder, on the disk.
// A photo is a camera-like JPEG start with real bytes beyond the 65,536 that
// are read, in a file as long as a camera's (the rest is a hole, so that twenty
// thousand photos fit in memory). Each figure is the median of five rounds
// that alternate floor, window run, command, re-run floor and re-run, after a
// warm-up gallery on each file system; the command's peak resident memory is
// taken once over a gallery of 100,000 small photos.
//
// Goals, on both file systems: the window's run takes at most twice the floor's
// time, and a photo costs at 10,000 less than 1.5 times what it costs at 1,000;
// the command and the re-run take at most 1.3 times their floors' time at
// 10,000; the command stays under 200 MB at 100,000 photos. In memory, besides:
// the window's run at most 1.5 times the floor at 5,000 and at 20,000, and the
// command and the re-run at most their floors' time at 10,000.

#include "app/form1.h"
#include "app/multilinebox.h"
#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "files/placefile.h"
#include "generate_fakephotos.h"
#include "photolist/listfile.h"
#include "text/textfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int captionLines = 4;
constexpr qint64 headBytes = 65536;           // what the run and the floor read of each image
constexpr qint64 cameraPhotoBytes = 6000000;  // a camera's JPEG of 12 megapixels

// Messages go to the console: a message box would stop the benchmark.
class PrintedDialogs : public Dialogs
{
public:
    QString chooseSaveFile(QWidget *, const QString &, const QString &) override { return QString(); }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return QString(); }
    void showMessage(QWidget *, const QString &text) override { std::printf("  message: %s\n", qPrintable(text)); }
};

// A folder to measure in, with what the figures call it.
struct Place {
    QString base;
    QString name;
};

QString fileSystemName(const QString &path)
{
    struct statfs info {
    };
    if (::statfs(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("?");
    switch (info.f_type) {
    case TMPFS_MAGIC:
        return QStringLiteral("tmpfs");
    case EXT4_SUPER_MAGIC:
        return QStringLiteral("ext4");
    case BTRFS_SUPER_MAGIC:
        return QStringLiteral("btrfs");
    case XFS_SUPER_MAGIC:
        return QStringLiteral("xfs");
    case OVERLAYFS_SUPER_MAGIC:
        return QStringLiteral("overlay");
    default:
        return QStringLiteral("fs 0x%1").arg(qulonglong(info.f_type), 0, 16);
    }
}

Place placeAt(const QString &base)
{
    return {base, fileSystemName(base) + QLatin1Char(' ') + base};
}

// /dev/shm, or the temporary folder when there is none (and the figures say so).
Place memoryPlace()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        return placeAt(shm);
    Place place = placeAt(QDir::tempPath());
    place.name += QStringLiteral(" (no /dev/shm)");
    return place;
}

struct Gallery {
    explicit Gallery(const QString &base) : dir(base + QStringLiteral("/pages_bench-XXXXXX")) {}
    QTemporaryDir dir;
    int count = 0;
    QString photos() const { return dir.path() + QStringLiteral("/photos/"); }
    QString thumbs() const { return dir.path() + QStringLiteral("/thumbs/"); }
    QString imageName(int i) const { return QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')); }
    QString thumbName(int i) const { return QStringLiteral("IMG_%1_t.jpg").arg(i, 5, 10, QLatin1Char('0')); }
    QString pageName(int i) const { return QStringLiteral("IMG_%1.html").arg(i, 5, 10, QLatin1Char('0')); }
    QString page(int i) const { return photos() + pageName(i); }
};

// Photos with an Exif block of a few KB in front of their frame, as cameras
// write them; camera-sized ones have real bytes past the head that is read and
// a camera's length.
void makeGallery(Gallery &gallery, int count, bool cameraSized, int photoExifBytes = 12000, int thumbExifBytes = 3000)
{
    gallery.count = count;
    QDir root(gallery.dir.path());
    root.mkpath(QStringLiteral("photos"));
    root.mkpath(QStringLiteral("thumbs"));
    QByteArray photo = cameraLikeJpeg(4000, 3000, photoExifBytes);
    if (cameraSized)
        photo.append(QByteArray(headBytes + 4096 - photo.size(), '\x5a'));
    const QByteArray thumb = cameraLikeJpeg(160, 120, thumbExifBytes);
    for (int i = 0; i < count; ++i) {
        const QString photoPath = gallery.photos() + gallery.imageName(i);
        writeFileBytes(photoPath, photo);
        if (cameraSized)
            QFile::resize(photoPath, cameraPhotoBytes);
        writeFileBytes(gallery.thumbs() + gallery.thumbName(i), thumb);
    }
}

// The list as directory reading writes it.
QString photoListOf(const Gallery &gallery)
{
    QString list;
    for (int i = 0; i < gallery.count; ++i) {
        if (i > 0)
            list += QLatin1String("\r\n");
        list += QStringLiteral("image=\"%1\"\r\nthumb=\"%2\"\r\nalt=\"Photo %3\"\r\n")
                    .arg(gallery.imageName(i), gallery.thumbName(i))
                    .arg(i);
        for (int j = 0; j < captionLines; ++j)
            list += QLatin1String("<br>\r\n");
    }
    return list + QLatin1String("END");
}

double runSeconds(Form1 &form, const Gallery &gallery)
{
    form.TextGraphicsPathInput->setText(gallery.photos());
    form.TextThumbnailsPathInput->setText(gallery.thumbs());
    form.TextCaptionLines->setText(QString::number(captionLines));
    form.TextFileList->setText(photoListOf(gallery));
    form.TextDebug->setText(QString());
    QCoreApplication::processEvents();
    // What earlier steps wrote reaches the disk before the clock starts.
    ::sync();
    QElapsedTimer timer;
    timer.start();
    form.CommandStartIndividualPages->click();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The list and the configuration that the command reads, with the settings the
// window's run has.
void writeCommandFiles(const Gallery &gallery)
{
    Configuration settings = startingConfiguration();
    settings.GraphicsPathInput = gallery.photos();
    settings.ThumbnailsPathInput = gallery.thumbs();
    settings.CaptionLines = QString::number(captionLines);
    const Done settingsWritten = replaceFile(gallery.dir.filePath(QStringLiteral("bench.ini")),
                                             textFileBytes(configurationLines(settings), Unencodable::QuestionMark),
                                             Durability::Unsynced);
    const Done listWritten = replaceFile(gallery.dir.filePath(QStringLiteral("photos.txt")),
                                         photoListFileBytes(photoListOf(gallery)), Durability::Unsynced);
    if (!settingsWritten || !listWritten)
        qFatal("cannot write the bench's gallery files");
}

// `folvane pages` over the gallery, from the process's start to its end.
double commandSeconds(const Gallery &gallery)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ::sync();
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(FOLVANE_PROGRAM),
                  {QStringLiteral("pages"), gallery.dir.filePath(QStringLiteral("photos.txt")),
                   QStringLiteral("--quiet"), QStringLiteral("--config"),
                   gallery.dir.filePath(QStringLiteral("bench.ini"))});
    process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (process.exitCode() != 0)
        std::printf("  warning: folvane pages ended with status %d\n", process.exitCode());
    return seconds;
}

bool readStart(const QString &path, std::vector<char> &buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return got > 0;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

std::vector<QByteArray> readPages(const Gallery &gallery)
{
    std::vector<QByteArray> pages;
    pages.reserve(size_t(gallery.count));
    for (int i = 0; i < gallery.count; ++i)
        pages.push_back(readFileBytes(gallery.page(i)));
    return pages;
}

void removePages(const Gallery &gallery)
{
    for (int i = 0; i < gallery.count; ++i)
        QFile::remove(gallery.page(i));
}

// What the floor does with each page: write the run's bytes to a new file, or,
// as a re-run cannot do without, read the page that is there back whole.
enum class PageWork { Write, ReadBack };

// The same reads as the run and the same work on each page, and nothing else.
double floorSeconds(const Gallery &gallery, const std::vector<QByteArray> &pages, PageWork work)
{
    std::vector<char> buffer(headBytes);
    bool ok = true;
    ::sync();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < gallery.count; ++i) {
        ok &= readStart(gallery.photos() + gallery.imageName(i), buffer);
        ok &= work == PageWork::Write ? writeWhole(gallery.page(i), pages[size_t(i)])
                                      : readStart(gallery.page(i), buffer);
        ok &= readStart(gallery.thumbs() + gallery.thumbName(i), buffer);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!ok)
        std::printf("  warning: the floor loop failed on some file\n");
    return seconds;
}

std::vector<timespec> pageTimes(const Gallery &gallery)
{
    std::vector<timespec> times(size_t(gallery.count));
    for (int i = 0; i < gallery.count; ++i) {
        struct stat info {
        };
        ::stat(QFile::encodeName(gallery.page(i)).constData(), &info);
        times[size_t(i)] = info.st_mtim;
    }
    return times;
}

int pagesTouched(const std::vector<timespec> &before, const std::vector<timespec> &after)
{
    int touched = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        touched += before[i].tv_sec != after[i].tv_sec || before[i].tv_nsec != after[i].tv_nsec;
    return touched;
}

struct Figures {
    int count = 0;
    double run = 0;
    double command = 0;
    double floor = 0;
    double rerun = 0;
    double rerunFloor = 0;
    double runRatio() const { return run / floor; }
    double commandRatio() const { return command / floor; }
    double rerunRatio() const { return rerun / rerunFloor; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The loops take turns, five rounds each, so that all meet the same state of
// the machine; each figure is the median of its rounds.
Figures measure(Form1 &form, const Place &place, int count)
{
    constexpr int rounds = 5;
    Gallery gallery(place.base);
    makeGallery(gallery, count, true);
    Figures figures;
    figures.count = count;
    runSeconds(form, gallery);
    writeCommandFiles(gallery);
    const std::vector<QByteArray> pages = readPages(gallery);
    std::vector<double> floors, runs, commands, rerunFloors, reruns;
    int touched = 0;
    for (int round = 0; round < rounds; ++round) {
        removePages(gallery);
        floors.push_back(floorSeconds(gallery, pages, PageWork::Write));
        removePages(gallery);
        runs.push_back(runSeconds(form, gallery));
        removePages(gallery);
        commands.push_back(commandSeconds(gallery));
        // Every page is there now, as the command wrote it.
        rerunFloors.push_back(floorSeconds(gallery, pages, PageWork::ReadBack));
        const std::vector<timespec> before = pageTimes(gallery);
        reruns.push_back(commandSeconds(gallery));
        touched = std::max(touched, pagesTouched(before, pageTimes(gallery)));
    }
    figures.floor = median(floors);
    figures.run = median(runs);
    figures.command = median(commands);
    figures.rerunFloor = median(rerunFloors);
    figures.rerun = median(reruns);
    const qsizetype lines = form.TextDebug->text().count(QLatin1String("\r\n")) + 1;
    std::printf("%-16s %6d photos: run %.3f s, command %.3f s, floor %.3f s (%.0f photos/s): run/floor %.2f, "
                "command/floor %.2f; re-run %.3f s, its floor %.3f s: re-run/floor %.2f, %d pages rewritten; "
                "%lld output lines\n",
                qPrintable(place.name), count, figures.run, figures.command, figures.floor, count / figures.floor,
                figures.runRatio(), figures.commandRatio(), figures.rerun, figures.rerunFloor, figures.rerunRatio(),
                touched, static_cast<long long>(lines));
    std::fflush(stdout);
    return figures;
}

// The peak resident memory of `folvane pages` over count photos, in MB, as
// GNU time (a small process of its own, so that nothing of this benchmark's
// memory is counted) reports it; -1 without /usr/bin/time.
double commandPeakMegabytes(const Place &place, int count)
{
    const QString time = QStringLiteral("/usr/bin/time");
    if (!QFileInfo::exists(time))
        return -1;
    Gallery gallery(place.base);
    makeGallery(gallery, count, false, 200, 200);
    writeCommandFiles(gallery);
    const QString report = gallery.dir.filePath(QStringLiteral("peak.txt"));
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(time,
                  {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report,
                   QStringLiteral(FOLVANE_PROGRAM), QStringLiteral("pages"),
                   gallery.dir.filePath(QStringLiteral("photos.txt")), QStringLiteral("--quiet"),
                   QStringLiteral("--config"), gallery.dir.filePath(QStringLiteral("bench.ini"))});
    process.waitForFinished(-1);
    return readFileBytes(report).trimmed().toDouble() / 1024.0;
}

// The goals at the small and the large gallery of one place; true when met.
bool reportGoals(const Place &place, const Figures &small, const Figures &large)
{
    const double growth = (large.run / large.count) / (small.run / small.count);
    std::printf("%s: run/floor at %d: %.2f, at %d: %.2f (goal: at most 2.00); cost per photo at %d over %d: %.2f "
                "(goal: under 1.50); command/floor at %d: %.2f, re-run/floor: %.2f (goal: at most 1.30)\n",
                qPrintable(place.name), small.count, small.runRatio(), large.count, large.runRatio(), large.count,
                small.count, growth, large.count, large.commandRatio(), large.rerunRatio());
    return small.runRatio() <= 2.0 && large.runRatio() <= 2.0 && growth < 1.5 && large.commandRatio() <= 1.3
        && large.rerunRatio() <= 1.3;
}

// In memory, where only the program's own cost shows: the window's run at most
// 1.5 times the floor at half and at twice the large gallery, and the command
// and the re-run no slower than their floors at the large one.
bool reportMemoryGoals(const Place &place, const Figures &half, const Figures &large, const Figures &twice)
{
    std::printf("%s: run/floor at %d: %.2f, at %d: %.2f (goal: at most 1.50); command/floor at %d: %.2f, "
                "re-run/floor: %.2f (goal: at most 1.00)\n",
                qPrintable(place.name), half.count, half.runRatio(), twice.count, twice.runRatio(), large.count,
                large.commandRatio(), large.rerunRatio());
    return half.runRatio() <= 1.5 && twice.runRatio() <= 1.5 && large.commandRatio() <= 1.0
        && large.rerunRatio() <= 1.0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form(std::make_unique<PrintedDialogs>());
    form.show();
    QCoreApplication::processEvents();

    // pages_bench [small large [memory]]: the gallery sizes, 1,000, 10,000 and
    // 100,000 unless given; half and twice the large one are measured too.
    const QStringList args = app.arguments();
    const int smallCount = args.size() > 2 ? args.at(1).toInt() : 1000;
    const int largeCount = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int memoryCount = args.size() > 3 ? args.at(3).toInt() : 100000;
    const Place memory = memoryPlace();
    const Place disk = placeAt(QDir::tempPath());

    bool met = true;
    for (const Place &place : {memory, disk}) {
        measure(form, place, qMax(1, smallCount / 5));  // warms up the caches and the code
        const Figures small = measure(form, place, smallCount);
        const Figures half = measure(form, place, qMax(1, largeCount / 2));
        const Figures large = measure(form, place, largeCount);
        const Figures twice = measure(form, place, largeCount * 2);
        met &= reportGoals(place, small, large);
        if (place.base == memory.base)
            met &= reportMemoryGoals(place, half, large, twice);
    }
    const double peak = commandPeakMegabytes(memory, memoryCount);
    std::printf("command's peak memory at %d photos: %.0f MB (goal: under 200)\n", memoryCount, peak);
    if (peak < 0)
        std::printf("  (no /usr/bin/time: install Debian's time to measure it)\n");
    met &= peak < 200;
    std::printf("%s\n", met ? "goals met" : "goals MISSED");
    return met ? 0 : 1;
}
