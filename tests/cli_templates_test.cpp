// The site's own templates through the command line as a process: found in
// the current folder or named by option, passed on by build, and a template
// that cannot be used refused with nothing written.
#include "commandsite.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The template has CRLF line ends, and secondPage expects them unchanged. The if and the end stand
// on lines of their own; in secondPage those two lines are gone and leave no blank lines behind,
// with the link between them kept because the second photo has a previous page.
const QByteArray pageTemplate = "<!DOCTYPE html>\r\n<title>{{title}} {{number}}/{{count}}</title>\r\n"
                                "{{if previous}}\r\n<a rel=\"prev\" href=\"{{previousPage}}\">\u2190</a>\r\n{{end}}\r\n"
                                "<img src=\"{{imageName}}\" width=\"{{width}}\" alt=\"{{altText}}\">\r\n"
                                "<p>{{captions}}</p>\r\n";
// The indent slot gives as many blanks as IndentValue says, two in this site, so the expected
// blocks start with two blanks. The template is put out once per photo.
const QByteArray indexTemplate = "{{indent}}<a href=\"{{pageLink}}\"><img src=\"{{thumbLink}}\" "
                                 "width=\"{{thumbWidth}}\" loading=\"lazy\"></a>\n";

// The second photo's page that pageTemplate gives.
const QByteArray secondPage = "<!DOCTYPE html>\r\n<title>Lake 2/2</title>\r\n"
                              "<a rel=\"prev\" href=\"IMG_0001_Lake.html\">\u2190</a>\r\n"
                              "<img src=\"IMG_0002_Boats.jpg\" width=\"480\" alt=\"Boats\">\r\n"
                              "<p>Caf\u00e9<br></p>\r\n";

}  // namespace

// Qt Test calls init() before each test function and before each data row, so a test starts with a
// fresh site. Within one test the runs share the folder: pages written by one run are there for
// the next, and some tests depend on that order.
class TemplatesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void siteTemplatesInTheCurrentFolder();
    void optionsNameOtherTemplates();
    void buildPassesTheTemplatesOn();
    void aTemplateThatCannotBeUsedWritesNothing_data();
    void aTemplateThatCannotBeUsedWritesNothing();
    void onlyPagesAndBuildTakeTemplates();
    void templatesAreNeverWrittenOver();
    void siteTemplatesAreReadOnlyFromTheSiteFolder_data();
    void siteTemplatesAreReadOnlyFromTheSiteFolder();

private:
    // Runs the program with the site as its current folder. Arguments can therefore be relative,
    // such as photos.txt, and the expected messages show the same relative names instead of the
    // changing path of the temporary folder.
    Finished folvane(const QStringList &arguments) { return runFolvaneIn(m_dir->path(), arguments); }
    // Gives the full path, as the test process itself does not change its current folder to the
    // site.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Held by pointer so that init() can put a new folder in its place; the QTemporaryDir it
    // replaces is destroyed and removes its folder with whatever the last test left there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TemplatesTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // This makes photos/ as well. It has to come before the pictures are written below, since
    // makeCommandSite, which makes the same folders, is called only after them.
    QVERIFY(QDir(m_dir->path()).mkpath("photos/thumbs"));
    QVERIFY(QDir(m_dir->path()).mkpath("elsewhere"));
    // The two photos differ in shape, as do their thumbnails, so a width in the output tells which
    // picture it was taken from: 640 or 480 for the photos, 150 or 100 for the thumbnails. A page
    // with width 480 can only have been measured from the second photo.
    QVERIFY(writeFileBytes(path("photos/IMG_0001_Lake.jpg"), cameraLikeJpeg(640, 480)));
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), cameraLikeJpeg(480, 640)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0001_Lake_t.jpg"), cameraLikeJpeg(150, 100)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0002_Boats_t.jpg"), cameraLikeJpeg(100, 150)));
    Configuration settings = commandSiteSettings();
    settings.GraphicsPath = "photos/";
    settings.ThumbnailPath = "photos/thumbs/";
    // Nine is the length of IMG_0001_, the part of the file names before Lake and Boats.
    settings.PrefixLength = "9";
    settings.IndentValue = "2";
    // The title is the site's, not the photo's: secondPage has Lake in its title although the
    // second photo's alt text is Boats.
    settings.PhotoPageTitle = "Lake";
    QVERIFY(makeCommandSite(m_dir->path(), settings));
    // Each entry ends with its caption line, which is just a line break for the first photo. The
    // accented letter in the second caption has to reach the page as UTF-8, as secondPage shows.
    QVERIFY(writeFileBytes(path("photos.txt"),
                           "image=\"IMG_0001_Lake.jpg\"\nthumb=\"IMG_0001_Lake_t.jpg\"\n"
                           "alt=\"Lake\"\n<br>\n\nimage=\"IMG_0002_Boats.jpg\"\n"
                           "thumb=\"IMG_0002_Boats_t.jpg\"\nalt=\"Boats\"\nCaf\u00e9<br>\nEND\n"));
}

// The same command runs three times while the templates are added one by one, so each step shows
// that a template changes its own output and leaves the other alone.
void TemplatesTest::siteTemplatesInTheCurrentFolder()
{
    // Without templates, the built-in page and block.
    const Finished builtIn = folvane({"pages", "photos.txt"});
    QCOMPARE(builtIn.status, 0);
    QVERIFY(builtIn.out.startsWith("  <div class=\"float\">\n"));
    QVERIFY(readFileBytes(path("photos/IMG_0002_Boats.html")).startsWith("<!DOCTYPE HTML PUBLIC"));

    // The built-in pages of the first run are still there and are written over without complaint.
    // Pages made from one template do stand in the way of another, as optionsNameOtherTemplates
    // shows.
    QVERIFY(writeFileBytes(path("FVNPage.html"), pageTemplate));
    const Finished paged = folvane({"pages", "photos.txt"});
    QCOMPARE(paged.status, 0);
    QCOMPARE(paged.err, QByteArray());
    QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), secondPage);
    QVERIFY(paged.out.startsWith("  <div class=\"float\">\n"));

    QVERIFY(writeFileBytes(path("FVNIndex.html"), indexTemplate));
    const Finished both = folvane({"pages", "photos.txt"});
    QCOMPARE(both.status, 0);
    // The widths 150 and 100 are those of the thumbnails, not of the photos. The closing End and
    // the count follow the blocks although the template does not hold them, so they are put out
    // apart from it.
    QCOMPARE(both.out,
             QByteArray("  <a href=\"photos/IMG_0001_Lake.html\"><img src=\"photos/thumbs/IMG_0001_Lake_t.jpg\" "
                        "width=\"150\" loading=\"lazy\"></a>\n"
                        "  <a href=\"photos/IMG_0002_Boats.html\"><img src=\"photos/thumbs/IMG_0002_Boats_t.jpg\" "
                        "width=\"100\" loading=\"lazy\"></a>\n"
                        "End\n Number Images =  2\n"));
}

void TemplatesTest::optionsNameOtherTemplates()
{
    // The site's own files are there, and the options win over them.
    QVERIFY(writeFileBytes(path("FVNPage.html"), "site page {{number}}\n"));
    // Both site files have wording of their own, so that output made from the wrong template would
    // not match.
    QVERIFY(writeFileBytes(path("FVNIndex.html"), "site block {{number}}\n"));
    QVERIFY(writeFileBytes(path("elsewhere/page.html"), pageTemplate));
    QVERIFY(writeFileBytes(path("elsewhere/block.html"), "{{number}} of {{count}}: {{altText}}\n"));
    // One option is given as two arguments and the other with an equals sign, so both spellings
    // are tried. With -o the blocks go to index.txt, where they are compared below. That template
    // has no indent slot, so its lines start without blanks.
    const Finished run = folvane({"pages", "photos.txt", "--page-template", "elsewhere/page.html",
                                  "--index-template=elsewhere/block.html", "-o", "index.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), secondPage);
    QCOMPARE(readFileBytes(path("index.txt")), QByteArray("1 of 2: Lake\n2 of 2: Boats\nEnd\n Number Images =  2\n"));

    // One option alone: the other template is the site's. The pages of
    // another template are not shown to be this one's, nor are they in a
    // record as pages does not keep one: refused until they are gone.
    const Finished switched = folvane({"pages", "photos.txt", "--index-template", "elsewhere/block.html"});
    QCOMPARE(switched.status, 1);
    QCOMPARE(switched.err, QByteArray("folvane: The page of the photo photos/IMG_0001_Lake.jpg would be written over "
                                      "photos/IMG_0001_Lake.html, which Folvane did not write. No page was written.\n"));
    QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), secondPage);
    QVERIFY(QFile::remove(path("photos/IMG_0001_Lake.html")) && QFile::remove(path("photos/IMG_0002_Boats.html")));
    // With the old pages gone the same command succeeds. Its pages come from FVNPage.html, hence
    // "site page 2", while its blocks still come from the file named by the option.
    const Finished one = folvane({"pages", "photos.txt", "--index-template", "elsewhere/block.html"});
    QCOMPARE(one.status, 0);
    QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), QByteArray("site page 2\n"));
    QVERIFY(one.out.startsWith("1 of 2: Lake\n"));
}

// The two templates come from different places here: the block from the site's FVNIndex.html, the
// page from the option. Between the markers stand just the blocks, 1 and 2, without the closing
// End and count that pages puts out.
void TemplatesTest::buildPassesTheTemplatesOn()
{
    QVERIFY(writeFileBytes(path("index.html"), "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n"));
    QVERIFY(writeFileBytes(path("FVNIndex.html"), "<p>{{number}}</p>\n"));
    QVERIFY(writeFileBytes(path("elsewhere/page.html"), pageTemplate));
    const Finished built = folvane({"build", "photos.txt", "--page-template", "elsewhere/page.html"});
    QCOMPARE(built.status, 0);
    QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), secondPage);
    QCOMPARE(readFileBytes(path("index.html")),
             QByteArray("<html>\n<!-- folvane:index -->\n<p>1</p>\n<p>2</p>\n<!-- /folvane:index -->\n</html>\n"));
}

void TemplatesTest::aTemplateThatCannotBeUsedWritesNothing_data()
{
    // Each row gives the command, the contents of the site's two templates, and the exact message.
    // Empty contents mean that the test does not create that file, so the row runs without that
    // site template.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("pageFile");
    QTest::addColumn<QByteArray>("indexFile");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("unknown slot in the site's page")
        << QStringList{"pages", "photos.txt", "-o", "index.txt"} << QByteArray("<p>\n{{imageNmae}}\n") << QByteArray()
        << QByteArray("folvane: The template FVNPage.html, line 2: there is no slot \"imageNmae\". No page was "
                      "written.\n");
    QTest::newRow("if without end in the site's block")
        << QStringList{"pages", "photos.txt", "-o", "index.txt"} << QByteArray("{{imageName}}\n")
        << QByteArray("a\r\n{{if next}}\r\n")
        << QByteArray("folvane: The template FVNIndex.html, line 2: this if has no end. No page was written.\n");
    QTest::newRow("else outside an if, named by option")
        << QStringList{"pages", "photos.txt", "--page-template", "elsewhere/bad.html"} << QByteArray() << QByteArray()
        << QByteArray("folvane: The template elsewhere/bad.html, line 3: this else belongs to no if. No page was "
                      "written.\n");
    // The byte E9 is an accented e in Latin-1, but in UTF-8 it opens a longer sequence, which the
    // following "<" cannot continue.
    QTest::newRow("not UTF-8") << QStringList{"pages", "photos.txt"} << QByteArray("<p>caf\xe9</p>\n") << QByteArray()
                               << QByteArray("folvane: The template FVNPage.html, line 1: this line is not UTF-8 "
                                             "text. No page was written.\n");
    QTest::newRow("a template named that is not there")
        << QStringList{"pages", "photos.txt", "--index-template", "elsewhere/none.html"} << QByteArray() << QByteArray()
        << QByteArray("folvane: Cannot read file elsewhere/none.html:\nNo such file or directory.\n"
                      "The template cannot be used; no page was written.\n");
    QTest::newRow("build") << QStringList{"build", "photos.txt"} << QByteArray("{{end}}") << QByteArray()
                           << QByteArray("folvane: The template FVNPage.html, line 1: this end belongs to no if. No "
                                         "page was written.\n");
}

void TemplatesTest::aTemplateThatCannotBeUsedWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, pageFile);
    QFETCH(QByteArray, indexFile);
    QFETCH(QByteArray, error);
    if (!pageFile.isEmpty())
        QVERIFY(writeFileBytes(path("FVNPage.html"), pageFile));
    if (!indexFile.isEmpty())
        QVERIFY(writeFileBytes(path("FVNIndex.html"), indexFile));
    QVERIFY(writeFileBytes(path("elsewhere/bad.html"), "a\n{{if next}}{{else}}{{end}}\n{{else}}\n"));
    // A page of the gallery from before is kept as it was; a new photo, which
    // build would add to the list, leaves the list as it was.
    QVERIFY(writeFileBytes(path("photos/IMG_0001_Lake.html"), "kept"));
    QVERIFY(writeFileBytes(path("photos/IMG_0003_Dock.jpg"), cameraLikeJpeg(640, 480)));
    // Taken after all the files above are in place and before the run, so that a difference later
    // can only come from the run.
    const QStringList before = QDir(path("photos")).entryList(QDir::Files, QDir::Name);
    const QByteArray list = readFileBytes(path("photos.txt"));

    const Finished refused = folvane(arguments);
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err, error);
    // The built-in block holds a div, so this shows that no block was put out before the refusal.
    QCOMPARE(refused.out.contains("div"), false);
    QCOMPARE(QDir(path("photos")).entryList(QDir::Files, QDir::Name), before);
    QCOMPARE(readFileBytes(path("photos/IMG_0001_Lake.html")), QByteArray("kept"));
    QVERIFY(!QFile::exists(path("index.txt")));
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    // The new photo has no thumbnail. Still finding two files here means that build did not make
    // one before it looked at the template.
    QCOMPARE(QDir(path("photos/thumbs")).entryList(QDir::Files).size(), 2);
}

// The template named exists and can be used, so the refusal is about the command alone. It gives
// status 2, whereas a template that cannot be used gives 1. Each option is tried once, with a
// different command.
void TemplatesTest::onlyPagesAndBuildTakeTemplates()
{
    QVERIFY(writeFileBytes(path("elsewhere/page.html"), pageTemplate));
    for (const QStringList &arguments :
         {QStringList{"slideshow", "photos.txt", "--page-template", "elsewhere/page.html"},
          QStringList{"list", "--index-template", "elsewhere/page.html"}}) {
        const Finished refused = folvane(arguments);
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.startsWith("folvane: Only the commands \"pages\" and \"build\" take --page-template and "
                                        "--index-template.\n"),
                 refused.err);
    }
}

void TemplatesTest::templatesAreNeverWrittenOver()
{
    // A template that is a photo's page to be: refused, and kept.
    const QByteArray own = "<p>{{number}}</p>\n";
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.html"), own));
    const Finished refused = folvane({"pages", "photos.txt", "--page-template", "photos/IMG_0002_Boats.html"});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err,
             QByteArray("folvane: The photo page photos/IMG_0002_Boats.html would be written over the "
                        "template photos/IMG_0002_Boats.html. No page was written.\n"));
    QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), own);
    // Nothing stands in the way of the first photo's page, yet it is not written either: the clash
    // is found before the first page is put out, not on reaching the second photo.
    QVERIFY(!QFile::exists(path("photos/IMG_0001_Lake.html")));

    // The same file under another name, by a symbolic or a hard link, is
    // refused alike.
    QVERIFY(QFile::link("photos/IMG_0002_Boats.html", path("linked.html")));
    QCOMPARE(::link(QFile::encodeName(path("photos/IMG_0002_Boats.html")).constData(),
                    QFile::encodeName(path("hard.html")).constData()),
             0);
    // A comparison of names would miss both of these. The message still gives the template as the
    // option named it.
    for (const char *other : {"linked.html", "hard.html"}) {
        const Finished viaLink = folvane({"pages", "photos.txt", "--page-template", other});
        QCOMPARE(viaLink.status, 1);
        QCOMPARE(viaLink.err,
                 QByteArray("folvane: The photo page photos/IMG_0002_Boats.html would be written over the "
                            "template ")
                     + other + ". No page was written.\n");
        QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), own);
    }
    QVERIFY(QFile::remove(path("linked.html")) && QFile::remove(path("hard.html")));

    // build fills the marked pages of the folder, but never a template, even
    // one that shows the markers: neither the site's file, here not in use,
    // nor the one the option names.
    const QByteArray marked = "<!-- folvane:index -->\n{{number}}\n<!-- /folvane:index -->\n";
    // The page that was a template is the user's, and stays out of the way.
    QVERIFY(QFile::rename(path("photos/IMG_0002_Boats.html"), path("photos/boats-template.html")));
    // The same marked text is used twice: in the site's own page template, which the option sets
    // aside, and in page.html, which is in use. Comparing both with it afterwards shows that build
    // left their slots and markers as they were.
    QVERIFY(writeFileBytes(path("FVNPage.html"), marked));
    QVERIFY(writeFileBytes(path("page.html"), marked));
    QVERIFY(writeFileBytes(path("index.html"), "<!-- folvane:index -->\n<!-- /folvane:index -->\n"));
    const Finished built = folvane({"build", "photos.txt", "--page-template", "page.html"});
    QCOMPARE(built.status, 0);
    QCOMPARE(readFileBytes(path("FVNPage.html")), marked);
    QCOMPARE(readFileBytes(path("page.html")), marked);
    QCOMPARE(readFileBytes(path("photos/IMG_0001_Lake.html")),
             QByteArray("<!-- folvane:index -->\n1\n<!-- /folvane:index -->\n"));
    // No FVNIndex.html exists yet, so the list page is filled with the built-in block.
    QVERIFY(readFileBytes(path("index.html")).startsWith("<!-- folvane:index -->\n  <div class=\"float\">\n"));

    // The photo pages hold the markers as their template does: they are the
    // build's own, and it writes over them again.
    QVERIFY(writeFileBytes(path("photos/IMG_0003_Dock.jpg"), cameraLikeJpeg(640, 480)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0003_Dock_t.jpg"), cameraLikeJpeg(150, 100)));
    const Finished again = folvane({"build", "photos.txt", "--page-template", "page.html"});
    QVERIFY2(again.status == 0, again.err.constData());
    QCOMPARE(readFileBytes(path("photos/IMG_0003_Dock.html")),
             QByteArray("<!-- folvane:index -->\n3\n<!-- /folvane:index -->\n"));

    // The site's own template, though not in use, is never a photo's page.
    QVERIFY(writeFileBytes(path("FVNIndex.jpg"), cameraLikeJpeg(640, 480)));
    QVERIFY(writeFileBytes(path("own.txt"), "image=\"FVNIndex.jpg\"\nthumb=\"FVNIndex.jpg\"\nalt=\"\"\n<br>\nEND\n"));
    QVERIFY(writeFileBytes(path("FVNIndex.html"), "{{number}}\n"));
    QVERIFY(writeFileBytes(path("elsewhere/block.html"), "{{number}}\n"));
    // An empty GraphicsPathInput makes the program look for FVNIndex.jpg in the site's folder
    // itself, where its page would be FVNIndex.html. Both options name other files, so that
    // template is protected although this run does not read it.
    const Finished notInUse = folvane({"pages", "own.txt", "--set", "GraphicsPathInput=", "--page-template",
                                       "page.html", "--index-template", "elsewhere/block.html"});
    QCOMPARE(notInUse.status, 1);
    QCOMPARE(notInUse.err,
             QByteArray("folvane: The photo page FVNIndex.html would be written over the template "
                        "FVNIndex.html. No page was written.\n"));
    QCOMPARE(readFileBytes(path("FVNIndex.html")), QByteArray("{{number}}\n"));
}

void TemplatesTest::siteTemplatesAreReadOnlyFromTheSiteFolder_data()
{
    // FVNPage.html in the site's folder is a link to target, where the
    // template is; OUTSIDE stands for a folder outside the site's.
    QTest::addColumn<QString>("target");
    // A first entry of "build" is not an option but chooses the command, and the test takes it off
    // the list. Without it the command is pages.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("error");  // empty: the template is used
    const QByteArray leadsOut = "folvane: Cannot read file FVNPage.html:\nIt is a link that leads out of the folder "
                                "it stands in.\nThe template cannot be used; no page was written.\n";
    QTest::newRow("a link to a private file outside") << "OUTSIDE/private.html" << QStringList() << leadsOut;
    QTest::newRow("build, likewise") << "OUTSIDE/private.html" << QStringList{"build"} << leadsOut;
    // The first link stays inside the site, but the link it points to leaves it, so the whole
    // chain has to be followed before deciding.
    QTest::newRow("a link inside to a link outside") << "elsewhere/hop.html" << QStringList() << leadsOut;
    QTest::newRow("a link into a folder inside") << "elsewhere/page.html" << QStringList() << QByteArray();
    QTest::newRow("an absolute link inside") << "SITE/elsewhere/page.html" << QStringList() << QByteArray();
    // Opening a pipe for reading normally waits until somebody writes to it. The message shows
    // that the kind of file is checked, so the run ends with a refusal.
    QTest::newRow("a named pipe")
        << "FIFO" << QStringList()
        << QByteArray("folvane: Cannot read file FVNPage.html:\nIt is not a regular file.\nThe template cannot be "
                      "used; no page was written.\n");
    // Named by the user, a template is read wherever it is.
    QTest::newRow("the private file named")
        << "elsewhere/page.html" << QStringList{"--page-template", "OUTSIDE/private.html"} << QByteArray();
}

void TemplatesTest::siteTemplatesAreReadOnlyFromTheSiteFolder()
{
    QFETCH(QString, target);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, error);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString privateFile = outside.filePath("private.html");
    QVERIFY(writeFileBytes(privateFile, pageTemplate));
    // The program runs as the same user and could read this file, so a refusal comes from where
    // the file is and not from its permissions.
    QVERIFY(QFile::setPermissions(privateFile, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(writeFileBytes(path("elsewhere/page.html"), pageTemplate));
    QVERIFY(QFile::link(privateFile, path("elsewhere/hop.html")));
    if (target == "FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(path("FVNPage.html")).constData(), 0600), 0);
    } else {
        // Relative targets hold neither placeholder and stay as they are; they are resolved from
        // the site's folder, where the link stands.
        target.replace("OUTSIDE", outside.path()).replace("SITE", m_dir->path());
        QVERIFY(QFile::link(target, path("FVNPage.html")));
    }
    for (QString &option : options)
        option.replace("OUTSIDE", outside.path());
    // For an empty list this is false, so rows without options run pages.
    const bool build = options.startsWith("build");
    if (build)
        options.removeFirst();

    const Finished run = folvane(QStringList{build ? "build" : "pages", "photos.txt"} + options);
    // Compared before the status, so that a failure shows the program's message and not just a
    // number. An expected empty text also means that a successful run prints no warnings.
    QCOMPARE(run.err, error);
    if (error.isEmpty()) {
        QCOMPARE(run.status, 0);
        QCOMPARE(readFileBytes(path("photos/IMG_0002_Boats.html")), secondPage);
        return;
    }
    QCOMPARE(run.status, 1);
    // Neither photo page may be there, not even the first one.
    QCOMPARE(QDir(path("photos")).entryList({"*.html"}, QDir::Files), QStringList());
    QCOMPARE(QDir(path("photos/thumbs")).entryList(QDir::Files).size(), 2);
}

QTEST_GUILESS_MAIN(TemplatesTest)
#include "cli_templates_test.moc"
