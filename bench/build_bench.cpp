// folvane build on a gallery where nothing changed: 10,000 photos with their
// thumbnails, pages, list and marked pages all up to date. Against it,
// `folvane pages LIST --into index.html` alone over the same gallery, which
// re-measures every image and finds every page the same. Both run as
// processes, from start to end, in a folder on tmpfs (/dev/shm) when there is
// one. The photos are camera-like JPEG heads (the size is read from the head
// only). Each figure is the median of five rounds that alternate the two,
// after a warm-up round in which build writes the site.
//
// Goal: `build` takes at most 1.5 times as long as `pages` alone.
//
// build_bench [photos]: 10,000 unless given.
#include "commandtiming.h"
#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "files/placefile.h"
#include "generate_fakephotos.h"
#include "text/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 5;
constexpr double ratioAllowed = 1.5;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "build_bench: %s\n", qPrintable(what));
    std::exit(1);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int photos = arguments.size() > 1 ? arguments.at(1).toInt() : 10000;
    if (photos < 1)
        fail(QStringLiteral("usage: build_bench [photos]"));

    QTemporaryDir dir(benchFolderBase() + QStringLiteral("/build_bench-XXXXXX"));
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("photos/thumbs")))
        fail(QStringLiteral("cannot make the bench's folder"));
    const QByteArray photo = cameraLikeJpeg(4000, 3000, 12000);
    const QByteArray thumb = cameraLikeJpeg(160, 120, 3000);
    for (int i = 0; i < photos; ++i) {
        const QString name = QStringLiteral("IMG_%1").arg(i, 5, 10, QLatin1Char('0'));
        if (!writeFileBytes(dir.filePath(QStringLiteral("photos/") + name + QStringLiteral(".jpg")), photo)
            || !writeFileBytes(dir.filePath(QStringLiteral("photos/thumbs/") + name + QStringLiteral("_t.jpg")), thumb))
            fail(QStringLiteral("cannot write the gallery"));
    }
    Configuration settings = startingConfiguration();
    settings.GraphicsPathInput = QStringLiteral("photos/");
    settings.ThumbnailsPathInput = QStringLiteral("photos/thumbs/");
    settings.ThumbnailSuffix = QStringLiteral("_t");
    settings.CaptionLines = QStringLiteral("2");
    if (!replaceFile(dir.filePath(QStringLiteral("FVNDefault.ini")),
                     textFileBytes(configurationLines(settings), Unencodable::QuestionMark), Durability::Unsynced)
        || !replaceFile(dir.filePath(QStringLiteral("index.html")),
                        "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n", Durability::Unsynced)
        || !replaceFile(dir.filePath(QStringLiteral("slideshow.html")),
                        "<select>\n<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n</select>\n",
                        Durability::Unsynced))
        fail(QStringLiteral("cannot write the site's files"));

    const QStringList build{QStringLiteral("build"), QStringLiteral("photos.txt")};
    const QStringList pages{QStringLiteral("pages"), QStringLiteral("photos.txt"), QStringLiteral("--into"),
                            QStringLiteral("index.html")};
    std::vector<double> buildSeconds, pagesSeconds;
    for (int round = 0; round <= rounds; ++round) {
        const double buildTime = commandSeconds("build_bench", dir.path(), build);
        const double pagesTime = commandSeconds("build_bench", dir.path(), pages);
        if (round == 0)
            continue;  // the warm-up, in which build writes the site
        buildSeconds.push_back(buildTime);
        pagesSeconds.push_back(pagesTime);
    }
    const double buildMedian = medianOf(buildSeconds);
    const double pagesMedian = medianOf(pagesSeconds);
    const double ratio = buildMedian / pagesMedian;
    std::printf("build of an unchanged gallery of %d photos, in %s (median of %d rounds)\n", photos,
                qPrintable(dir.path()), rounds);
    std::printf("  pages --into     %8.3f s\n", pagesMedian);
    std::printf("  build            %8.3f s   %.2f x pages (goal at most %.1f x): %s\n", buildMedian, ratio,
                ratioAllowed, ratio <= ratioAllowed ? "met" : "MISSED");
    return 0;
}
