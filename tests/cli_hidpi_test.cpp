// --hidpi as a process: thumbnails and build make each thumbnail's @2x copy
// at twice the long side where it is missing, keep every file that is there,
// and leave the pages and the index code as they are without it.
#include "commandsite.h"
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

qint64 modifiedAt(const QString &path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// What a file is as an image: its size and the format its bytes are in.
struct Measured {
    QSize size;
    QByteArray format;
    bool operator==(const Measured &) const = default;
};

Measured measured(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return {reader.size(), reader.format()};
}

// A file's bytes and time, to show that it was left untouched.
struct Untouched {
    QByteArray bytes;
    qint64 time = -1;
    bool operator==(const Untouched &) const = default;
};

Untouched stateOf(const QString &path)
{
    return {readFileBytes(path), modifiedAt(path)};
}

const QByteArray indexPage = "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n";
const QByteArray slideshowPage = "<select>\n<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n</select>\n";

}  // namespace

class HidpiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void thumbnailsMakeCopiesAtTwiceTheLongSide();
    void filesThereAreKept();
    void withoutTheOptionNoCopy();
    void aPhotoThatCannotBeReadIsNamedOnce();
    void buildLeavesThePagesAsTheyAre();
    void pagesThatNameTheCopiesGetThem_data();
    void pagesThatNameTheCopiesGetThem();

private:
    Finished folvane(const QStringList &arguments, const QString &folder = {});
    static bool makeSite(const QString &folder);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

bool HidpiTest::makeSite(const QString &folder)
{
    Configuration settings = commandSiteSettings();
    settings.PrefixLength = "4";
    const QDir dir(folder);
    return makeCommandSite(folder, settings) && writeFileBytes(dir.filePath("index.html"), indexPage)
        && writeFileBytes(dir.filePath("slideshow.html"), slideshowPage);
}

void HidpiTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(makeSite(m_dir->path()));
}

Finished HidpiTest::folvane(const QStringList &arguments, const QString &folder)
{
    return runFolvaneIn(folder.isEmpty() ? m_dir->path() : folder, arguments);
}

// A landscape, an upright and a small photo, the small one's thumbnail named
// as a PNG: each copy is twice the thumbnail's long side in the thumbnail's
// format, and a photo below that keeps its own size.
void HidpiTest::thumbnailsMakeCopiesAtTwiceTheLongSide()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0001.jpg"), decodableJpeg(400, 300)));
    QVERIFY(writeFileBytes(path("photos/IMG_0002.jpg"), decodableJpeg(300, 400)));
    QVERIFY(writeFileBytes(path("photos/IMG_0003.jpg"), decodableJpeg(120, 90)));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QByteArray list = readFileBytes(path("photos.txt"));
    QCOMPARE(list.count("thumb=\"IMG_0003_t.jpg\""), 1);
    QVERIFY(writeFileBytes(path("photos.txt"), list.replace("thumb=\"IMG_0003_t.jpg\"", "thumb=\"IMG_0003_t.png\"")));

    const Finished made = folvane({"thumbnails", "photos.txt", "--size", "80", "--hidpi", "--jobs", "2"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out,
             QByteArray("photos/thumbs/IMG_0001_t.jpg\n"
                        "photos/thumbs/IMG_0002_t.jpg\n"
                        "photos/thumbs/IMG_0003_t.png\n"
                        "photos/thumbs/IMG_0001_t@2x.jpg\n"
                        "photos/thumbs/IMG_0002_t@2x.jpg\n"
                        "photos/thumbs/IMG_0003_t@2x.png\n"
                        "3 made, 0 kept, 0 failed; @2x: 3 made, 0 kept, 0 failed\n"));
    QCOMPARE(made.err, QByteArray());
    QCOMPARE(measured(path("photos/thumbs/IMG_0001_t.jpg")), (Measured{{80, 60}, "jpeg"}));
    QCOMPARE(measured(path("photos/thumbs/IMG_0001_t@2x.jpg")), (Measured{{160, 120}, "jpeg"}));
    QCOMPARE(measured(path("photos/thumbs/IMG_0002_t.jpg")), (Measured{{60, 80}, "jpeg"}));
    QCOMPARE(measured(path("photos/thumbs/IMG_0002_t@2x.jpg")), (Measured{{120, 160}, "jpeg"}));
    QCOMPARE(measured(path("photos/thumbs/IMG_0003_t.png")), (Measured{{80, 60}, "png"}));
    QCOMPARE(measured(path("photos/thumbs/IMG_0003_t@2x.png")), (Measured{{120, 90}, "png"}));
    // No page and no list is written.
    QCOMPARE(QDir(path("photos")).entryList({"*.html"}, QDir::Files), QStringList());
}

// Neither an existing thumbnail nor an existing copy is replaced (bytes and
// time kept); the copy of a thumbnail that is there is still made, at twice
// the gallery's long side when no --size is given.
void HidpiTest::filesThereAreKept()
{
    for (const char *name : {"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"})
        QVERIFY(writeFileBytes(path("photos/") + name, decodableJpeg(400, 300)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0001_t.jpg"), decodableJpeg(100, 75)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0002_t.jpg"), decodableJpeg(100, 75)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0002_t@2x.jpg"), "the user's own copy"));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0003_t@2x.jpg"), decodableJpeg(30, 20)));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const QStringList there{"IMG_0001_t.jpg", "IMG_0002_t.jpg", "IMG_0002_t@2x.jpg", "IMG_0003_t@2x.jpg"};
    QList<Untouched> before;
    for (const QString &name : there)
        before.append(stateOf(path("photos/thumbs/" + name)));
    QTest::qSleep(20);

    const Finished made = folvane({"thumbnails", "photos.txt", "--hidpi"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out,
             QByteArray("photos/thumbs/IMG_0003_t.jpg\n"
                        "photos/thumbs/IMG_0001_t@2x.jpg\n"
                        "1 made, 2 kept, 0 failed; @2x: 1 made, 2 kept, 0 failed\n"));
    for (qsizetype k = 0; k < there.size(); ++k)
        QVERIFY2(stateOf(path("photos/thumbs/" + there[k])) == before[k], qPrintable(there[k]));
    QCOMPARE(measured(path("photos/thumbs/IMG_0003_t.jpg")).size, QSize(100, 75));
    QCOMPARE(measured(path("photos/thumbs/IMG_0001_t@2x.jpg")).size, QSize(200, 150));

    // Once more: everything is there, nothing is written.
    const Untouched copy = stateOf(path("photos/thumbs/IMG_0001_t@2x.jpg"));
    QTest::qSleep(20);
    const Finished again = folvane({"thumbnails", "photos.txt", "--hidpi"});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out, QByteArray("0 made, 3 kept, 0 failed; @2x: 0 made, 3 kept, 0 failed\n"));
    QVERIFY(stateOf(path("photos/thumbs/IMG_0001_t@2x.jpg")) == copy);
}

// Without --hidpi the commands print what they always did and make no copy.
void HidpiTest::withoutTheOptionNoCopy()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0001.jpg"), decodableJpeg(400, 300)));
    QVERIFY(writeFileBytes(path("photos/IMG_0002.jpg"), decodableJpeg(400, 300)));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const Finished made = folvane({"thumbnails", "photos.txt"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out,
             QByteArray("photos/thumbs/IMG_0001_t.jpg\nphotos/thumbs/IMG_0002_t.jpg\n2 made, 0 kept, 0 failed\n"));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_t.jpg")));
    const Finished pages = folvane({"pages", "photos.txt", "--make-thumbnails"});
    QCOMPARE(pages.status, 0);
    QCOMPARE(pages.err, QByteArray("folvane: Thumbnails: 1 made, 1 kept, 0 failed\n"));
    const Finished build = folvane({"build", "photos.txt"});
    QCOMPARE(build.status, 0);
    QVERIFY2(build.out.contains("\nThumbnails: 0 made, 2 kept, 0 failed\n"), build.out);
    QCOMPARE(QDir(path("photos/thumbs")).entryList(QDir::Files), QStringList({"IMG_0001_t.jpg", "IMG_0002_t.jpg"}));

    // pages --make-thumbnails --hidpi tells the copies' own counts.
    const Finished hidpi = folvane({"pages", "photos.txt", "--make-thumbnails", "--hidpi"});
    QCOMPARE(hidpi.status, 0);
    QCOMPARE(hidpi.err, QByteArray("folvane: Thumbnails: 0 made, 2 kept, 0 failed; @2x: 2 made, 0 kept, 0 failed\n"));
    QVERIFY(QFile::exists(path("photos/thumbs/IMG_0002_t@2x.jpg")));
}

// The photo's fault is told once, though both its thumbnail and its copy
// failed, and the status is 1.
void HidpiTest::aPhotoThatCannotBeReadIsNamedOnce()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0001.jpg"), decodableJpeg(400, 300)));
    QVERIFY(writeFileBytes(path("photos/IMG_0002.jpg"), "not a photo"));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const Finished run = folvane({"thumbnails", "photos.txt", "--hidpi", "--size", "50"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out,
             QByteArray("photos/thumbs/IMG_0001_t.jpg\n"
                        "photos/thumbs/IMG_0001_t@2x.jpg\n"
                        "1 made, 0 kept, 1 failed; @2x: 1 made, 0 kept, 1 failed\n"));
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.startsWith("folvane: Cannot read photo photos/IMG_0002.jpg: "), run.err);
    QCOMPARE(QDir(path("photos/thumbs")).entryList(QDir::Files), QStringList({"IMG_0001_t.jpg", "IMG_0001_t@2x.jpg"}));

    // A photo gone while its thumbnail is there: its missing copy fails.
    QVERIFY(QFile::remove(path("photos/IMG_0001.jpg")));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0001_t@2x.jpg")));
    const Finished gone = folvane({"thumbnails", "photos.txt", "--hidpi"});
    QCOMPARE(gone.status, 1);
    QCOMPARE(gone.out, QByteArray("0 made, 1 kept, 1 failed; @2x: 0 made, 0 kept, 2 failed\n"));
    QVERIFY2(gone.err.contains("Cannot read photo photos/IMG_0001.jpg: No such file or directory"), gone.err);
}

// Two equal sites, one built with --hidpi: the same photo pages, index code
// and slideshow lines, byte for byte; the built-in index block never names a
// copy.
void HidpiTest::buildLeavesThePagesAsTheyAre()
{
    QTemporaryDir plain;
    QVERIFY(makeSite(plain.path()));
    for (const QString &folder : {m_dir->path(), plain.path()}) {
        QVERIFY(writeFileBytes(folder + "/photos/IMG_0001_Lake.jpg", decodableJpeg(400, 300)));
        QVERIFY(writeFileBytes(folder + "/photos/IMG_0002_Boats.jpg", decodableJpeg(300, 400)));
    }
    const Finished withCopies = folvane({"build", "photos.txt", "--hidpi"});
    QCOMPARE(withCopies.status, 0);
    QCOMPARE(withCopies.out,
             QByteArray("List photos.txt: written, 2 photos\n"
                        "Thumbnails: 2 made, 0 kept, 0 failed; @2x: 2 made, 0 kept, 0 failed\n"
                        "Photo pages: 2\n"
                        "Filled index.html: index code\n"
                        "Filled slideshow.html: slideshow lines\n"));
    const Finished without = folvane({"build", "photos.txt"}, plain.path());
    QCOMPARE(without.status, 0);
    QCOMPARE(QDir(path("photos/thumbs")).entryList(QDir::Files),
             QStringList(
                 {"IMG_0001_Lake_t.jpg", "IMG_0001_Lake_t@2x.jpg", "IMG_0002_Boats_t.jpg", "IMG_0002_Boats_t@2x.jpg"}));
    QCOMPARE(measured(path("photos/thumbs/IMG_0001_Lake_t@2x.jpg")).size, QSize(300, 225));
    for (const char *name :
         {"index.html", "slideshow.html", "photos/IMG_0001_Lake.html", "photos/IMG_0002_Boats.html", "photos.txt"})
        QVERIFY2(readFileBytes(path(name)) == readFileBytes(plain.filePath(name)), qPrintable(name));
    QVERIFY(!readFileBytes(path("index.html")).contains("@2x"));
    QCOMPARE(readFileBytes(path("index.html")).count("_t.jpg"), 2);

    const Finished again = folvane({"build", "photos.txt", "--hidpi"});
    QCOMPARE(again.status, 0);
    QVERIFY2(again.out.contains("\nThumbnails: 0 made, 2 kept, 0 failed; @2x: 0 made, 2 kept, 0 failed\n"), again.out);
}

QTEST_GUILESS_MAIN(HidpiTest)
// Pages from a template that names the @2x copies would link files that are
// not there: every command that makes thumbnails makes the copies for them,
// --hidpi or not, as the window does.
void HidpiTest::pagesThatNameTheCopiesGetThem_data()
{
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QStringList>("command");
    QTest::newRow("thumbnails, the site's index block") << "FVNIndex.html" << QStringList{"thumbnails", "photos.txt"};
    QTest::newRow("pages --make-thumbnails, the site's photo page")
        << "FVNPage.html" << QStringList{"pages", "photos.txt", "--make-thumbnails"};
    QTest::newRow("build, an index template named")
        << "block.html" << QStringList{"build", "photos.txt", "--index-template", "block.html"};
}

void HidpiTest::pagesThatNameTheCopiesGetThem()
{
    QFETCH(QString, templateFile);
    QFETCH(QStringList, command);
    QVERIFY(writeFileBytes(path("photos/IMG_0001.jpg"), decodableJpeg(400, 300)));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QVERIFY(writeFileBytes(path(templateFile), "<img srcset=\"{{thumb2xLink}} 2x\">\n"));
    const Finished made = folvane(command);
    QVERIFY2(made.status == 0, made.err.constData());
    QCOMPARE(measured(path("photos/thumbs/IMG_0001_t@2x.jpg")).size, QSize(300, 225));
}

#include "cli_hidpi_test.moc"
