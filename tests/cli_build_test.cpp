// folvane build as a process: one command from a folder of photos to an
// up-to-date site, run again after photos join, and once more with nothing new.
#include "commandsite.h"
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The number is padded with zeros to at least four digits, so 7 gives IMG_0007.jpg and 42 gives
// IMG_0042.jpg. Tests that spell names such as IMG_0034 out in full rely on this width, and the
// padding makes the order by name the same as the order by number.
QString photoName(int number)
{
    return QStringLiteral("IMG_%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
}

// The time of the last change in nanoseconds since the epoch, or -1 when the file cannot be looked
// up. Tests take it before and after a run to tell a file left alone from one written again with
// the same bytes, which a comparison of contents cannot show.
qint64 modifiedAt(const QString &path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // The seconds are widened to 64 bits before the multiplication, so the product is not cut off
    // where time_t is narrower. Present-day values are about 1.7e18, well below the limit of about
    // 9.2e18.
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// A page with an empty pair of marker lines, where build puts the index code. A test that expects
// no page to be touched compares the file with this constant again.
const QByteArray indexPage = "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n";
const QByteArray slideshowPage = "<select>\n<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n</select>\n";

// The lines a terminal shows for bytes written to it: within each line, what
// follows its last carriage return, with the erase-to-end codes taken out.
QList<QByteArray> linesAsShown(const QByteArray &terminal)
{
    QList<QByteArray> shown;
    for (QByteArray line : terminal.split('\n')) {
        line.replace("\r\n", "\n");
        // A terminal ends its lines with a carriage return and a newline, so after the split a
        // piece still ends in a carriage return. It has to go before the next step, which would
        // otherwise take it for the last one and leave an empty line.
        if (line.endsWith('\r'))
            line.chop(1);
        // Where there is no carriage return, lastIndexOf gives -1 and mid(0) keeps the whole line.
        // For "Build 1 / 3", a carriage return, the erase code and "Photo pages: 3", only the
        // erase code and "Photo pages: 3" remain, and the next step takes the code out.
        line = line.mid(line.lastIndexOf('\r') + 1);
        line.replace("\x1b[K", "");
        shown.append(line);
    }
    return shown;
}

// Every file under folder, by its path there, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    // The map is ordered by path, so two snapshots are equal exactly when the same files hold the
    // same bytes, whatever order the folder was read in. Tests take one before a run that must
    // change nothing and compare it with one taken after.
    QMap<QString, QByteArray> files;
    // Hidden brings in .folvane-made, whose changes would otherwise go unnoticed. Folders are not
    // listed themselves, so an empty folder that a run adds does not show in a snapshot.
    QDirIterator each(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QString path = each.next();
        files.insert(QDir(folder).relativeFilePath(path), readFileBytes(path));
    }
    return files;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the test of the same name. The helpers below stand under plain private so that they are not
// run as tests. Each test drives the real program in a folder of its own and judges it by exit
// status, both output streams and the files left behind.
class BuildTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and again before each data row, so no row sees files
    // that another one left.
    void init();
    void aGalleryKeptOverTime();
    void anImageThatCannotBeMeasuredWritesNoPage();
    void aPhotoGoneFromTheFolderKeepsItsBlockAndLosesItsPage();
    void aListedPhotoThatFileTypeLeavesOutIsKept_data();
    void aListedPhotoThatFileTypeLeavesOutIsKept();
    void pruningRemovesOnlyWhatFolvaneMade_data();
    void pruningRemovesOnlyWhatFolvaneMade();
    void aRecordThatIsNoFileStopsTheBuildFirst_data();
    void aRecordThatIsNoFileStopsTheBuildFirst();
    void photoPagesWithMarkerLinesAreNeverFilled();
    void aPhotoNamedLikeAPageOfTheSiteWritesNothing_data();
    void aPhotoNamedLikeAPageOfTheSiteWritesNothing();
    void buildTakesNoOutput();
    void buildWithoutAListNamesTheSitesList_data();
    void buildWithoutAListNamesTheSitesList();
    void photosOfAKindFileTypeLeavesOutAreNamed();
    void onATerminalEachLineTakesTheProgressLinesPlace();

private:
    Finished folvane(const QStringList &arguments);
    void addPhotos(const QList<int> &numbers);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The site's folder for the running test. Giving the pointer a new folder in init() destroys
    // the previous object, which removes its folder from the disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Sets up a site with its settings and two marked pages but no photos and no list, so each test
// adds the photos it needs and its first build writes photos.txt. A QVERIFY that fails here keeps
// the test itself from running.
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

// The program runs with the site as its working directory, which is why the tests can pass plain
// relative names such as photos.txt.
Finished BuildTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

// Photos only: build makes their thumbnails.
void BuildTest::addPhotos(const QList<int> &numbers)
{
    // A QVERIFY that fails inside this helper returns from the helper only. The test is marked as
    // failed, but its remaining lines still run.
    for (const int k : numbers)
        QVERIFY(writeFileBytes(path("photos/" + photoName(k)), decodableJpeg(64, 48)));
}

void BuildTest::aGalleryKeptOverTime()
{
    // Even numbers from 2 to 42 make 21 photos and leave gaps, so that later photos can join at
    // the front (1), in the middle (11) and at the end (50).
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
    // Each caption is found by going to the photo's image line and then to the next <br>, whose
    // four characters are replaced. The positions are searched anew in every round because each
    // replacement makes the list longer.
    for (int k : {2, 10, 18, 26, 42}) {
        const qsizetype caption = list.indexOf("<br>", list.indexOf("image=\"" + photoName(k).toLatin1()));
        list.replace(caption, 4, "Typed by hand for photo " + QByteArray::number(k));
    }
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    const qint64 farPage = modifiedAt(path("photos/IMG_0034.html"));
    // The pause lets the file clock move on, so that a page written again would carry a later time
    // than the one just read, even where file times advance in coarse steps.
    QTest::qSleep(20);
    addPhotos({1, 11, 50});
    const Finished updated = folvane({"build", "photos.txt"});
    QCOMPARE(updated.status, 0);
    // Seven pages are written: the three new ones, and the four whose neighbours changed. Photo 1
    // now comes before 2, 11 stands between 10 and 12, and 50 follows 42. The captions typed for
    // 18 and 26 cause no page to be written, which leaves 24 - 7 = 17 unchanged.
    QCOMPARE(updated.out,
             QByteArray("List photos.txt: 3 added, 0 missing, 21 kept\n"
                        "Thumbnails: 3 made, 21 kept, 0 failed\n"
                        "Photo pages: 24 (7 written, 17 unchanged)\n"
                        "Filled index.html: index code\n"
                        "Filled slideshow.html: slideshow lines\n"));
    const QByteArray merged = readFileBytes(path("photos.txt"));
    // The newline at the end keeps the numbers apart: without it, the caption of photo 26 would
    // also satisfy the search for the caption of photo 2.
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
                        "Photo pages: 24 (24 unchanged)\n"
                        "Unchanged index.html: index code\n"
                        "Unchanged slideshow.html: slideshow lines\n"));
    // The times are compared, not the contents, because writing the same bytes again would leave
    // the contents equal and still be a write.
    QCOMPARE(modifiedAt(path("photos.txt")), listTime);
    QCOMPARE(modifiedAt(path("index.html")), indexTime);
    QCOMPARE(modifiedAt(path("slideshow.html")), slideshowTime);
}

void BuildTest::anImageThatCannotBeMeasuredWritesNoPage()
{
    addPhotos({1, 2, 3});
    QVERIFY(writeFileBytes(path("photos/" + photoName(4)), "not an image"));
    // With a thumbnail already in place the broken photo counts as kept and not as failed, so the
    // run gets past the thumbnails and stops where the pages need the photo's size.
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0004_t.jpg"), cameraLikeJpeg(16, 12, 64)));
    const Finished refused = folvane({"build", "photos.txt"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("no page was written"), refused.err);
    QVERIFY2(refused.err.contains("photos/IMG_0004.jpg"), refused.err);
    // The three good photos get no page either: one photo that cannot be measured holds back all
    // pages, and index.html keeps its empty markers.
    QCOMPARE(QDir(path("photos")).entryList({"*.html"}, QDir::Files), QStringList());
    QCOMPARE(readFileBytes(path("index.html")), indexPage);
    // What was written before the stop is told, though standard output is no terminal.
    QCOMPARE(refused.out, QByteArray("List photos.txt: written, 4 photos\n"
                                     "Thumbnails: 3 made, 1 kept, 0 failed\n"));
}

// The user removes a photo whose caption they typed: the block and every byte
// of the list stay, the photo gets no page or block and its neighbours link
// past it; --strict stops first; the photo put back comes back.
void BuildTest::aPhotoGoneFromTheFolderKeepsItsBlockAndLosesItsPage()
{
    addPhotos({1, 2, 3, 4, 5});
    QCOMPARE(folvane({"build", "photos.txt"}).status, 0);
    QByteArray list = readFileBytes(path("photos.txt"));
    for (int k = 1; k <= 5; ++k) {
        const qsizetype caption = list.indexOf("<br>", list.indexOf("image=\"" + photoName(k).toLatin1()));
        list.replace(caption, 4, "Typed for photo " + QByteArray::number(k));
    }
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    // This build carries the typed captions into the site before the photo is removed. The counts
    // of the later run then show only what the missing photo changes.
    QCOMPARE(folvane({"build", "photos.txt"}).status, 0);
    QVERIFY(QFile::remove(path("photos/IMG_0003.jpg")));

    // Taken after the photo is removed, so the comparison below covers only what the --strict run
    // does.
    const QMap<QString, QByteArray> before = filesUnder(m_dir->path());
    const Finished strict = folvane({"build", "photos.txt", "--strict"});
    QCOMPARE(strict.status, 1);
    QCOMPARE(strict.out, QByteArray());
    QCOMPARE(strict.err,
             QByteArray("folvane: The photo IMG_0003.jpg of photos.txt is gone from the photo folder, and with "
                        "--strict that stops the build. Nothing was written: put the photo back, or remove its block "
                        "with \"folvane build photos.txt --prune\".\n"));
    QCOMPARE(filesUnder(m_dir->path()), before);

    const Finished built = folvane({"build", "photos.txt"});
    QCOMPARE(built.status, 0);
    // The two written pages are those of photos 2 and 4, which now link to each other past 3.
    // Pages 1 and 5 keep their neighbours and stay as they are.
    QCOMPARE(built.out,
             QByteArray("List photos.txt: 0 added, 1 missing, 4 kept\n"
                        "Thumbnails: 0 made, 4 kept, 0 failed\n"
                        "Photo pages: 4 (2 written, 2 unchanged)\n"
                        "Filled index.html: index code\n"
                        "Filled slideshow.html: slideshow lines\n"));
    QCOMPARE(built.err,
             QByteArray("folvane: The photo IMG_0003.jpg is gone from the photo folder: its block stays in "
                        "photos.txt, but it gets no page, index block or slideshow line. \"folvane build photos.txt "
                        "--prune\" removes the block for good, with the page and thumbnails Folvane made for it; "
                        "putting the photo back brings it back.\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    const QByteArray index = readFileBytes(path("index.html"));
    QVERIFY(!index.contains("IMG_0003"));
    QCOMPARE(index.count("_t.jpg"), 4);
    QVERIFY(index.contains("Typed for photo 4"));
    QVERIFY(!readFileBytes(path("slideshow.html")).contains("IMG_0003"));
    QVERIFY(readFileBytes(path("photos/IMG_0002.html")).contains("<a href=\"IMG_0004.html\">Next&gt;</a>"));
    QVERIFY(readFileBytes(path("photos/IMG_0004.html")).contains("<a href=\"IMG_0002.html\">&lt;Prev</a>"));

    // What it leaves behind, which Folvane made: check names it.
    const Finished checked = folvane({"check", "photos.txt"});
    QCOMPARE(checked.status, 1);
    // Both leftover files get this same ending. It points to --prune because the record can show
    // that Folvane made them; the missing photo itself gets a line of its own without it.
    const QByteArray behind = ", whose photo is missing, left behind to be published; build --prune removes it with "
                              "the block\n";
    QCOMPARE(checked.out,
             "photos/IMG_0003.jpg: the photo of entry 3 is missing\n"
             "photos/IMG_0003.html: the page of entry 3"
                 + behind + "photos/thumbs/IMG_0003_t.jpg: the thumbnail of entry 3" + behind);

    // Back in the folder, it is back in the site with its caption.
    addPhotos({3});
    const Finished back = folvane({"build", "photos.txt"});
    QCOMPARE(back.status, 0);
    QVERIFY2(back.out.contains("List photos.txt: 0 added, 0 missing, 5 kept\n"), back.out);
    // Only pages 2 and 4 are written, as their links lead to 3 again. The page of photo 3 was
    // never removed and its links to 2 and 4 still hold, so it counts as unchanged with 1 and 5.
    QVERIFY2(back.out.contains("Photo pages: 5 (2 written, 3 unchanged)\n"), back.out);
    QCOMPARE(back.err, QByteArray());
    QVERIFY(readFileBytes(path("index.html")).contains("Typed for photo 3"));
    QVERIFY(readFileBytes(path("photos/IMG_0002.html")).contains("<a href=\"IMG_0003.html\">Next&gt;</a>"));
}

// Each row names a change made before pruning and divides the photo's three files into those
// removed and those kept. The order within removed matters, since the test builds the expected
// output lines from it.
void BuildTest::pruningRemovesOnlyWhatFolvaneMade_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("kept");
    const QString page = "photos/IMG_0003.html";
    const QString thumbnail = "photos/thumbs/IMG_0003_t.jpg";
    const QString copy = "photos/thumbs/IMG_0003_t@2x.jpg";
    QTest::newRow("as Folvane made them") << "" << QStringList{page, thumbnail, copy} << QStringList{};
    QTest::newRow("a page the user wrote there") << "own page" << QStringList{thumbnail, copy} << QStringList{page};
    // Read through the link, the page has the very bytes that Folvane wrote, so a comparison of
    // contents alone would let it be removed. The row expects the link to be kept all the same.
    QTest::newRow("a link to a copy of the page") << "link" << QStringList{thumbnail, copy} << QStringList{page};
    QTest::newRow("no record") << "no record" << QStringList{} << QStringList{page, thumbnail, copy};
}

// build --prune removes a pruned photo's page and thumbnails only where the
// record shows that Folvane made them as they are; the others are named and stay.
void BuildTest::pruningRemovesOnlyWhatFolvaneMade()
{
    QFETCH(QString, change);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, kept);
    addPhotos({1, 2, 3, 4});
    // --hidpi is what adds the @2x thumbnail, the third file that pruning has to deal with.
    QCOMPARE(folvane({"build", "photos.txt", "--hidpi"}).status, 0);
    QVERIFY(QFile::remove(path("photos/IMG_0003.jpg")));
    // A build without --prune comes first, so pages 2 and 4 and the marked pages already pass over
    // the missing photo. That is why the pruning run below reports three unchanged pages and
    // nothing filled.
    QCOMPARE(folvane({"build", "photos.txt"}).status, 0);
    const QByteArray oldPage = readFileBytes(path("photos/IMG_0003.html"));
    if (change == "own page") {
        QVERIFY(writeFileBytes(path("photos/IMG_0003.html"), "<p>My own page</p>\n"));
    } else if (change == "link") {
        QVERIFY(writeFileBytes(path("photos/mine.html"), oldPage));
        QVERIFY(QFile::remove(path("photos/IMG_0003.html")));
        // The target is relative to the folder that holds the link, so it leads to
        // photos/mine.html and not to a file beside the list.
        QVERIFY(QFile::link("mine.html", path("photos/IMG_0003.html")));
    } else if (change == "no record") {
        QVERIFY(QFile::remove(path(".folvane-made")));
    }
    // Read after the change and before pruning, so that each kept file is compared with what the
    // user left there and not with what Folvane first wrote.
    QMap<QString, QByteArray> keptBytes;
    for (const QString &file : kept)
        keptBytes.insert(file, readFileBytes(path(file)));

    const Finished pruned = folvane({"build", "photos.txt", "--prune"});
    QCOMPARE(pruned.status, 0);
    QByteArray out = "List photos.txt: 0 added, 1 pruned, 3 kept\n";
    for (const QString &file : removed)
        out += "Removed " + file.toUtf8() + "\n";
    out += "Thumbnails: 0 made, 3 kept, 0 failed\n"
           "Photo pages: 3 (3 unchanged)\n"
           "Unchanged index.html: index code\n"
           "Unchanged slideshow.html: slideshow lines\n";
    QCOMPARE(pruned.out, out);
    QCOMPARE(readFileBytes(path("photos.txt")).count("image=\""), 3);
    QVERIFY(!readFileBytes(path("photos.txt")).contains("IMG_0003"));
    // exists() follows a link and is false when the target is gone, so on its own it would miss a
    // dangling link left behind. isSymLink() looks at the entry itself.
    for (const QString &file : removed)
        QVERIFY2(!QFileInfo(path(file)).exists() && !QFileInfo(path(file)).isSymLink(), qPrintable(file));
    for (const QString &file : kept) {
        QCOMPARE(readFileBytes(path(file)), keptBytes.value(file));
        QVERIFY2(pruned.err.contains(file.toUtf8()), pruned.err);
    }
    // When everything could be removed the run has nothing to warn about, and standard error must
    // be empty. Otherwise the loop above has found each kept file named there.
    if (kept.isEmpty())
        QCOMPARE(pruned.err, QByteArray());
    if (change == "link")
        QCOMPARE(readFileBytes(path("photos/mine.html")), oldPage);

    // What stays is what check names, as left by a photo that is gone.
    const Finished checked = folvane({"check", "photos.txt"});
    // The block is gone from the list by now, so check can no longer speak of an entry. It reports
    // each kept file as belonging to a photo that is in neither place, one finding per file, and
    // gives status 0 only where nothing was kept.
    QCOMPARE(checked.status, kept.isEmpty() ? 0 : 1);
    QCOMPARE(checked.out.count("a photo that neither the list nor the folder holds"), kept.size());
    for (const QString &file : kept)
        QVERIFY2(checked.out.contains(file.toUtf8() + ": "), checked.out);
}

void BuildTest::aRecordThatIsNoFileStopsTheBuildFirst_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link") << "link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
}

// A site handed over with its record a link, folder or pipe: build stops
// before the list is pruned or a page written, naming the record, and the
// file a link leads to is untouched.
void BuildTest::aRecordThatIsNoFileStopsTheBuildFirst()
{
    QFETCH(QString, kind);
    addPhotos({1, 2});
    QCOMPARE(folvane({"build", "photos.txt"}).status, 0);
    // Moving the real record away frees its name for the link, folder or pipe, and gives the link
    // a target whose bytes can be compared at the end.
    QVERIFY(QFile::rename(path(".folvane-made"), path("elsewhere.txt")));
    const QByteArray record = readFileBytes(path("elsewhere.txt"));
    // Of the three kinds the pipe is special: opening one for reading in the ordinary way waits
    // until something opens it for writing, and nothing here does.
    if (kind == "link")
        QVERIFY(QFile::link("elsewhere.txt", path(".folvane-made")));
    else if (kind == "folder")
        QVERIFY(QDir(m_dir->path()).mkdir(".folvane-made"));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(path(".folvane-made")).constData(), 0600), 0);
    // With a photo missing, --prune has a block and a page to remove. Without this, an unchanged
    // list and page would not prove that the build stopped in time.
    QVERIFY(QFile::remove(path("photos/IMG_0002.jpg")));
    const QByteArray list = readFileBytes(path("photos.txt"));
    const QByteArray page = readFileBytes(path("photos/IMG_0001.html"));
    const Finished built = folvane({"build", "photos.txt", "--prune"});
    QCOMPARE(built.status, 1);
    QCOMPARE(built.out, QByteArray());
    QVERIFY2(built.err.startsWith("folvane: .folvane-made is where Folvane keeps its record"), built.err);
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    QCOMPARE(readFileBytes(path("photos/IMG_0001.html")), page);
    // The page of the removed photo is still there, so the stop came before pruning touched any
    // file as well as before it touched the list.
    QVERIFY(QFileInfo::exists(path("photos/IMG_0002.html")));
    QCOMPARE(readFileBytes(path("elsewhere.txt")), record);
}

// Photo pages written beside the site's pages from a template that holds
// marker lines are the run's own: never filled, so that a re-run leaves them
// unchanged and --prune can show it made them.
void BuildTest::photoPagesWithMarkerLinesAreNeverFilled()
{
    // A second site inside the temporary folder, set up by folvane init, with photos, photo pages
    // and site pages all in one folder. The photo pages thus lie where build looks for pages to
    // fill.
    const QString site = path("beside");
    QVERIFY(QDir().mkpath(site));
    for (const int k : {1, 2})
        QVERIFY(writeFileBytes(site + "/" + photoName(k), decodableJpeg(64, 48)));
    QCOMPARE(runFolvaneIn(site, {"init"}).status, 0);
    // The template carries a slideshow marker pair, so each photo page made from it holds the same
    // lines that mark a page of the site for filling.
    QVERIFY(writeFileBytes(site + "/FVNPage.html", "<html><body>{{imageName}}\n<!-- folvane:slideshow -->\n"
                                                     "<!-- /folvane:slideshow -->\n</body></html>\n"));
    const Finished made = runFolvaneIn(site, {"build", "photos.txt"});
    QCOMPARE(made.status, 0);
    // The names of filled pages are printed, so any IMG_ in the output would mean that a photo
    // page had been taken for a page of the site.
    QVERIFY2(!made.out.contains("IMG_"), made.out);
    const Finished again = runFolvaneIn(site, {"build", "photos.txt"});
    QVERIFY2(again.out.contains("Photo pages: 2 (2 unchanged)\n") && !again.out.contains("IMG_"), again.out);
    QVERIFY(QFile::remove(site + "/IMG_0002.jpg"));
    const Finished pruned = runFolvaneIn(site, {"build", "photos.txt", "--prune"});
    QCOMPARE(pruned.status, 0);
    QVERIFY2(pruned.out.contains("Removed IMG_0002.html\n"), pruned.out);
    QCOMPARE(pruned.err, QByteArray());
    QVERIFY(!QFileInfo::exists(site + "/IMG_0002.html"));
}

// An empty page means that the page in the way is one init() has already written, index.html or
// slideshow.html. Only the last row brings a page of its own, which has no marker line and is
// refused because Folvane did not write it.
void BuildTest::aPhotoNamedLikeAPageOfTheSiteWritesNothing_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QByteArray>("page");  // a page of the user's the photo's page would be
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("index.jpg") << "index.jpg" << QByteArray()
                               << QByteArray("folvane: The page of the photo index.jpg would be written over "
                                             "index.html, which holds the line <!-- folvane:index --> and so is no "
                                             "photo page. No page was written.\n");
    QTest::newRow("slideshow.jpg") << "slideshow.jpg" << QByteArray()
                                   << QByteArray("folvane: The page of the photo slideshow.jpg would be written over "
                                                 "slideshow.html, which holds the line <!-- folvane:slideshow --> and "
                                                 "so is no photo page. No page was written.\n");
    QTest::newRow("about.jpg beside the user's about.html")
        << "about.jpg" << QByteArray("<html>About me</html>\n")
        << QByteArray("folvane: The page of the photo about.jpg would be written over about.html, which Folvane did "
                      "not write. No page was written.\n");
}

void BuildTest::aPhotoNamedLikeAPageOfTheSiteWritesNothing()
{
    QFETCH(QString, photo);
    QFETCH(QByteArray, page);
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
    // The second run shows that photo pages lying beside the site's pages are not refused as such:
    // Folvane knows its own pages again and counts both as unchanged.
    const Finished again = folvane({"build", "photos.txt"});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out,
             QByteArray("List photos.txt: 0 added, 0 missing, 2 kept\n"
                        "Thumbnails: 0 made, 2 kept, 0 failed\n"
                        "Photo pages: 2 (2 unchanged)\n"
                        "Unchanged index.html: index code\n"
                        "Unchanged slideshow.html: slideshow lines\n"));

    // A photo whose page would be a marked page: nothing is written, not the
    // list, not its thumbnail, not a page.
    if (!page.isEmpty())
        QVERIFY(writeFileBytes(path(QFileInfo(photo).completeBaseName() + ".html"), page));
    QVERIFY(writeFileBytes(path(photo), decodableJpeg(64, 48)));
    // The refused photo is already in the snapshot, so any difference afterwards comes from the
    // run: a list entry, a thumbnail, a page or a changed record.
    const QMap<QString, QByteArray> before = filesUnder(m_dir->path());
    const Finished refused = folvane({"build", "photos.txt"});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err, error);
    QCOMPARE(refused.out, QByteArray());
    QCOMPARE(filesUnder(m_dir->path()), before);
    // The index still holds what the first build filled in, so the equal snapshots are those of a
    // working site and not of an empty one.
    QCOMPARE(readFileBytes(path("index.html")).count("IMG_0002_t.jpg"), 1);
    QVERIFY(readFileBytes(path("slideshow.html")).contains("IMG_0002.jpg"));

    // The pages command, with a list that names the photo, refuses it alike.
    QCOMPARE(folvane({"list", "-o", "all.txt"}).status, 0);
    // A new snapshot is needed because the list command has just written all.txt. The pages
    // command must then add nothing, not even index.txt.
    const QMap<QString, QByteArray> listed = filesUnder(m_dir->path());
    const Finished pages = folvane({"pages", "all.txt", "-o", "index.txt"});
    QCOMPARE(pages.status, 1);
    QCOMPARE(pages.err, error);
    QCOMPARE(filesUnder(m_dir->path()), listed);
}

void BuildTest::buildTakesNoOutput()
{
    const Finished refused = folvane({"build", "photos.txt", "--into", "index.html"});
    // Status 2 stands for a command line that cannot be used, while a build that starts and has to
    // stop gives 1. The missing photos.txt below shows that the arguments are refused before any
    // work is done.
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains("it takes no --into or -o"), refused.err);
    QVERIFY(!QFile::exists(path("photos.txt")));
}

// The rows differ in which of the settings file and the list are present, and the hint follows
// from that: use the list, use it and have it written first, or start a site.
void BuildTest::buildWithoutAListNamesTheSitesList_data()
{
    QTest::addColumn<QStringList>("files");  // what the folder holds of the site
    QTest::addColumn<QByteArray>("told");

    const QByteArray needs = "folvane: The command \"build\" needs the list file to read: ";
    QTest::newRow("the site's list is there")
        << QStringList{"FVNDefault.ini", "photos.txt"} << needs + "in this site, folvane build photos.txt.\n";
    QTest::newRow("a site without its list yet")
        << QStringList{"FVNDefault.ini"}
        << needs + "in this site, folvane build photos.txt, which writes photos.txt first.\n";
    QTest::newRow("no site here") << QStringList{}
                                  << needs + "start a site here with folvane init, then folvane build photos.txt.\n";
}

void BuildTest::buildWithoutAListNamesTheSitesList()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, told);
    // init() writes the settings file but no list, so the test adds photos.txt where the row names
    // it and removes FVNDefault.ini where the row does not.
    if (files.contains("photos.txt"))
        QVERIFY(writeFileBytes(path("photos.txt"), "END"));
    if (!files.contains("FVNDefault.ini"))
        QVERIFY(QFile::remove(path("FVNDefault.ini")));
    const auto before = filesUnder(m_dir->path());

    const Finished refused = folvane({"build"});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.out, QByteArray());
    QCOMPARE(refused.err, told + "Try 'folvane --help' for more information.\n");
    QCOMPARE(filesUnder(m_dir->path()), before);
}

// A .png and a .bmp among .jpg photos while FileType is *.jpg: build lists the
// .jpg photos and names the others with the FileType that takes them in, which
// then lists them with thumbnails of their own kinds.
void BuildTest::photosOfAKindFileTypeLeavesOutAreNamed()
{
    addPhotos({1, 2});
    for (const char *other : {"IMG_0003.png", "IMG_0004.bmp", "IMG_0005.png"})
        QVERIFY(writeFileBytes(path(QString("photos/") + other),
                               decodablePicture(64, 48, QByteArray(other).endsWith("png") ? "PNG" : "BMP")));
    // A file that is no picture must not be counted: the message below speaks of 3 photos, not 4
    // files.
    QVERIFY(writeFileBytes(path("photos/notes.txt"), "not a photo"));

    const Finished made = folvane({"build", "photos.txt"});
    QCOMPARE(made.status, 0);
    QVERIFY2(made.out.startsWith("List photos.txt: written, 2 photos\n"), made.out);
    const QByteArray photos = QDir(path("photos")).absolutePath().toUtf8();
    // The suggested value keeps the present pattern and adds each missing kind once, in the order
    // of the names: *.png for IMG_0003, then *.bmp for IMG_0004, while IMG_0005 adds nothing new.
    QCOMPARE(made.err,
             "folvane: The file type \"*.jpg\" leaves out 3 photos of the photo directory " + photos
                 + ", whose kinds it does not take. To take them in, add their patterns to FileType: "
                   "FileType=*.jpg;*.png;*.bmp\n\"IMG_0003.png\"\n\"IMG_0004.bmp\"\n\"IMG_0005.png\"\n");

    const Finished taken = folvane({"build", "photos.txt", "--set", "FileType=*.jpg;*.png;*.bmp"});
    QCOMPARE(taken.err, QByteArray());
    QCOMPARE(taken.status, 0);
    QVERIFY2(taken.out.startsWith("List photos.txt: 3 added, 0 missing, 2 kept\n"
                                  "Thumbnails: 3 made, 2 kept, 0 failed\n"
                                  "Photo pages: 5"),
             taken.out);
    for (const char *thumbnail : {"IMG_0003_t.png", "IMG_0004_t.bmp", "IMG_0005_t.png"})
        QVERIFY2(QFile::exists(path(QString("photos/thumbs/") + thumbnail)), thumbnail);
}

// In the first row a whole kind is left out and the suggestion is a pattern for it. In the second
// FileType names a single file, and the suggestion adds just the other file's name, not a wider
// *.jpg.
void BuildTest::aListedPhotoThatFileTypeLeavesOutIsKept_data()
{
    QTest::addColumn<QString>("other");     // the second photo, which the narrowed FileType leaves out
    QTest::addColumn<QString>("fileType");  // FileType narrowed
    QTest::addColumn<QString>("takingIn");  // what build says takes it back in
    QTest::newRow("of another kind") << "IMG_0002.png" << "*.jpg" << "*.jpg;*.png";
    QTest::newRow("by its name") << "IMG_0002.jpg" << "IMG_0001.jpg" << "IMG_0001.jpg;IMG_0002.jpg";
}

// A photo that is in the folder is never gone, though FileType leaves it out:
// its block, page and thumbnail stay, --prune and all.
void BuildTest::aListedPhotoThatFileTypeLeavesOutIsKept()
{
    QFETCH(QString, other);
    QFETCH(QString, fileType);
    QFETCH(QString, takingIn);
    addPhotos({1});
    QVERIFY(writeFileBytes(path("photos/" + other),
                           decodablePicture(64, 48, other.endsWith(".png") ? "PNG" : "JPEG")));
    // The first build runs with a FileType that takes in both kinds, so the second photo gets its
    // block, page and thumbnail before the narrower value leaves it out.
    QCOMPARE(folvane({"build", "photos.txt", "--set", "FileType=*.jpg;*.png"}).status, 0);
    const QMap<QString, QByteArray> before = filesUnder(m_dir->path());
    const QString base = other.chopped(4);
    // Makes sure that the page exists at the start. The equal snapshots below then prove that it
    // is kept, and not merely that it was never made.
    QVERIFY(before.contains("photos/" + base + ".html"));

    const QByteArray photos = QDir(path("photos")).absolutePath().toUtf8();
    const QByteArray told = "folvane: The file type \"" + fileType.toUtf8() + "\" leaves out 1 photo of the photo "
        "directory " + photos + " that the photo list names: its block is kept, as the list has it. To take it in, "
        "add its pattern to FileType: FileType=" + takingIn.toUtf8() + "\n\"" + other.toUtf8() + "\"\n";
    // The plain run comes first and the one with --prune second, on the same site. Both are held
    // to the same snapshot, so neither may change a single file, the record included.
    for (const QStringList &extra : {QStringList{}, QStringList{"--prune"}}) {
        const Finished built = folvane(QStringList{"build", "photos.txt", "--set", "FileType=" + fileType} + extra);
        QCOMPARE(built.status, 0);
        QVERIFY2(built.out.startsWith("List photos.txt: 0 added, 0 missing, 2 kept\n"), built.out);
        QCOMPARE(built.err, told);
        QCOMPARE(filesUnder(m_dir->path()), before);
    }
}

// Gives the program a main() with a QCoreApplication, so the tests run without a display. The test
// defined below it is run as well, because the class declares it above.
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
    // The raw bytes must contain progress text. Otherwise the comparison below would also pass for
    // a build that shows no progress at all.
    QVERIFY2(bytes.contains("Build 1 / 3"), bytes.constData());
    // The empty string at the end stands for what follows the last newline. A progress line left
    // standing after the final message would show up there.
    QCOMPARE(linesAsShown(bytes),
             (QList<QByteArray>{"List photos.txt: written, 3 photos", "Thumbnails: 3 made, 0 kept, 0 failed",
                                "Photo pages: 3", "Filled index.html: index code",
                                "Filled slideshow.html: slideshow lines", ""}));
}

#include "cli_build_test.moc"
