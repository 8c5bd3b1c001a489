// folvane init as a process, and a site made from a folder of photos with
// the commands after it: init, list, thumbnails, pages and slideshow.
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The last line of every init.
const QByteArray nextCommand = "Next, \"folvane build photos.txt\" lists the photos into photos.txt, makes their "
                               "thumbnails and pages, and fills index.html and slideshow.html.";

}  // namespace

// Each test has a fresh temporary folder as its site: init() makes it, folvane() runs the program
// in it and path() names a file inside it. A test judges a run by its exit status, its two output
// streams and the files it leaves, so runs within one test build on each other and their order
// matters, while nothing carries over between tests.
class InitCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name before each test function and does not count it as a test.
    // It has nothing to do with the init command of folvane, which the tests pass as an argument.
    void init();
    void initPrintsEachChoiceAndNeverReplacesUnasked();
    void aMissingConfigurationSaysHowToGetOne();
    void aFolderNameNoLineHoldsIsLeftOutOrNamed();
    void modernWritesTheTemplatesBesideTheConfiguration();
    void aFolderOfPhotosBecomesAModernSite();
    void aFolderOfPhotosBecomesASite();
    void aFolderOfMixedKindsIsBuiltWhole();

private:
    Finished folvane(const QStringList &arguments);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Returns void because QVERIFY leaves the method it stands in with a plain return.
    void writePhotos();

    // Owns the site's folder. QTemporaryDir deletes its folder and what is in it when destroyed,
    // so replacing the pointer also clears away the previous test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void InitCommandTest::init()
{
    // The new folder is made before the old object is destroyed, so for a moment both exist and a
    // test cannot be handed its predecessor's folder again.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

Finished InitCommandTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

// Three real photos, as a camera names them, in a folder of the site.
void InitCommandTest::writePhotos()
{
    QVERIFY(QDir(m_dir->path()).mkpath("Lake_Atitlan"));
    // The names and sizes below are counted on by the tests. IMG_0001_ is nine characters, which
    // init must report as PrefixLength=9, and what follows it, such as Boats, becomes a caption.
    // An upright photo stands between two landscapes so that both shapes are scaled.
    QVERIFY(writeFileBytes(path("Lake_Atitlan/IMG_0001_Dawn.jpg"), decodableJpeg(640, 480)));
    QVERIFY(writeFileBytes(path("Lake_Atitlan/IMG_0002_Boats.jpg"), decodableJpeg(480, 640)));
    QVERIFY(writeFileBytes(path("Lake_Atitlan/IMG_0003_Volcano.jpg"), decodableJpeg(600, 400)));
}

// Four runs in one folder: a first init, one refused because the configuration exists, one forced,
// and a forced one that finds no photos. Each starts from the files the run before it left.
void InitCommandTest::initPrintsEachChoiceAndNeverReplacesUnasked()
{
    writePhotos();
    const Finished made = folvane({"init"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.err, QByteArray());
    const QList<QByteArray> lines = made.out.split('\n');
    // 14 lines of settings, then 5 more (four files written and the next command), then 1 empty
    // part, because split() keeps what follows the last line break. The fixed indexes below rest
    // on this layout, so a new settings line moves them.
    QCOMPARE(lines.size(), 14 + 5 + 1);
    QCOMPARE(lines[9], QByteArray("GraphicsPathInput=Lake_Atitlan/  (the folder with the most photos: 3)"));
    QCOMPARE(lines[6],
             QByteArray("PrefixLength=9  (every photo name starts with a camera prefix such as "
                        "\"IMG_0001_\")"));
    QCOMPARE(lines.mid(14, 5),
             (QList<QByteArray>{"Wrote FVNDefault.ini.", "Wrote index.html.", "Wrote slideshow.html.",
                                "Wrote Lake_Atitlan/wex.photos.css.", nextCommand}));
    // The style sheet that the built-in photo pages import, beside the photos.
    QCOMPARE(readFileBytes(path("Lake_Atitlan/wex.photos.css")).left(2), QByteArray("/*"));
    // The reference for the rest of the test: --force must bring back exactly these bytes over a
    // changed file, and a run that fails must leave them alone.
    const QByteArray written = readFileBytes(path("FVNDefault.ini"));
    // The configuration file ends its lines with CR LF, while the printed lines compared above end
    // with LF alone.
    QVERIFY(written.startsWith("FVN2.2\r\nFileType=*.jpg\r\nGraphicsPath=Lake_Atitlan/\r\n"));

    // Stand-out content that no run of init would write, so finding it again after the refusal
    // shows that the file was not touched.
    QVERIFY(writeFileBytes(path("FVNDefault.ini"), "mine"));
    const Finished refused = folvane({"init"});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QByteArray());
    QVERIFY2(refused.err.startsWith("folvane: The configuration file FVNDefault.ini exists already."), refused.err);
    QCOMPARE(readFileBytes(path("FVNDefault.ini")), QByteArray("mine"));

    const QByteArray index = readFileBytes(path("index.html"));
    const Finished forced = folvane({"init", "--force"});
    QCOMPARE(forced.status, 0);
    // Only the end is compared, since the settings are printed first. --force covers the
    // configuration alone: the pages and the style sheet are still kept.
    QVERIFY(forced.out.endsWith("Kept index.html: a file of that name is there.\n"
                                "Kept slideshow.html: a file of that name is there.\n"
                                "Kept Lake_Atitlan/wex.photos.css: a file of that name is there.\n"
                                + nextCommand + '\n'));
    QCOMPARE(readFileBytes(path("FVNDefault.ini")), written);
    QCOMPARE(readFileBytes(path("index.html")), index);

    QVERIFY(QDir(m_dir->path()).mkdir("empty"));
    // --force rules out the existing configuration as the reason for status 1, so the failure can
    // only come from the empty folder. The configuration must survive it even though replacing it
    // was allowed.
    const Finished none = folvane({"init", "--photos", "empty", "--force"});
    QCOMPARE(none.status, 1);
    QVERIFY2(none.err.startsWith("folvane: No photos in empty: looked for *.jpg"), none.err);
    QCOMPARE(readFileBytes(path("FVNDefault.ini")), written);
}

// The biggest folder's name holds a line break: init takes the next and says
// why; named with --photos, it is told as the cause and nothing is written.
void InitCommandTest::aFolderNameNoLineHoldsIsLeftOutOrNamed()
{
    // Two photos against one: by count alone the folder with the line break would win, so choosing
    // Tikal shows that it was passed over. QFileInfo cuts each name back to its folder, and
    // mkpath() also succeeds for the folder that the first round has already made.
    for (const char *photo : {"Lake\nAtitlan/1.jpg", "Lake\nAtitlan/2.jpg", "Tikal/1.jpg"}) {
        QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(photo).path()));
        QVERIFY(writeFileBytes(path(photo), decodableJpeg(64, 48)));
    }
    const Finished made = folvane({"init"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.err, QByteArray());
    // The doubled backslash makes this the four printed characters \x0a, not a line break: the
    // program escapes the name so that its message stays on one line.
    QVERIFY2(made.out.startsWith("Left out the folder \"Lake\\x0aAtitlan/\": it holds photos, but a configuration "
                                 "file cannot store its name (a line break, or a character outside windows-1252).\n"
                                 "FileType=*.jpg"),
             made.out);
    QVERIFY(made.out.contains("\nGraphicsPathInput=Tikal/  (the folder with the most photos: 1)\n"));
    const QByteArray written = readFileBytes(path("FVNDefault.ini"));
    // The line ends on both sides make this a match of the whole line, so a longer path that
    // merely ends in Tikal/ would not pass.
    QVERIFY(written.contains("\r\nGraphicsPathInput=Tikal/\r\n"));

    // --force again, so that the refusal is about the name and not about the configuration written
    // by the run above.
    const Finished named = folvane({"init", "--photos", "Lake\nAtitlan", "--force"});
    QCOMPARE(named.status, 1);
    QCOMPARE(named.out, QByteArray());
    QCOMPARE(named.err,
             QByteArray("folvane: The name of the folder \"Lake\\x0aAtitlan\" cannot go into the "
                        "configuration file: the line PhotoPageTitle= would hold it, and a configuration "
                        "file cannot store a line break or a character outside windows-1252. Nothing was "
                        "written; rename the folder, or name another with --photos.\n"));
    QCOMPARE(readFileBytes(path("FVNDefault.ini")), written);
}

// The same file is missing both times, but the message depends on who named it: the default name
// brings advice on making one, a name given with --config brings the plain read error.
void InitCommandTest::aMissingConfigurationSaysHowToGetOne()
{
    const Finished missing = folvane({"list"});
    QCOMPARE(missing.status, 1);
    // The message holds the resolved path. A temporary folder may be reached through a symbolic
    // link, as /tmp is on macOS, and then the plain path would not match.
    QCOMPARE(missing.err,
             "folvane: No configuration file FVNDefault.ini in " + QDir(m_dir->path()).canonicalPath().toUtf8()
                 + ". Make one with \"folvane init\", or name one with --config.\n");
    // A file named with --config is told as before.
    const Finished named = folvane({"list", "--config", "FVNDefault.ini"});
    QCOMPARE(named.status, 1);
    QCOMPARE(named.err, QByteArray("folvane: Cannot read file FVNDefault.ini:\nNo such file or directory.\n"));
}

// First a new modern site, then a forced run over a changed template, then a run that adds one
// missing template to a finished site, and last how the options are reported and refused.
void InitCommandTest::modernWritesTheTemplatesBesideTheConfiguration()
{
    writePhotos();
    const Finished made = folvane({"init", "--modern"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.err, QByteArray());
    const QList<QByteArray> lines = made.out.split('\n');
    // 14 lines of settings, 5 files written, 1 line on the templates, 1 with the next command and
    // 1 empty part after the last line break: 22 in all.
    QCOMPARE(lines.size(), 14 + 5 + 1 + 1 + 1);
    // The last part is the empty one, so the last printed line is the one before it, index 20 of
    // 22.
    QCOMPARE(lines.last(2).first(), nextCommand);
    // The modern pages import no style sheet.
    QVERIFY(!QFileInfo::exists(path("Lake_Atitlan/wex.photos.css")));
    QCOMPARE(lines.mid(14, 6),
             (QList<QByteArray>{"Wrote FVNDefault.ini.", "Wrote index.html.", "Wrote slideshow.html.",
                                "Wrote FVNPage.html.", "Wrote FVNIndex.html.",
                                "FVNPage.html is the template of the photo pages and FVNIndex.html that of each "
                                "photo's block on the index page: the commands and the window use them in this "
                                "folder."}));
    const QByteArray page = readFileBytes(path("FVNPage.html"));
    QVERIFY(page.contains("<!DOCTYPE html>") && page.contains("{{imageName}}"));
    QVERIFY(readFileBytes(path("FVNIndex.html")).contains("loading=\"lazy\""));

    // Templates the user changed are never replaced, --force or not.
    QVERIFY(writeFileBytes(path("FVNPage.html"), "{{! mine }}\n"));
    const Finished again = folvane({"init", "--modern", "--force"});
    QCOMPARE(again.status, 0);
    QVERIFY2(again.out.contains("Kept FVNPage.html: a file of that name is there.\n"
                                "Kept FVNIndex.html: a file of that name is there.\n"),
             again.out);
    QCOMPARE(readFileBytes(path("FVNPage.html")), QByteArray("{{! mine }}\n"));

    // A site that has its configuration gets the templates it lacks beside it,
    // its configuration and pages left untouched.
    QVERIFY(QFile::remove(path("FVNIndex.html")));
    const QByteArray configuration = readFileBytes(path("FVNDefault.ini"));
    // No --force here, yet the status is 0, where a plain init is refused when the configuration
    // exists. The whole output is compared below, so settings lines or a word about the
    // configuration or the pages would fail the test.
    const Finished added = folvane({"init", "--modern"});
    QCOMPARE(added.status, 0);
    QCOMPARE(added.out,
             QByteArray("Kept FVNPage.html: a file of that name is there.\n"
                        "Wrote FVNIndex.html.\n"
                        "FVNPage.html is the template of the photo pages and FVNIndex.html that of each "
                        "photo's block on the index page: the commands and the window use them in this "
                        "folder.\n"
                        + nextCommand + '\n'));
    QCOMPARE(readFileBytes(path("FVNDefault.ini")), configuration);
    QCOMPARE(readFileBytes(path("FVNPage.html")), QByteArray("{{! mine }}\n"));

    // Without --modern no template is named; with another command --modern is wrong usage.
    QVERIFY(!folvane({"init", "--force"}).out.contains("FVNPage.html"));
    // init writes no list: how the list is to be made goes on to the build that makes it.
    const Finished sorted = folvane({"init", "--force", "--sort", "date", "--no-metadata-text"});
    QVERIFY2(sorted.out.contains("Next, \"folvane build --sort date --no-metadata-text photos.txt\" lists"),
             sorted.out);
    // Status 2 stands for wrong usage, against 1 for a run that failed at its work. No photos.txt
    // exists in this folder, so the message also shows that the option is refused before the list
    // is missed.
    const Finished wrong = folvane({"pages", "photos.txt", "--modern"});
    QCOMPARE(wrong.status, 2);
    QVERIFY2(wrong.err.startsWith("folvane: Only the command \"init\" takes --modern."), wrong.err);
}

void InitCommandTest::aFolderOfPhotosBecomesAModernSite()
{
    writePhotos();
    // The order is needed: list reads the configuration that init writes, thumbnails and pages
    // read the list, and the index blocks give the sizes of thumbnails that must be there by then.
    for (const QStringList &command : {QStringList{"init", "--modern"}, QStringList{"list", "-o", "photos.txt"},
                                       QStringList{"thumbnails", "photos.txt"},
                                       QStringList{"pages", "photos.txt", "--into", "index.html", "--strict"}}) {
        const Finished done = folvane(command);
        QVERIFY2(done.status == 0, qPrintable(command.join(' ') + ": " + done.err));
    }
    // The middle photo's page: HTML5 in UTF-8, its neighbours linked and the next photo fetched ahead.
    const QByteArray page = readFileBytes(path("Lake_Atitlan/IMG_0002_Boats.html"));
    // Each part shows a derived value: the folder Lake_Atitlan is titled with a space, the photo
    // is number 2 of 3, and its alt text Boats is the file name without the nine-character prefix
    // and the extension. The width and height are the photo's own, 480 by 640, and the index link
    // climbs one folder because the page lies beside the photo.
    for (const QByteArray &part :
         {QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"),
          QByteArray("<title>Lake Atitlan: 2 of 3</title>\n"),
          QByteArray("<link rel=\"prev\" href=\"IMG_0001_Dawn.html\">\n"
                     "<link rel=\"next\" href=\"IMG_0003_Volcano.html\">\n"
                     "<link rel=\"prefetch\" href=\"IMG_0003_Volcano.jpg\">\n"),
          QByteArray("<img src=\"IMG_0002_Boats.jpg\" width=\"480\" height=\"640\" alt=\"Boats\">"),
          QByteArray("<a href=\"../index.html\" id=\"index\">Index</a>"),
          QByteArray("<a href=\"IMG_0003_Volcano.html\" rel=\"next\">")})
        QVERIFY2(page.contains(part), part);
    // A pair of braces left in the page would be a template tag that was not filled in.
    QVERIFY(!page.contains("{{"));
    QVERIFY(!page.contains('\r'));
    // The first page has no previous one, and the last no next one.
    const QByteArray first = readFileBytes(path("Lake_Atitlan/IMG_0001_Dawn.html"));
    // Two patterns because the link in the head has its href after rel, while the one in the body
    // ends with rel: neither pattern would find the other.
    QVERIFY(!first.contains("rel=\"prev\">") && !first.contains("<link rel=\"prev\""));
    QVERIFY(first.contains("<span class=\"none\">&larr; Previous</span>"));
    const QByteArray last = readFileBytes(path("Lake_Atitlan/IMG_0003_Volcano.html"));
    // The prefetch line names the next photo, so it must go together with the next link.
    QVERIFY(!last.contains("rel=\"next\">") && !last.contains("<link rel=\"next\"") && !last.contains("prefetch"));

    // Each index block: the thumbnail with its real size, loaded lazily, linking its page.
    const QString index = QString::fromUtf8(readFileBytes(path("index.html")));
    // Captures the page, the thumbnail, its width, its height and the alt text. Spaces and line
    // breaks are matched literally, so a change to the template's layout needs a change here.
    static const QRegularExpression block(
        QStringLiteral("  <div class=\"float\">\n    <a href=\"([^\"]+)\"><img src=\"([^\"]+)\" width=\"(\\d+)\" "
                       "height=\"(\\d+)\" loading=\"lazy\" decoding=\"async\" alt=\"([^\"]+)\"></a><br>\n"));
    QStringList pages;
    for (QRegularExpressionMatchIterator it = block.globalMatch(index); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pages.append(match.captured(1));
        QVERIFY2(QFileInfo::exists(path(match.captured(2))), qPrintable(match.captured(2)));
        // The long side is 150 whichever way the photo lies: 600 by 400 becomes 150 by 100, and
        // for the upright photo it is the height that reaches 150.
        QCOMPARE(qMax(match.captured(3).toInt(), match.captured(4).toInt()), 150);
    }
    // Checks the number and order of the blocks, and also that the loop ran at all: with no match
    // the list would be empty and fail here.
    QCOMPARE(pages,
             (QStringList{"Lake_Atitlan/IMG_0001_Dawn.html", "Lake_Atitlan/IMG_0002_Boats.html",
                          "Lake_Atitlan/IMG_0003_Volcano.html"}));
}

// The counterpart of the modern test with the built-in templates, and with the slideshow filled as
// well.
void InitCommandTest::aFolderOfPhotosBecomesASite()
{
    writePhotos();
    for (const QStringList &command :
         {QStringList{"init"}, QStringList{"list", "-o", "photos.txt"}, QStringList{"thumbnails", "photos.txt"},
          QStringList{"pages", "photos.txt", "--into", "index.html", "--strict"},
          QStringList{"slideshow", "photos.txt", "--into", "slideshow.html"}}) {
        const Finished done = folvane(command);
        QVERIFY2(done.status == 0, qPrintable(command.join(' ') + ": " + done.err));
    }

    // One block per photo, with the thumbnail's real size, each link leading to a file.
    const QString index = QString::fromUtf8(readFileBytes(path("index.html")));
    // The built-in block writes the height before the width and both without quotes, so captures 3
    // and 4 are the other way round from the modern test.
    static const QRegularExpression block(
        QStringLiteral("<div class=\"float\">\\s*<a href=\"([^\"]+)\">\\s*<img src=\"([^\"]+)\" height=(\\d+) "
                       "width=(\\d+)"));
    QStringList pages;
    for (QRegularExpressionMatchIterator it = block.globalMatch(index); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pages.append(match.captured(1));
        QVERIFY2(QFileInfo::exists(path(match.captured(2))), qPrintable(match.captured(2)));
        QVERIFY(match.captured(3).toInt() > 0 && match.captured(4).toInt() > 0);
        QVERIFY(qMax(match.captured(3).toInt(), match.captured(4).toInt()) == 150);
    }
    QCOMPARE(pages,
             (QStringList{"Lake_Atitlan/IMG_0001_Dawn.html", "Lake_Atitlan/IMG_0002_Boats.html",
                          "Lake_Atitlan/IMG_0003_Volcano.html"}));
    for (const QString &page : pages) {
        // The page links back to the site's index page.
        const QByteArray bytes = readFileBytes(path(page));
        QVERIFY2(bytes.contains("\"../index.html\""), qPrintable(page));
    }
    const QByteArray slideshow = readFileBytes(path("slideshow.html"));
    for (const char *photo : {"IMG_0001_Dawn.jpg", "IMG_0002_Boats.jpg", "IMG_0003_Volcano.jpg"}) {
        // The value is a path from the site's own folder, where slideshow.html lies, so it keeps
        // the photo folder in front.
        const QByteArray option = QByteArray("<option value=\"Lake_Atitlan/") + photo + "\">";
        QVERIFY2(slideshow.contains(option), option);
    }
}

// A folder of .jpg, .png and .webp photos, from init to build: FileType takes
// every kind, each photo gets a thumbnail of its own kind and a page, and
// check finds nothing wrong.
void InitCommandTest::aFolderOfMixedKindsIsBuiltWhole()
{
    // The format names serve twice: in upper case they choose how each photo is encoded, and as
    // they stand they are compared with what QImageReader reports for the thumbnail. The kinds
    // alternate by number, so a list grouped by kind would come out in the wrong order below.
    const QList<std::pair<QString, QByteArray>> photos{{"IMG_0001_Dawn.jpg", "jpeg"},
                                                       {"IMG_0002_Map.png", "png"},
                                                       {"IMG_0003_Boats.jpg", "jpeg"},
                                                       {"IMG_0004_Sky.webp", "webp"}};
    QVERIFY(QDir(m_dir->path()).mkpath("Trip"));
    for (const auto &[name, format] : photos)
        QVERIFY(writeFileBytes(path("Trip/" + name), decodablePicture(64, 48, format.toUpper().constData())));

    const Finished made = folvane({"init"});
    QCOMPARE(made.status, 0);
    QVERIFY2(made.out.startsWith("FileType=*.jpg;*.png;*.webp  (every kind of photo there, the most common first: "
                                 "2 .jpg, 1 .png and 1 .webp)\n"),
             made.out);
    // A suffix would make IMG_0004_Sky._twebp, which no thumbnail format has.
    QVERIFY2(made.out.contains("\nThumbnailSuffix=  (none: the thumbnails keep their photos' names in a folder of "
                               "their own, as _t would make IMG_0004_Sky._twebp of IMG_0004_Sky.webp)\n"),
             made.out);

    const Finished built = folvane({"build", "photos.txt", "--quiet"});
    // Compared before the status, so that a failing build shows its own message and not just a
    // number.
    QCOMPARE(built.err, QByteArray());
    QCOMPARE(built.status, 0);
    QVERIFY2(built.out.startsWith("List photos.txt: written, 4 photos\nThumbnails: 4 made, 0 kept, 0 failed\n"
                                  "Photo pages: 4"),
             built.out);
    const QString list = QString::fromUtf8(readFileBytes(path("photos.txt")));
    const QString index = QString::fromUtf8(readFileBytes(path("index.html")));
    // Takes only the two links, since the kinds and names of the thumbnails matter here and not
    // their sizes.
    static const QRegularExpression block(
        QStringLiteral("<div class=\"float\">\\s*<a href=\"([^\"]+)\">\\s*<img src=\"([^\"]+)\""));
    QStringList thumbnails;
    for (QRegularExpressionMatchIterator it = block.globalMatch(index); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Each page is there, and so is the style sheet it imports from its folder.
        const QByteArray page = readFileBytes(path(match.captured(1)));
        QVERIFY2(page.contains("@import \"wex.photos.css\";"), qPrintable(match.captured(1)));
        thumbnails.append(match.captured(2));
    }
    QVERIFY(QFileInfo(path("Trip/wex.photos.css")).isFile());
    // Must come before the loop, which reads thumbnails by the photos' indexes and would run past
    // the end of a shorter list.
    QCOMPARE(thumbnails.size(), photos.size());
    for (qsizetype k = 0; k < photos.size(); ++k) {
        const auto &[name, format] = photos.at(k);
        QVERIFY2(list.contains("image=\"" + name + "\""), qPrintable(name));
        // Block k must belong to photo k. With no suffix the thumbnail has the photo's very name,
        // so only the separate folder keeps the two apart.
        QCOMPARE(thumbnails.at(k), "Trip/thumbnails/" + name);
        QCOMPARE(QImageReader(path(thumbnails.at(k))).format(), format);
    }

    // A check with nothing to report prints nothing on either stream and ends with status 0.
    const Finished checked = folvane({"check", "photos.txt"});
    QCOMPARE(checked.out, QByteArray());
    QCOMPARE(checked.err, QByteArray());
    QCOMPARE(checked.status, 0);
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same file.
QTEST_GUILESS_MAIN(InitCommandTest)
#include "cli_init_test.moc"
