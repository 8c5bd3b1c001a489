// The photo pages run through the real window over galleries of 1,000 and
// 10,000 camera-like photos with thumbnails, against the I/O floor: a bare loop
// that reads the same first 65,536 bytes of every photo and thumbnail and
// writes the same page bytes to as many files. Both write new pages into the
// same photo directory: a first, untimed run makes the page bytes, and the
// pages are removed before each timed loop.
//
// Each figure is the median of five rounds that alternate floor and run.
//
// Goals: the run takes at most twice the floor's time, and a photo costs at
// 10,000 less than 1.5 times what it costs at 1,000.

#include "app/form1.h"
#include "app/multilinebox.h"
#include "generate_fakephotos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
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
    QTemporaryDir dir;
    int count = 0;
    QString photos() const { return dir.path() + QStringLiteral("/photos/"); }
    QString thumbs() const { return dir.path() + QStringLiteral("/thumbs/"); }
    QString imageName(int i) const { return QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')); }
    QString thumbName(int i) const { return QStringLiteral("IMG_%1_t.jpg").arg(i, 5, 10, QLatin1Char('0')); }
    QString pageName(int i) const { return QStringLiteral("IMG_%1.html").arg(i, 5, 10, QLatin1Char('0')); }
};

// Photos with an Exif block of a few KB in front of their frame, as cameras write them.
void makeGallery(Gallery &gallery, int count)
{
    gallery.count = count;
    QDir root(gallery.dir.path());
    root.mkpath(QStringLiteral("photos"));
    root.mkpath(QStringLiteral("thumbs"));
    const QByteArray photo = cameraLikeJpeg(4000, 3000, 12000);
    const QByteArray thumb = cameraLikeJpeg(160, 120, 3000);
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
    const std::vector<QByteArray> pages = readPages(gallery);
    std::vector<double> floors, runs;
    for (int round = 0; round < rounds; ++round) {
        removePages(gallery);
        floors.push_back(floorSeconds(gallery, pages));
        removePages(gallery);
        runs.push_back(runSeconds(form, gallery));
    }
    figures.floor = median(floors);
    figures.run = median(runs);
    const qsizetype lines = form.TextDebug->text().count(QLatin1String("\r\n")) + 1;
    std::printf("%6d photos: run %.3f s (%.0f photos/s), floor %.3f s (%.0f photos/s), run/floor %.2f, "
                "%lld output lines\n",
                count, figures.run, count / figures.run, figures.floor, count / figures.floor,
                figures.run / figures.floor, static_cast<long long>(lines));
    return figures;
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

    // pages_bench [small large]: the two gallery sizes, 1,000 and 10,000 unless given.
    const QStringList args = app.arguments();
    const int smallCount = args.size() > 2 ? args.at(1).toInt() : 1000;
    const int largeCount = args.size() > 2 ? args.at(2).toInt() : 10000;
    measure(form, qMax(1, smallCount / 5));  // warms up the caches and the code
    const Figures small = measure(form, smallCount);
    const Figures large = measure(form, largeCount);

    const double smallRatio = small.run / small.floor;
    const double largeRatio = large.run / large.floor;
    const double growth = (large.run / large.count) / (small.run / small.count);
    std::printf("run/floor at %d: %.2f, at %d: %.2f (goal: at most 2.00)\n", small.count, smallRatio, large.count,
                largeRatio);
    std::printf("cost per photo at %d over %d: %.2f (goal: under 1.50)\n", large.count, small.count, growth);
    const bool met = smallRatio <= 2.0 && largeRatio <= 2.0 && growth < 1.5;
    std::printf("%s\n", met ? "goals met" : "goals MISSED");
    return met ? 0 : 1;
}
