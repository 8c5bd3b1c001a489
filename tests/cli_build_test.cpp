// folvane build as a process: one command from a folder of photos to an
// up-to-date site, run again after photos join, and once more with nothing new.
#include "commandsite.h"
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QString photoName(int number)
{
    return QStringLiteral("IMG_%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
}

qint64 modifiedAt(const QString &path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

const QByteArray indexPage = "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n";
const QByteArray slideshowPage = "<select>\n<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n</select>\n";

// The lines a terminal shows for bytes written to it: within each line, what
// follows its last carriage return, with the erase-to-end codes taken out.
QList<QByteArray> linesAsShown(const QByteArray &terminal)
{
    QList<QByteArray> shown;
    for (QByteArray line : terminal.split('\n')) {
        line.replace("\r\n", "\n");
        if (line.endsWith('\r'))
            line.chop(1);
        line = line.mid(line.lastIndexOf('\r') + 1);
        line.replace("\x1b[K", "");
        shown.append(line);
    }
    return shown;
}

// Every file under folder, by its path there, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator each(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QString path = each.next();
        files.insert(QDir(folder).relativeFilePath(path), readFileBytes(path));
    }
    return files;
}

}  // namespace

class BuildTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aGalleryKeptOverTime();
    void anImageThatCannotBeMeasuredWritesNoPage();
    void aPhotoNamedLikeAPageOfTheSiteWritesNothing_data();
    void aPhotoNamedLikeAPageOfTheSiteWritesNothing();
    void buildTakesNoOutput();
    void onATerminalEachLineTakesTheProgressLinesPlace();

private:
    Finished folvane(const QStringList &arguments);
    void addPhotos(const QList<int> &numbers);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void BuildTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Configuration settings = commandSiteSettings();
    settings.PrefixLength = "4";
    QVERIFY(makeCommandSite(m_dir->path(), settings));
    QVERIFY(writeFileBytes(path("index.html"), indexPage));
    QVERIFY(writeFileBytes(path("slideshow.html"), slideshowPage));
}

Finished BuildTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

// Photos only: build makes their thumbnails.
void BuildTest::addPhotos(const QList<int> &numbers)
{
    for (const int k : numbers)
        QVERIFY(writeFileBytes(path("photos/" + photoName(k)), decodableJpeg(64, 48)));
}

void BuildTest::aGalleryKeptOverTime()
{
    QList<int> first;
    for (int k = 1; k <= 21; ++k)
        first.append(2 * k);
    addPhotos(first);
    const Finished made = folvane({"build", "photos.txt"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out,
             QByteArray("List photos.txt: written, 21 photos\n"
                        "Thumbnails: 21 made, 0 kept, 0 failed\n"
                        "Photo pages: 21\n"
                        "Filled index.html: index code\n"
                        "Filled slideshow.html: slideshow lines\n"));
    QCOMPARE(readFileBytes(path("index.html")).count("_t.jpg"), 21);

    // Five captions typed, then three photos join.
    QByteArray list = readFileBytes(path("photos.txt"));
    for (int k : {2, 10, 18, 26, 42}) {
        const qsizetype caption = list.indexOf("<br>", list.indexOf("image=\"" + photoName(k).toLatin1()));
        list.replace(caption, 4, "Typed by hand for photo " + QByteArray::number(k));
    }
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    const qint64 farPage = modifiedAt(path("photos/IMG_0034.html"));
    QTest::qSleep(20);
    addPhotos({1, 11, 50});
    const Finished updated = folvane({"build", "photos.txt"});
    QCOMPARE(updated.status, 0);
    QCOMPARE(updated.out,
             QByteArray("List photos.txt: 3 added, 0 missing, 21 kept\n"
                        "Thumbnails: 3 made, 21 kept, 0 failed\n"
                        "Photo pages: 24\n"
                        "Filled index.html: index code\n"
                        "Filled slideshow.html: slideshow lines\n"));
    const QByteArray merged = readFileBytes(path("photos.txt"));
    for (int k : {2, 10, 18, 26, 42})
        QVERIFY(merged.contains("Typed by hand for photo " + QByteArray::number(k) + "\n"));
    QCOMPARE(merged.count("image=\""), 24);
    QCOMPARE(readFileBytes(path("index.html")).count("_t.jpg"), 24);
    for (int k : {1, 11, 50})
        QVERIFY(QFile::exists(path("photos/thumbs/" + photoName(k).chopped(4) + "_t.jpg")));
    // A page far from the new photos is as it was.
    QCOMPARE(modifiedAt(path("photos/IMG_0034.html")), farPage);

    // Nothing new: nothing is written.
    const qint64 listTime = modifiedAt(path("photos.txt"));
    const qint64 indexTime = modifiedAt(path("index.html"));
    const qint64 slideshowTime = modifiedAt(path("slideshow.html"));
    QTest::qSleep(20);
    const Finished again = folvane({"build", "photos.txt"});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out,
             QByteArray("List photos.txt: 0 added, 0 missing, 24 kept\n"
                        "Thumbnails: 0 made, 24 kept, 0 failed\n"
                        "Photo pages: 24\n"
                        "Unchanged index.html: index code\n"
                        "Unchanged slideshow.html: slideshow lines\n"));
    QCOMPARE(modifiedAt(path("photos.txt")), listTime);
    QCOMPARE(modifiedAt(path("index.html")), indexTime);
    QCOMPARE(modifiedAt(path("slideshow.html")), slideshowTime);
}

void BuildTest::anImageThatCannotBeMeasuredWritesNoPage()
{
    addPhotos({1, 2, 3});
    QVERIFY(writeFileBytes(path("photos/" + photoName(4)), "not an image"));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0004_t.jpg"), cameraLikeJpeg(16, 12, 64)));
    const Finished refused = folvane({"build", "photos.txt"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("no page was written"), refused.err);
    QVERIFY2(refused.err.contains("photos/IMG_0004.jpg"), refused.err);
    QCOMPARE(QDir(path("photos")).entryList({"*.html"}, QDir::Files), QStringList());
    QCOMPARE(readFileBytes(path("index.html")), indexPage);
}

void BuildTest::aPhotoNamedLikeAPageOfTheSiteWritesNothing_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("index.jpg") << "index.jpg"
                               << QByteArray("folvane: The page of the photo index.jpg would be written over "
                                             "index.html, which holds the line <!-- folvane:index --> and so is no "
                                             "photo page. No page was written.\n");
    QTest::newRow("slideshow.jpg") << "slideshow.jpg"
                                   << QByteArray("folvane: The page of the photo slideshow.jpg would be written over "
                                                 "slideshow.html, which holds the line <!-- folvane:slideshow --> and "
                                                 "so is no photo page. No page was written.\n");
}

void BuildTest::aPhotoNamedLikeAPageOfTheSiteWritesNothing()
{
    QFETCH(QString, photo);
    QFETCH(QByteArray, error);
    // The photos in the site's folder itself, beside its marked pages.
    Configuration settings = commandSiteSettings();
    settings.GraphicsPathInput = "";
    settings.ThumbnailsPathInput = "thumbs/";
    QVERIFY(makeCommandSite(m_dir->path(), settings));
    for (const char *name : {"IMG_0001.jpg", "IMG_0002.jpg"})
        QVERIFY(writeFileBytes(path(name), decodableJpeg(64, 48)));
    // The photo pages there are the build's own, built again and again.
    QCOMPARE(folvane({"build", "photos.txt"}).status, 0);
    const Finished again = folvane({"build", "photos.txt"});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out,
             QByteArray("List photos.txt: 0 added, 0 missing, 2 kept\n"
                        "Thumbnails: 0 made, 2 kept, 0 failed\n"
                        "Photo pages: 2\n"
                        "Unchanged index.html: index code\n"
                        "Unchanged slideshow.html: slideshow lines\n"));

    // A photo whose page would be a marked page: nothing is written, not the
    // list, not its thumbnail, not a page.
    QVERIFY(writeFileBytes(path(photo), decodableJpeg(64, 48)));
    const QMap<QString, QByteArray> before = filesUnder(m_dir->path());
    const Finished refused = folvane({"build", "photos.txt"});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err, error);
    QCOMPARE(refused.out, QByteArray());
    QCOMPARE(filesUnder(m_dir->path()), before);
    QCOMPARE(readFileBytes(path("index.html")).count("IMG_0002_t.jpg"), 1);
    QVERIFY(readFileBytes(path("slideshow.html")).contains("IMG_0002.jpg"));

    // The pages command, with a list that names the photo, refuses it alike.
    QCOMPARE(folvane({"list", "-o", "all.txt"}).status, 0);
    const QMap<QString, QByteArray> listed = filesUnder(m_dir->path());
    const Finished pages = folvane({"pages", "all.txt", "-o", "index.txt"});
    QCOMPARE(pages.status, 1);
    QCOMPARE(pages.err, error);
    QCOMPARE(filesUnder(m_dir->path()), listed);
}

void BuildTest::buildTakesNoOutput()
{
    const Finished refused = folvane({"build", "photos.txt", "--into", "index.html"});
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains("it takes no --into or -o"), refused.err);
    QVERIFY(!QFile::exists(path("photos.txt")));
}

QTEST_GUILESS_MAIN(BuildTest)
// On a terminal the progress line shows while each run goes, and every line
// printed after it stands alone, with no progress text left in front of it.
void BuildTest::onATerminalEachLineTakesTheProgressLinesPlace()
{
    if (QStandardPaths::findExecutable("script").isEmpty())
        QSKIP("script (util-linux) is not installed");
    addPhotos({1, 2, 3});
    QProcess terminal;
    terminal.setProcessEnvironment(environmentWithoutDisplay());
    terminal.setWorkingDirectory(m_dir->path());
    // script runs the command on a terminal of its own, stderr included.
    terminal.start("script", {"-q", "-e", "-c", QStringLiteral(FOLVANE_PROGRAM) + " build photos.txt", "/dev/null"});
    QVERIFY(terminal.waitForFinished(60000));
    QCOMPARE(terminal.exitCode(), 0);
    const QByteArray bytes = terminal.readAllStandardOutput();
    QVERIFY2(bytes.contains("Build 1 / 3"), bytes.constData());
    QCOMPARE(linesAsShown(bytes),
             (QList<QByteArray>{"List photos.txt: written, 3 photos", "Thumbnails: 3 made, 0 kept, 0 failed",
                                "Photo pages: 3", "Filled index.html: index code",
                                "Filled slideshow.html: slideshow lines", ""}));
}

#include "cli_build_test.moc"
