// A gallery of 30,000 camera photos with thumbnails goes through one real window
// as a user takes it: "Read Graphics Directory" fills the File List box, then the
// photo pages run and the slideshow list run work from it, one after the other.
// For each run it measures the time per photo and how the window painted: the
// longest time without a paint (from the click to the first paint, between two
// paints, from the last paint to the run's end), the number of paints, and how
// many names the Current Photo box showed when it was painted. At the end it
// gives the process's peak resident memory.
//
// During a run the window paints up to 25 times a second, less often when a
// paint takes more than a twentieth of the time to the next, but at least every
// 150 ms after the last paint began; the gap between two paints adds the
// writing of the held-back text and the photo in hand.
//
// Goals: peak resident memory under 400 MB; no run goes 250 ms or more without a
// paint; in every run the Current Photo box is painted with more than one name.
//
// window_gallery_bench [photos] [--cold] [--trace]: 30,000 photos unless given;
// --cold drops the photos and thumbnails from the page cache before the pages
// run; --trace prints every paint and every write of held-back text.
// The window runs on the offscreen platform, which paints a shown window as a
// screen would, unless QT_QPA_PLATFORM names another (xcb under Xvfb).
#include "app/multilinebox.h"
#include "generate_fakephotos.h"
#include "imagesize_benchfiles.h"
#include "photolist_benchwindow.h"

#include <QDir>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int photoVariants = 16;
constexpr int thumbnailVariants = 13;  // coprime to the photos': 208 pairs before one repeats
constexpr qint64 longestGapAllowedNs = 250'000'000;
constexpr double peakMegabytesAllowed = 400;

// The gallery on disk: photos/ with each photo's own file, thumbs/ with its
// thumbnail, each a copy of one of a few camera-like files.
struct Gallery {
    QTemporaryDir dir;
    QStringList names;
    std::vector<ImageSize> photoSizes;
    std::vector<ImageSize> thumbnailSizes;
    QString photos() const { return dir.path() + QStringLiteral("/photos/"); }
    QString thumbs() const { return dir.path() + QStringLiteral("/thumbs/"); }
    QString photoPath(int i) const { return photos() + names.at(i); }
    QString thumbnailPath(int i) const { return thumbs() + thumbNameOf(names.at(i), QStringLiteral("_t")); }
    QString pagePath(int i) const { return photos() + names.at(i).chopped(3) + QLatin1String("html"); }
};

bool writeGalleryFile(const QString &path, const benchfiles::Bytes &content)
{
    return benchfiles::writeFile(QFile::encodeName(path).toStdString(), content);
}

void makeGallery(Gallery &gallery, int count)
{
    std::mt19937 rng(20240611);
    std::vector<benchfiles::BenchFile> photos, thumbnails;
    for (int k = 0; k < photoVariants; ++k)
        photos.push_back(benchfiles::cameraJpeg(rng, false, 2000));
    for (int k = 0; k < thumbnailVariants; ++k)
        thumbnails.push_back(benchfiles::thumbnailJpeg(rng, 3000));
    QDir(gallery.dir.path()).mkpath(QStringLiteral("photos"));
    QDir(gallery.dir.path()).mkpath(QStringLiteral("thumbs"));
    gallery.names = galleryNames(count);
    for (int i = 0; i < count; ++i) {
        const benchfiles::BenchFile &photo = photos[size_t(i % photoVariants)];
        const benchfiles::BenchFile &thumbnail = thumbnails[size_t(i % thumbnailVariants)];
        if (!writeGalleryFile(gallery.photoPath(i), photo.content)
            || !writeGalleryFile(gallery.thumbnailPath(i), thumbnail.content))
            failBenchmark("cannot write the gallery");
        gallery.photoSizes.push_back(photo.size);
        gallery.thumbnailSizes.push_back(thumbnail.size);
    }
}

// A reading from disk, as a user's first run over photos just copied off a card.
void dropFromPageCache(const Gallery &gallery)
{
    ::sync();
    for (int i = 0; i < gallery.names.size(); ++i) {
        for (const QString &path : {gallery.photoPath(i), gallery.thumbnailPath(i)}) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
                ::close(fd);
            }
        }
    }
}

double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// What the window painted while a run was being watched. A paint is one sync of
// the window's backing store (an update request on the window during which
// widgets got paint events), or a paint event sent outside of one.
struct PaintLog {
    const Form1 *form = nullptr;
    bool watching = false;
    QElapsedTimer clock;
    std::vector<qint64> paintEnds;
    qint64 paintingNs = 0;
    int currentPhotoPaints = 0;
    QSet<QString> currentPhotoNames;
    qint64 updateStart = -1;  // inside an update request when set
    bool updatePainted = false;
    bool trace = false;  // prints every paint, and every write into the two big boxes

    void notePaintDone(qint64 start, qint64 end)
    {
        paintEnds.push_back(end);
        paintingNs += end - start;
        if (trace)
            std::printf("  %9.1f ms: paint of %.2f ms\n", double(end) / 1e6, double(end - start) / 1e6);
    }

    void start()
    {
        paintEnds.clear();
        paintingNs = 0;
        currentPhotoPaints = 0;
        currentPhotoNames.clear();
        watching = true;
        clock.start();
    }

    void notePaint(const QWidget *widget)
    {
        if (widget != form && !form->isAncestorOf(widget))
            return;
        if (widget == form->TextCurrentPhoto) {
            ++currentPhotoPaints;
            currentPhotoNames.insert(form->TextCurrentPhoto->text());
        }
        if (updateStart >= 0)
            updatePainted = true;
        else
            notePaintDone(clock.nsecsElapsed(), clock.nsecsElapsed());
    }

    qint64 longestGapNs(qint64 runNs) const
    {
        qint64 longest = 0, last = 0;
        for (const qint64 end : paintEnds) {
            longest = std::max(longest, end - last);
            last = end;
        }
        return std::max(longest, runNs - last);
    }
};

// Hands every paint of the watched window to its log.
class WatchingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    PaintLog log;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!log.watching || !receiver->isWidgetType())
            return QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint)
            log.notePaint(static_cast<QWidget *>(receiver));
        if (event->type() != QEvent::UpdateRequest || receiver != log.form || log.updateStart >= 0)
            return QApplication::notify(receiver, event);
        log.updateStart = log.clock.nsecsElapsed();
        log.updatePainted = false;
        const bool handled = QApplication::notify(receiver, event);
        if (log.updatePainted)
            log.notePaintDone(log.updateStart, log.clock.nsecsElapsed());
        log.updateStart = -1;
        return handled;
    }
};

struct RunFigures {
    const char *name;
    qint64 ns = 0;
    qint64 longestGapNs = 0;
    int paints = 0;
    int currentPhotoPaints = 0;
    int namesShown = 0;
    // A run shorter than the longest gap allowed may end before its second paint.
    bool ok() const { return longestGapNs < longestGapAllowedNs && (namesShown > 1 || ns < longestGapAllowedNs); }
};

RunFigures clickAndWatch(WatchingApplication &app, Form1 &form, const char *button, const char *name, int photos)
{
    auto *pressed = form.findChild<QPushButton *>(QLatin1String(button));
    if (!pressed)
        failBenchmark("the window has no such button");
    QApplication::processEvents();
    app.log.start();
    QTest::mouseClick(pressed, Qt::LeftButton);
    RunFigures run{name};
    run.ns = app.log.clock.nsecsElapsed();
    app.log.watching = false;
    run.longestGapNs = app.log.longestGapNs(run.ns);
    run.paints = int(app.log.paintEnds.size());
    run.currentPhotoPaints = app.log.currentPhotoPaints;
    run.namesShown = int(app.log.currentPhotoNames.size());
    std::printf("%-15s %6d photos: %8.2f us/photo (%7.3f s); %4d paints, longest gap %5.1f ms, Current Photo "
                "painted %4d times with %4d names; painting %4.1f %% of the run; peak RSS %6.1f MB\n",
                name, photos, double(run.ns) / photos / 1e3, double(run.ns) / 1e9, run.paints,
                double(run.longestGapNs) / 1e6, run.currentPhotoPaints, run.namesShown,
                100.0 * double(app.log.paintingNs) / double(run.ns), statusMegabytes("VmHWM:"));
    std::fflush(stdout);
    return run;
}

// Prints when held-back text reaches a big box's document, and how much.
void traceWrites(PaintLog &log, MultiLineBox *box)
{
    QObject::connect(box->document(), &QTextDocument::contentsChange, box, [&log, box](int, int, int added) {
        if (log.watching)
            std::printf("  %9.1f ms: %d characters written into %s\n", double(log.clock.nsecsElapsed()) / 1e6, added,
                        qPrintable(box->objectName()));
    });
}

// Types text into the named box as a user does: select what it holds, type anew.
void typeInto(Form1 &form, const char *name, const QString &text)
{
    auto *box = form.findChild<QLineEdit *>(QLatin1String(name));
    if (!box)
        failBenchmark("the window has no such box");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    if (box->text() != text)
        failBenchmark("a settings box did not take what was typed");
}

// Every line of a multi-line box in order, read a paragraph at a time so that
// checking the output does not add a copy of it to the peak.
template<typename LineCheck>
qsizetype forEachLine(const MultiLineBox *box, LineCheck check)
{
    qsizetype lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (const QString &line : block.text().split(QChar::LineSeparator)) {
            check(line);
            ++lines;
        }
    }
    return lines;
}

void checkFileList(const Form1 &form, const QStringList &messages, int count)
{
    const qsizetype lines = forEachLine(form.TextFileList, [](const QString &) {});
    if (!messages.isEmpty() || lines != 8 * qsizetype(count) || !form.TextCurrentPhoto->text().isEmpty())
        failBenchmark("reading the directory did not list every photo");
}

// Every page holds its photo's size, every index block its thumbnail's, in order.
void checkPages(const Form1 &form, const QStringList &messages, const Gallery &gallery)
{
    const int count = int(gallery.names.size());
    for (int i = 0; i < count; i += 97) {
        const ImageSize size = gallery.photoSizes[size_t(i)];
        const QByteArray page = readFileBytes(gallery.pagePath(i));
        if (!page.contains("trueHeight = " + QByteArray::number(size.height) + ";\r\n")
            || !page.contains("trueWidth = " + QByteArray::number(size.width) + ";\r\n"))
            failBenchmark("a photo page does not hold its photo's size");
    }
    std::size_t block = 0;
    bool sizesRight = true;
    const qsizetype lines = forEachLine(form.TextDebug, [&](const QString &line) {
        if (!line.contains(QLatin1String("<img src=")) || block >= gallery.thumbnailSizes.size())
            return;
        const ImageSize size = gallery.thumbnailSizes[block++];
        sizesRight &= line.contains(QStringLiteral(" height=%1 width=%2 ").arg(size.height).arg(size.width));
    });
    const int pages = int(QDir(gallery.photos()).entryList({QStringLiteral("*.html")}, QDir::Files).size());
    // An empty first line, nine lines a photo, the two closing lines.
    if (!messages.isEmpty() || !sizesRight || block != size_t(count) || lines != 1 + 9 * qsizetype(count) + 2
        || pages != count || form.TextCurrentPhoto->text() != gallery.names.last())
        failBenchmark("the photo pages run did not write every page and index block");
}

void checkSlideshow(const Form1 &form, const QStringList &messages, int count)
{
    const qsizetype lines = forEachLine(form.TextDebug, [](const QString &) {});
    if (!messages.isEmpty() || lines != 1 + 9 * qsizetype(count) + 2 + qsizetype(count) + 2)
        failBenchmark("the slideshow run did not list every photo");
}

}  // namespace

int main(int argc, char **argv)
{
    useOffscreenWindows();
    WatchingApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool cold = args.contains(QStringLiteral("--cold"));
    app.log.trace = args.contains(QStringLiteral("--trace"));
    const int count = args.size() > 1 && args.at(1).toInt() > 1 ? args.at(1).toInt() : 30000;
    std::printf("platform %s, %d photos%s\n", qPrintable(QGuiApplication::platformName()), count,
                cold ? ", photos read from disk" : "");

    Gallery gallery;
    makeGallery(gallery, count);
    std::printf("gallery written; peak RSS %.1f MB\n", statusMegabytes("VmHWM:"));

    FakeDialogs::Record dialogs;
    Form1 form(std::make_unique<FakeDialogs>(&dialogs));
    app.log.form = &form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        failBenchmark("the window was never shown");
    typeInto(form, "TextGraphicsPathInput", gallery.photos());
    typeInto(form, "TextThumbnailsPathInput", gallery.thumbs());
    typeInto(form, "TextThumbnailSuffix", QStringLiteral("_t"));
    typeInto(form, "TextPrefixLength", QStringLiteral("11"));
    QTest::mouseClick(form.CommandClearTextDebug, Qt::LeftButton);
    if (app.log.trace) {
        traceWrites(app.log, form.TextFileList);
        traceWrites(app.log, form.TextDebug);
    }

    std::vector<RunFigures> runs;
    runs.push_back(clickAndWatch(app, form, "CommandReadGraphicsDirectory", "read directory", count));
    checkFileList(form, dialogs.messages, count);
    if (cold)
        dropFromPageCache(gallery);
    runs.push_back(clickAndWatch(app, form, "CommandStartIndividualPages", "photo pages", count));
    checkPages(form, dialogs.messages, gallery);
    runs.push_back(clickAndWatch(app, form, "CommandStartSlideshow", "slideshow list", count));
    checkSlideshow(form, dialogs.messages, count);

    qint64 totalNs = 0;
    bool met = true;
    for (const RunFigures &run : runs) {
        totalNs += run.ns;
        if (!run.ok())
            std::printf("%s: the window froze (%.1f ms without a paint, %d name(s) shown; goal: under %.0f ms, "
                        "more than one name)\n",
                        run.name, double(run.longestGapNs) / 1e6, run.namesShown, longestGapAllowedNs / 1e6);
        met &= run.ok();
    }
    const double peak = statusMegabytes("VmHWM:");
    std::printf("three runs %.3f s in all, %.2f us/photo; peak RSS %.1f MB (goal: under %.0f MB)\n",
                double(totalNs) / 1e9, double(totalNs) / count / 1e3, peak, peakMegabytesAllowed);
    met &= peak < peakMegabytesAllowed;
    std::printf("%s\n", met ? "goals met" : "goals MISSED");
    return met ? 0 : 1;
}
