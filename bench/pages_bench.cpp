// The photo pages run through the real window over galleries of 1,000 and
// 10,000 camera-like photos with thumbnails, against the I/O floor: a bare loop
// that reads the same first 65,536 bytes of every photo and thumbnail and
// writes the same page bytes to as many files. Both write new pages into the
// same photo directory: a first, untimed run makes the page bytes, and the
// pages are removed before each timed loop.
//
// The same run is also timed as the command line does it, `folvane pages` as
// a process with its index code to standard output (thrown away), and its peak
// resident memory is taken once over a gallery of 100,000 photos.
//
// Each figure is the median of five rounds that alternate floor, window run and
// command.
//
// Goals: the window's run takes at most twice the floor's time, and a photo
// costs at 10,000 less than 1.5 times what it costs at 1,000; the command takes
// at most 1.3 times the floor's time, and under 200 MB at 100,000 photos.

#include "app/form1.h"
#include "app/multilinebox.h"
#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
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
#include <unistd.h>
#include <vector>

namespace {

constexpr int captionLines = 4;

// Messages go to the console: a message box would stop the benchmark.
class PrintedDialogs : public Dialogs
{
public:
    QString chooseSaveFile(QWidget *, const QString &, const QString &) override { return QString(); }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return QString(); }
    void showMessage(QWidget *, const QString &text) override
    {
        std::printf("  message: %s\n", qPrintable(text));
    }
};

struct Gallery {
    explicit Gallery(const QString &base = QDir::tempPath()) : dir(base + QStringLiteral("/pages_bench-XXXXXX")) {}
    QTemporaryDir dir;
    int count = 0;
    QString photos() const { return dir.path() + QStringLiteral("/photos/"); }
    QString thumbs() const { return dir.path() + QStringLiteral("/thumbs/"); }
    QString imageName(int i) const { return QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')); }
    QString thumbName(int i) const { return QStringLiteral("IMG_%1_t.jpg").arg(i, 5, 10, QLatin1Char('0')); }
    QString pageName(int i) const { return QStringLiteral("IMG_%1.html").arg(i, 5, 10, QLatin1Char('0')); }
};

// Photos with an Exif block of a few KB in front of their frame, as cameras write them.
void makeGallery(Gallery &gallery, int count, int photoExifBytes = 12000, int thumbExifBytes = 3000)
{
    gallery.count = count;
    QDir root(gallery.dir.path());
    root.mkpath(QStringLiteral("photos"));
    root.mkpath(QStringLiteral("thumbs"));
    const QByteArray photo = cameraLikeJpeg(4000, 3000, photoExifBytes);
    const QByteArray thumb = cameraLikeJpeg(160, 120, thumbExifBytes);
    for (int i = 0; i < count; ++i) {
        writeFileBytes(gallery.photos() + gallery.imageName(i), photo);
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
    replaceFile(gallery.dir.filePath(QStringLiteral("bench.ini")),
                textFileBytes(configurationLines(settings), Unencodable::QuestionMark), Durability::Unsynced);
    replaceFile(gallery.dir.filePath(QStringLiteral("photos.txt")), photoListFileBytes(photoListOf(gallery)),
                Durability::Unsynced);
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
                  {QStringLiteral("pages"), gallery.dir.filePath(QStringLiteral("photos.txt")), QStringLiteral("--quiet"),
                   QStringLiteral("--config"), gallery.dir.filePath(QStringLiteral("bench.ini"))});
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
        pages.push_back(readFileBytes(gallery.photos() + gallery.pageName(i)));
    return pages;
}

void removePages(const Gallery &gallery)
{
    for (int i = 0; i < gallery.count; ++i)
        QFile::remove(gallery.photos() + gallery.pageName(i));
}

// The same reads and the same page bytes as the run, and nothing else.
double floorSeconds(const Gallery &gallery, const std::vector<QByteArray> &pages)
{
    std::vector<char> buffer(65536);
    bool ok = true;
    ::sync();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < gallery.count; ++i) {
        ok &= readStart(gallery.photos() + gallery.imageName(i), buffer);
        ok &= writeWhole(gallery.photos() + gallery.pageName(i), pages[size_t(i)]);
        ok &= readStart(gallery.thumbs() + gallery.thumbName(i), buffer);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!ok)
        std::printf("  warning: the floor loop failed on some file\n");
    return seconds;
}

struct Figures {
    int count = 0;
    double run = 0;
    double command = 0;
    double floor = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor and the run take turns, five rounds each, so that both meet the
// same state of the machine; each figure is the median of its rounds.
Figures measure(Form1 &form, int count)
{
    constexpr int rounds = 5;
    Gallery gallery;
    makeGallery(gallery, count);
    Figures figures;
    figures.count = count;
    runSeconds(form, gallery);
    writeCommandFiles(gallery);
    const std::vector<QByteArray> pages = readPages(gallery);
    std::vector<double> floors, runs, commands;
    for (int round = 0; round < rounds; ++round) {
        removePages(gallery);
        floors.push_back(floorSeconds(gallery, pages));
        removePages(gallery);
        runs.push_back(runSeconds(form, gallery));
        removePages(gallery);
        commands.push_back(commandSeconds(gallery));
    }
    figures.floor = median(floors);
    figures.run = median(runs);
    figures.command = median(commands);
    const qsizetype lines = form.TextDebug->text().count(QLatin1String("\r\n")) + 1;
    std::printf("%6d photos: run %.3f s (%.0f photos/s), command %.3f s, floor %.3f s (%.0f photos/s), "
                "run/floor %.2f, command/floor %.2f, %lld output lines\n",
                count, figures.run, count / figures.run, figures.command, figures.floor, count / figures.floor,
                figures.run / figures.floor, figures.command / figures.floor, static_cast<long long>(lines));
    return figures;
}

// The peak resident memory of `folvane pages` over count photos, in MB, as
// GNU time (a small process of its own, so that nothing of this benchmark's
// memory is counted) reports it; -1 without /usr/bin/time. The gallery lives
// in memory (/dev/shm) when it can.
double commandPeakMegabytes(int count)
{
    const QString time = QStringLiteral("/usr/bin/time");
    if (!QFileInfo::exists(time))
        return -1;
    Gallery gallery(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath());
    makeGallery(gallery, count, 200, 200);
    writeCommandFiles(gallery);
    const QString report = gallery.dir.filePath(QStringLiteral("peak.txt"));
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(time, {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report,
                         QStringLiteral(FOLVANE_PROGRAM), QStringLiteral("pages"),
                         gallery.dir.filePath(QStringLiteral("photos.txt")), QStringLiteral("--quiet"),
                         QStringLiteral("--config"), gallery.dir.filePath(QStringLiteral("bench.ini"))});
    process.waitForFinished(-1);
    return readFileBytes(report).trimmed().toDouble() / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form(std::make_unique<PrintedDialogs>());
    form.show();
    QCoreApplication::processEvents();

    // pages_bench [small large [memory]]: the gallery sizes, 1,000, 10,000 and
    // 100,000 unless given.
    const QStringList args = app.arguments();
    const int smallCount = args.size() > 2 ? args.at(1).toInt() : 1000;
    const int largeCount = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int memoryCount = args.size() > 3 ? args.at(3).toInt() : 100000;
    measure(form, qMax(1, smallCount / 5));  // warms up the caches and the code
    const Figures small = measure(form, smallCount);
    const Figures large = measure(form, largeCount);

    const double smallRatio = small.run / small.floor;
    const double largeRatio = large.run / large.floor;
    const double growth = (large.run / large.count) / (small.run / small.count);
    std::printf("run/floor at %d: %.2f, at %d: %.2f (goal: at most 2.00)\n", small.count, smallRatio, large.count,
                largeRatio);
    std::printf("cost per photo at %d over %d: %.2f (goal: under 1.50)\n", large.count, small.count, growth);
    const double commandRatio = large.command / large.floor;
    std::printf("command/floor at %d: %.2f (goal: at most 1.30)\n", large.count, commandRatio);
    const double peak = commandPeakMegabytes(memoryCount);
    std::printf("command's peak memory at %d photos: %.0f MB (goal: under 200)\n", memoryCount, peak);
    if (peak < 0)
        std::printf("  (no /usr/bin/time: install Debian's time to measure it)\n");
    const bool met = smallRatio <= 2.0 && largeRatio <= 2.0 && growth < 1.5 && commandRatio <= 1.3 && peak < 200;
    std::printf("%s\n", met ? "goals met" : "goals MISSED");
    return met ? 0 : 1;
}
