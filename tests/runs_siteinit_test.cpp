// folvane init's choosing and writing, on a table of site folders.
#include "config/configurationfile.h"
#include "config/configurationload.h"
#include "config/startingconfiguration.h"
#include "generate_fakephotos.h"
#include "messages/faulttext.h"
#include "runs/siteinit.h"
#include "starter/moderntemplates.h"
#include "starter/starterpages.h"
#include "text/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A slot whose name ends in _data fills the table for the slot it is named after, and QTest runs
// that slot once per row. The tests work on real files: chooseSiteSettings reads a site folder and
// returns settings or a fault, and placeSiteFiles then writes the configuration, pages and
// templates from those settings.
class SiteInitTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void choosesFromTheFolders_data();
    void choosesFromTheFolders();
    void aFolderWithoutPhotosWritesNothing_data();
    void aFolderWithoutPhotosWritesNothing();
    void neverReplacesAConfigurationUnasked();
    void keepsStarterPagesThatAreThere();
    void refusesASettingTheFileCannotStore();
    void leavesOutFoldersWhoseNamesNoLineHolds_data();
    void leavesOutFoldersWhoseNamesNoLineHolds();
    void namesTheFolderWhoseNameNoLineHolds_data();
    void namesTheFolderWhoseNameNoLineHolds();
    void writesTheModernSetWhereNoFileIs_data();
    void writesTheModernSetWhereNoFileIs();
    void aRefusedConfigurationWritesNoTemplate();

private:
    // Makes each file (a path ending in "/" makes a folder) in the site folder.
    void makeFiles(const QStringList &files);
    // The underscore matters: the tests expect the title made from this name to read "My Site",
    // with a blank in its place.
    QString site() const { return m_dir->filePath(QStringLiteral("My_Site")); }
    QString inSite(const QString &name) const { return site() + QLatin1Char('/') + name; }

    // Held by pointer so that init() can swap in a new folder. Destroying the old QTemporaryDir
    // deletes its folder and what is in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QTest calls this before every test function and again before every data row, so no row sees
// files that an earlier one made.
void SiteInitTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("My_Site")));
}

// Paths are relative to the site folder, and missing parent folders are made on the way.
void SiteInitTest::makeFiles(const QStringList &files)
{
    for (const QString &file : files) {
        // For "css/" path() gives "css", so the folder itself is made. For "a.jpg" it gives ".",
        // which exists already, and mkpath accepts that.
        QVERIFY(QDir(site()).mkpath(QFileInfo(file).path()));
        // Files get the same GIF bytes whatever their extension, so in these tables a photo is
        // told from other files by its name, not its content.
        if (!file.endsWith(QLatin1Char('/')))
            QVERIFY(writeFileBytes(inSite(file), gifHeader(4, 3)));
    }
}

// The sub-folder rows list just the lines that their case is about. The test compares the
// remaining settings by reading the written file back.
void SiteInitTest::choosesFromTheFolders_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("photos");     // --photos, or empty
    QTest::addColumn<QStringList>("lines");  // lines the configuration file must hold

    // Empty GraphicsPath and GraphicsPathInput stand for the site folder itself, so the index link
    // needs no "../" and the title comes from the site folder's name. notes.txt adds nothing to
    // FileType.
    QTest::newRow("photos at the top") << QStringList{"b.jpg", "a.jpg", "notes.txt", "other/c.jpg"} << QString()
                                       << QStringList{"FileType=*.jpg",
                                                      "GraphicsPath=",
                                                      "ThumbnailPath=thumbnails/",
                                                      "HTMLPrefix=",
                                                      "IndentValue=2",
                                                      "CaptionLines=1",
                                                      "PrefixLength=0",
                                                      "IndexLink=index.html",
                                                      "PhotoPageTitle=My Site",
                                                      "GraphicsPathInput=",
                                                      "ThumbnailsPathInput=thumbnails/",
                                                      "ThumbnailSuffix=_t",
                                                      "CheckIntermediate=False",
                                                      "IntermediateSuffix=_reduced"};
    // "IMG_0001_" and "IMG_0002_" are both 9 characters long, hence PrefixLength=9. The photos lie
    // one level down, so the link back to the index climbs one level.
    QTest::newRow("one sub-folder, camera prefix")
        << QStringList{"Lake_Atitlan/IMG_0001_Dawn.jpg", "Lake_Atitlan/IMG_0002_Boats.jpg", "css/"} << QString()
        << QStringList{"GraphicsPath=Lake_Atitlan/",
                       "GraphicsPathInput=Lake_Atitlan/",
                       "ThumbnailsPathInput=Lake_Atitlan/thumbnails/",
                       "ThumbnailPath=Lake_Atitlan/thumbnails/",
                       "IndexLink=../index.html",
                       "PhotoPageTitle=Lake Atitlan",
                       "PrefixLength=9"};
    // b/ wins with two photos against one in a/. Its two kinds have one photo each, and that tie
    // puts *.jpg before *.png.
    QTest::newRow("two sub-folders: the bigger wins")
        << QStringList{"a/1.jpg", "b/1.jpg", "b/2.png", "c/"} << QString()
        << QStringList{"GraphicsPathInput=b/", "FileType=*.jpg;*.png", "ThumbnailSuffix=_t"};
    // The order by name ignores letter case: by character code "B" would come before "a", and B/
    // would win.
    QTest::newRow("a tie goes to the first by name")
        << QStringList{"B/1.jpg", "a/1.jpg"} << QString() << QStringList{"GraphicsPathInput=a/"};
    // thumbs/ holds two pictures and zoo/ one, yet zoo/ wins, because the folder is passed over
    // for its name before its size counts.
    QTest::newRow("a thumbnail folder at the top is no photo folder")
        << QStringList{"thumbs/1_t.jpg", "thumbs/2_t.jpg", "zoo/1.jpg"} << QString()
        << QStringList{"GraphicsPathInput=zoo/"};
    // Both thumbnail folders hold a match for x.jpg alone. The tie goes to thumbs/, and the suffix
    // is then read from the names in that folder.
    QTest::newRow("thumbs/ with _t") << QStringList{"p/x.jpg", "p/y.jpg", "p/thumbs/x_t.jpg", "p/thumbnail/x-thumb.jpg"}
                                     << QString()
                                     << QStringList{"ThumbnailsPathInput=p/thumbs/", "ThumbnailPath=p/thumbs/",
                                                    "ThumbnailSuffix=_t"};
    QTest::newRow("t/ with -thumb") << QStringList{"p/x.jpg", "p/y.jpg", "p/t/x-thumb.jpg", "p/t/y-thumb.jpg"}
                                    << QString() << QStringList{"ThumbnailsPathInput=p/t/", "ThumbnailSuffix=-thumb"};
    // An empty suffix is a real finding here, not a missing one: the thumbnail has the very name
    // of its photo. thumbs/x_t.jpg matches the same photo, but thumbnails/ is preferred.
    QTest::newRow("thumbnails/ named as the photos")
        << QStringList{"p/x.jpg", "p/thumbnails/x.jpg", "p/thumbs/x_t.jpg"} << QString()
        << QStringList{"ThumbnailsPathInput=p/thumbnails/", "ThumbnailSuffix="};
    // Each suffix fits one of the two photos, and the tie goes to _t.
    QTest::newRow("thumbnails named two ways")
        << QStringList{"p/x.jpg", "p/y.jpg", "p/thumbs/x-thumb.jpg", "p/thumbs/y_t.jpg"} << QString()
        << QStringList{"ThumbnailsPathInput=p/thumbs/", "ThumbnailSuffix=_t"};
    // "DSC-0001-" and "dsc-0002-" are both 9 characters long. Letter case does not matter, neither
    // in the prefix nor in the extension.
    QTest::newRow("camera prefix with a dash")
        << QStringList{"DSC-0001-a.jpg", "dsc-0002-Long_name.JPG"} << QString() << QStringList{"PrefixLength=9"};
    // "IMG_1_" has 6 characters and "IMG_22_" has 7. One PrefixLength serves the whole folder, so
    // prefixes that differ in length give 0.
    QTest::newRow("camera prefixes of two lengths")
        << QStringList{"IMG_1_a.jpg", "IMG_22_b.jpg"} << QString() << QStringList{"PrefixLength=0"};
    // Cutting 9 characters from "IMG_0001_" would leave an empty caption, so this one name turns
    // the prefix off for the other photo too.
    QTest::newRow("a prefix that leaves nothing")
        << QStringList{"IMG_0001_.jpg", "IMG_0002_b.jpg"} << QString() << QStringList{"PrefixLength=0"};
    // A length of 9 would swallow "holiday", which has 7 characters, so a single name without a
    // prefix is enough for 0.
    QTest::newRow("one name without a prefix")
        << QStringList{"IMG_0001_a.jpg", "holiday.jpg"} << QString() << QStringList{"PrefixLength=0"};
    // a.PNG and b.png count as one kind with two photos, which puts *.png first. *.jpg and *.webp
    // follow with one each, and e.txt is not counted.
    QTest::newRow("mixed kinds: each, the most common first")
        << QStringList{"a.PNG", "b.png", "c.jpg", "d.webp", "e.txt"} << QString()
        << QStringList{"FileType=*.png;*.jpg;*.webp", "ThumbnailSuffix="};
    // With one photo of each kind, the order is neither that of the file names nor alphabetical.
    // It is the order in which the "No photos" message lists the kinds: jpg, jpeg, png, gif, bmp,
    // webp.
    QTest::newRow("a tie of kinds goes to the first of them")
        << QStringList{"a.gif", "b.jpg", "c.bmp", "d.jpeg"} << QString()
        << QStringList{"FileType=*.jpg;*.jpeg;*.gif;*.bmp", "ThumbnailSuffix="};
    // Where no thumbnails exist yet, the rows of this table give _t if the extensions all have
    // three letters, and an empty suffix as soon as one has four, as jpeg and webp do.
    QTest::newRow("one kind of four letters: thumbnails named as the photos")
        << QStringList{"a.jpeg", "b.JPEG"} << QString() << QStringList{"FileType=*.jpeg", "ThumbnailSuffix="};
    // A folder given by --photos wins over big/, which holds more photos. The index link climbs
    // one "../" per level, while the title takes the last part of the path alone.
    QTest::newRow("--photos two levels down")
        << QStringList{"2005/Guatemala/x.jpg", "big/1.jpg", "big/2.jpg"} << QString("2005/Guatemala")
        << QStringList{"GraphicsPathInput=2005/Guatemala/", "IndexLink=../../index.html", "PhotoPageTitle=Guatemala"};
    // GraphicsPathInput is a path on disk and stays as it is, while GraphicsPath goes into web
    // pages and is percent-encoded: blank to %20, # to %23, & to %26 and % to %25. The title keeps
    // the plain name.
    QTest::newRow("a web path of blanks and signs")
        << QStringList{"My Photos #1 & 100%/x.jpg"} << QString()
        << QStringList{"GraphicsPathInput=My Photos #1 & 100%/", "GraphicsPath=My%20Photos%20%231%20%26%20100%25/",
                       "ThumbnailPath=My%20Photos%20%231%20%26%20100%25/thumbnails/",
                       "PhotoPageTitle=My Photos #1 & 100%"};
}

// Takes a row through the full round: choose, write, read back, compare. A setting that was chosen
// well but lost or changed on its way through the file fails here too.
void SiteInitTest::choosesFromTheFolders()
{
    QFETCH(QStringList, files);
    QFETCH(QString, photos);
    QFETCH(QStringList, lines);
    makeFiles(files);

    const Result<SiteSettings> chosen = chooseSiteSettings(site(), photos);
    // QVERIFY2 may evaluate its message even when the check passes, so the fault is asked for only
    // when there is one.
    QVERIFY2(chosen.ok(), qPrintable(chosen.ok() ? QString() : faultText(chosen.fault())));
    // The choices run parallel to settingsTable, one per setting and in the same order. The sizes
    // are compared first so that the loop's index stays within both.
    QCOMPARE(chosen->choices.size(), settingsTable.size());
    for (std::size_t i = 0; i < settingsTable.size(); ++i)
        QCOMPARE(chosen->choices[i].setting, settingsTable[i].setting);

    // Nothing is there to be kept in these rows, so all four files must be reported as written:
    // the configuration, the two pages and the photo style sheet.
    const Result<std::vector<PlacedSiteFile>> placed = placeSiteFiles(site(), chosen->configuration, false);
    QVERIFY(placed.ok());
    QCOMPARE(placed->size(), std::size_t(4));
    for (const PlacedSiteFile &file : *placed)
        QVERIFY2(file.written, qPrintable(file.name));

    // The file reads back as the window reads it, to the chosen settings.
    const Result<Configuration> loaded = loadConfigurationFile(inSite("FVNDefault.ini"), startingConfiguration());
    QVERIFY(loaded.ok());
    const QStringList written = configurationLines(*loaded);
    // The whole configuration is compared, so a setting that the row does not mention must survive
    // the file as well.
    QCOMPARE(written, configurationLines(chosen->configuration));
    // contains() on a list matches whole lines, so an expected "ThumbnailSuffix=" is not met by
    // "ThumbnailSuffix=_t".
    for (const QString &line : lines)
        QVERIFY2(written.contains(line), qPrintable(line + " not in\n" + written.join('\n')));
}

void SiteInitTest::aFolderWithoutPhotosWritesNothing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<QString>("where");  // the text after "No photos "

    // %1 stays in the text as a mark for the site folder, whose path is known only once the test
    // runs.
    QTest::newRow("empty") << QStringList{} << QString() << "in " + QString("%1");
    // The search goes one level down, so a/deeper/x.jpg is not found. thumbs/ holds a picture but
    // is neither used nor named among the folders searched, and a/ comes before b/ in the message
    // whatever order they were made in.
    QTest::newRow("sub-folders without photos")
        << QStringList{"notes.txt", "b/readme.txt", "a/", "a/deeper/x.jpg", "thumbs/x.jpg"} << QString()
        << "in %1 or in its folders a/ and b/";
    // --photos limits the search to its folder: the photo in full/ does not help, and the message
    // names the folder as it was given.
    QTest::newRow("--photos without photos")
        << QStringList{"empty/", "full/x.jpg"} << QString("empty") << QString("in empty");
}

// Only the choosing step runs here. The listing taken before and after shows that it adds nothing
// to the top of the site folder, as its message promises.
void SiteInitTest::aFolderWithoutPhotosWritesNothing()
{
    QFETCH(QStringList, files);
    QFETCH(QString, photos);
    QFETCH(QString, where);
    makeFiles(files);
    const QStringList before = QDir(site()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Result<SiteSettings> chosen = chooseSiteSettings(site(), photos);
    QVERIFY(!chosen.ok());
    QCOMPARE(faultText(chosen.fault()),
             "No photos " + where.replace(QStringLiteral("%1"), QDir(site()).absolutePath())
                 + ": looked for *.jpg, *.jpeg, *.png, *.gif, *.bmp and *.webp, in any letter case. Nothing was "
                   "written.");
    QCOMPARE(QDir(site()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// The refusal covers the whole set: with the configuration in the way, the two pages are not
// written either. The same call with force set then replaces the file.
void SiteInitTest::neverReplacesAConfigurationUnasked()
{
    makeFiles({"p/x.jpg"});
    QVERIFY(writeFileBytes(inSite("FVNDefault.ini"), "mine"));
    const Result<SiteSettings> chosen = chooseSiteSettings(site(), {});
    QVERIFY(chosen.ok());

    const Result<std::vector<PlacedSiteFile>> refused = placeSiteFiles(site(), chosen->configuration, false);
    QVERIFY(!refused.ok());
    QCOMPARE(faultText(refused.fault()),
             "The configuration file " + inSite("FVNDefault.ini")
                 + " exists already. Nothing was written; give --force to replace it.");
    // Checked before the forced call, which overwrites these bytes.
    QCOMPARE(readFileBytes(inSite("FVNDefault.ini")), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(inSite("index.html")));
    QVERIFY(!QFileInfo::exists(inSite("slideshow.html")));

    const Result<std::vector<PlacedSiteFile>> replaced = placeSiteFiles(site(), chosen->configuration, true);
    QVERIFY(replaced.ok());
    QCOMPARE(readFileBytes(inSite("FVNDefault.ini")),
             textFileBytes(configurationLines(chosen->configuration), Unencodable::QuestionMark));
}

// Pages are treated otherwise than the configuration: one that is there already is kept and
// reported as not written, and the rest of the set is still placed without force.
void SiteInitTest::keepsStarterPagesThatAreThere()
{
    makeFiles({"x.jpg"});
    const QByteArray mine = "<!DOCTYPE html>\n<title>Mine</title>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n";
    QVERIFY(writeFileBytes(inSite("index.html"), mine));
    const Result<SiteSettings> chosen = chooseSiteSettings(site(), {});
    QVERIFY(chosen.ok());
    const Result<std::vector<PlacedSiteFile>> placed = placeSiteFiles(site(), chosen->configuration, false);
    QVERIFY(placed.ok());
    // The placed files come in a fixed order: configuration at 0, index page at 1, slideshow page
    // at 2.
    QCOMPARE((*placed)[1].name, QStringLiteral("index.html"));
    QVERIFY(!(*placed)[1].written);
    QVERIFY((*placed)[2].written);
    QCOMPARE(readFileBytes(inSite("index.html")), mine);
    const QByteArray slideshow = readFileBytes(inSite("slideshow.html"));
    QVERIFY(slideshow.contains("<title>My Site Slideshow</title>"));
    QVERIFY(slideshow.indexOf("<!-- folvane:slideshow -->") < slideshow.indexOf("<!-- /folvane:slideshow -->"));
}

// The configuration is built by hand so that the check in placeSiteFiles is reached directly,
// without going through chooseSiteSettings.
void SiteInitTest::refusesASettingTheFileCannotStore()
{
    Configuration configuration = startingConfiguration();
    // The Greek capital omega has no place in windows-1252. The message names the setting by its
    // label "Photo Page Title", not by its key in the file.
    configuration.PhotoPageTitle = QString::fromUtf8("Ωmega");
    const Result<std::vector<PlacedSiteFile>> refused = placeSiteFiles(site(), configuration, false);
    QVERIFY(!refused.ok());
    QCOMPARE(faultText(refused.fault()),
             QStringLiteral("The configuration was not saved: the setting \"Photo Page Title\" holds a character "
                            "that a configuration file cannot store."));
    // Neither file may exist, so the check has to come before the first write.
    QVERIFY(!QFileInfo::exists(inSite("FVNDefault.ini")));
    QVERIFY(!QFileInfo::exists(inSite("index.html")));
}

void SiteInitTest::leavesOutFoldersWhoseNamesNoLineHolds_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("chosen");  // GraphicsPathInput
    QTest::addColumn<QStringList>("leftOut");

    // The unusable folder has two photos against one in Tikal/. It loses all the same, and is
    // listed as left out under its raw name, line break and closing slash included.
    QTest::newRow("a line break in the biggest folder's name")
        << QStringList{"Lake\nAtitlan/1.jpg", "Lake\nAtitlan/2.jpg", "Tikal/1.jpg"} << "Tikal/"
        << QStringList{"Lake\nAtitlan/"};
    // A lone carriage return counts as a line break. Both unusable folders hold more photos than
    // plain/, so both are told, in order of name.
    QTest::newRow("a carriage return and a character outside windows-1252")
        << QStringList{"a\rb/1.jpg", "a\rb/2.jpg", QString::fromUtf8("Ωmega/1.jpg"), QString::fromUtf8("Ωmega/2.jpg"),
                       "plain/1.jpg"}
        << "plain/" << QStringList{"a\rb/", QString::fromUtf8("Ωmega/")};
    // The letter é is part of windows-1252, so not being ASCII is no reason to leave a folder out.
    QTest::newRow("windows-1252 holds the name")
        << QStringList{QString::fromUtf8("Café/1.jpg")} << QString::fromUtf8("Café/") << QStringList{};
    // notes\nold/ has an unusable name too, but it holds no photo that the user could miss.
    QTest::newRow("a folder without photos is not told of")
        << QStringList{"notes\nold/readme.txt", "p/1.jpg"} << "p/" << QStringList{};
}

// The biggest photo folder whose name a configuration line can hold wins; the
// bigger ones that it cannot hold are told, and the configuration is written.
void SiteInitTest::leavesOutFoldersWhoseNamesNoLineHolds()
{
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QStringList, leftOut);
    makeFiles(files);

    // A folder left out is no fault: the result is ok and carries the names in foldersLeftOut
    // beside the settings.
    const Result<SiteSettings> settings = chooseSiteSettings(site(), {});
    QVERIFY2(settings.ok(), qPrintable(settings.ok() ? QString() : faultText(settings.fault())));
    QCOMPARE(settings->configuration.GraphicsPathInput, chosen);
    QCOMPARE(settings->foldersLeftOut, leftOut);
    QVERIFY(placeSiteFiles(site(), settings->configuration, false).ok());
    QVERIFY(QFileInfo::exists(inSite("FVNDefault.ini")));
}

void SiteInitTest::namesTheFolderWhoseNameNoLineHolds_data()
{
    QTest::addColumn<QString>("siteName");  // the site folder's own name
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("photos");   // --photos, or empty
    QTest::addColumn<QString>("message");  // %1: the site folder, absolute

    // arg() fills the lowest-numbered mark in its string, which here is %2. It is called on this
    // part before the parts are joined, so the %1 of the full message stays for the test to fill.
    const QString cannotStore = QStringLiteral(
        " cannot go into the configuration file: the line %2= would hold it, and a configuration file cannot "
        "store a line break or a character outside windows-1252. Nothing was written; rename the folder, or "
        "name another with --photos.");
    // The folder's name would go into both the title and GraphicsPathInput. The message names
    // PhotoPageTitle, the first of the two to be checked.
    QTest::newRow("--photos names a folder with a line break")
        << "My_Site" << QStringList{"Lake\nAtitlan/1.jpg", "Tikal/1.jpg"} << "Lake\nAtitlan"
        << "The name of the folder \"Lake\\x0aAtitlan\"" + cannotStore.arg("PhotoPageTitle");
    // The title would be "Tikal", which a line can hold, so the fault shows up at
    // GraphicsPathInput, where the whole path goes.
    QTest::newRow("--photos names a folder within one")
        << "My_Site" << QStringList{"2005\nTrip/Tikal/1.jpg"} << "2005\nTrip/Tikal"
        << "The name of the folder \"2005\\x0aTrip/Tikal\"" + cannotStore.arg("GraphicsPathInput");
    // Photos at the top leave GraphicsPathInput empty, but the title is made from the site
    // folder's own name.
    QTest::newRow("photos at the top of a site whose name has a line break")
        << "My\nSite" << QStringList{"1.jpg"} << QString()
        << "The name of the folder \"%1\"" + cannotStore.arg("PhotoPageTitle");
    // The photo folder lies beside the site, so the link from its pages back to the index has to
    // pass through the site folder's name. That makes IndexLink the line that fails.
    QTest::newRow("--photos outside a site whose name has a line break")
        << "My\nSite" << QStringList{} << "../elsewhere"
        << "The name of the folder \"%1\"" + cannotStore.arg("IndexLink");
    // Without --photos an unusable folder does not stop the search, which here ends with no photos
    // at all. The message lists just empty/ as searched and then tells of the folder left out, so
    // the user learns why its photos did not count.
    QTest::newRow("every folder with photos left out")
        << "My_Site" << QStringList{"Lake\nAtitlan/1.jpg", "empty/"} << QString()
        << "No photos in %1 or in its folders empty/: looked for *.jpg, *.jpeg, *.png, *.gif, *.bmp and *.webp, "
           "in any letter case. Nothing was written.\nLeft out the folder \"Lake\\x0aAtitlan/\": it holds photos, "
           "but a configuration file cannot store its name (a line break, or a character outside windows-1252).";
}

// Init stops on the folder whose name no configuration line can hold, naming
// it, its line breaks shown: never on a setting made from it.
void SiteInitTest::namesTheFolderWhoseNameNoLineHolds()
{
    QFETCH(QString, siteName);
    QFETCH(QStringList, files);
    QFETCH(QString, photos);
    QFETCH(QString, message);
    const QString siteFolder = m_dir->filePath(siteName);
    // mkpath succeeds on a folder that exists, which the "My_Site" rows need because init() has
    // made it already.
    QVERIFY(QDir(m_dir->path()).mkpath(siteName));
    // Made for every row, though just the row with "../elsewhere" uses it. It must lie beside the
    // site folder, not in it.
    QVERIFY(QDir(m_dir->path()).mkpath("elsewhere"));
    QVERIFY(writeFileBytes(m_dir->filePath("elsewhere/1.jpg"), gifHeader(4, 3)));
    // Done here and not by makeFiles(), which writes to the fixed My_Site folder and not to the
    // one named by the row.
    for (const QString &file : files) {
        QVERIFY(QDir(siteFolder).mkpath(QFileInfo(file).path()));
        if (!file.endsWith(QLatin1Char('/')))
            QVERIFY(writeFileBytes(siteFolder + '/' + file, gifHeader(4, 3)));
    }

    const Result<SiteSettings> chosen = chooseSiteSettings(siteFolder, photos);
    QVERIFY(!chosen.ok());
    // The message shows a line break as the four characters \x0a, so the expected path is changed
    // in the same way. A path without one stays as it is.
    const QString shownSite = QDir(siteFolder).absolutePath().replace('\n', QLatin1String("\\x0a"));
    QCOMPARE(faultText(chosen.fault()), QString(message).replace(QLatin1String("%1"), shownSite));
}

void SiteInitTest::writesTheModernSetWhereNoFileIs_data()
{
    QTest::addColumn<StarterTemplates>("templates");
    QTest::addColumn<QStringList>("there");    // files of the user's before init
    QTest::addColumn<QStringList>("written");  // the names after the configuration, each "+" written or "-" kept

    // Without the modern templates the fourth file is the style sheet, and it goes into the photo
    // folder p/, not to the top of the site.
    QTest::newRow("without the modern set") << StarterTemplates::None << QStringList{}
                                            << QStringList{"+index.html", "+slideshow.html", "+p/wex.photos.css"};
    QTest::newRow("a style sheet of the user's") << StarterTemplates::None << QStringList{"p/wex.photos.css"}
                                                 << QStringList{"+index.html", "+slideshow.html", "-p/wex.photos.css"};
    // The modern set takes the place of the style sheet: two templates are placed, and
    // p/wex.photos.css is not among the files.
    QTest::newRow("a new site") << StarterTemplates::Modern << QStringList{}
                                << QStringList{"+index.html", "+slideshow.html", "+FVNPage.html", "+FVNIndex.html"};
    QTest::newRow("a page template of the user's")
        << StarterTemplates::Modern << QStringList{"FVNPage.html"}
        << QStringList{"+index.html", "+slideshow.html", "-FVNPage.html", "+FVNIndex.html"};
    // The files are told in init's own order, not in the order in which the user's files are
    // listed or were made.
    QTest::newRow("both templates and an index page of the user's")
        << StarterTemplates::Modern << QStringList{"FVNIndex.html", "FVNPage.html", "index.html"}
        << QStringList{"-index.html", "+slideshow.html", "-FVNPage.html", "-FVNIndex.html"};
    // A template that was not asked for is left out of the report, even when a file of that name
    // is there.
    QTest::newRow("the user's templates without the modern set")
        << StarterTemplates::None << QStringList{"FVNIndex.html"}
        << QStringList{"+index.html", "+slideshow.html", "+p/wex.photos.css"};
}

void SiteInitTest::writesTheModernSetWhereNoFileIs()
{
    QFETCH(StarterTemplates, templates);
    QFETCH(QStringList, there);
    QFETCH(QStringList, written);
    makeFiles({"p/x.jpg"});
    // The same bytes go into every file of the user's, so one comparison serves to show that any
    // of them was kept unchanged.
    const QByteArray mine = "{{! mine }}\n<p>{{altText}}</p>\n";
    for (const QString &name : there)
        QVERIFY(writeFileBytes(inSite(name), mine));

    const Result<SiteSettings> chosen = chooseSiteSettings(site(), {});
    QVERIFY(chosen.ok());
    const Result<std::vector<PlacedSiteFile>> placed = placeSiteFiles(site(), chosen->configuration, false, templates);
    QVERIFY(placed.ok());
    QStringList told;
    // Starts at 1 because entry 0 is the configuration, which the table leaves out.
    for (std::size_t i = 1; i < placed->size(); ++i)
        told.append(((*placed)[i].written ? "+" : "-") + (*placed)[i].name);
    QCOMPARE(told, written);

    // The modern set, or the style sheet that the built-in photo pages import from the photo folder.
    const std::pair<QString, QByteArray> ownFiles[] = {{"FVNPage.html", modernPageTemplate()},
                                                       {"FVNIndex.html", modernIndexTemplate()},
                                                       {"p/wex.photos.css", starterPhotoStyleSheet()}};
    for (const auto &[name, bytes] : ownFiles) {
        const bool ours = written.contains("+" + name);
        // A file must be there if init wrote it or the user had it, and otherwise must be missing.
        // This also catches a template written without being asked for, such as FVNPage.html in
        // the first row.
        QCOMPARE(QFileInfo::exists(inSite(name)), ours || there.contains(name));
        if (ours)
            QCOMPARE(readFileBytes(inSite(name)), bytes);
        else if (there.contains(name))
            QCOMPARE(readFileBytes(inSite(name)), mine);
    }
}

// Refusal over an existing configuration must also come before the templates are written.
// QDir::Files leaves the folder p/ out of the listing, so the old configuration is the one name
// expected at the top.
void SiteInitTest::aRefusedConfigurationWritesNoTemplate()
{
    makeFiles({"p/x.jpg"});
    QVERIFY(writeFileBytes(inSite("FVNDefault.ini"), "mine"));
    const Result<SiteSettings> chosen = chooseSiteSettings(site(), {});
    QVERIFY(chosen.ok());
    const Result<std::vector<PlacedSiteFile>> refused = placeSiteFiles(site(), chosen->configuration, false,
                                                                       StarterTemplates::Modern);
    QVERIFY(!refused.ok());
    QCOMPARE(QDir(site()).entryList(QDir::Files), QStringList{"FVNDefault.ini"});
    QCOMPARE(readFileBytes(inSite("FVNDefault.ini")), QByteArray("mine"));
}

// Supplies a main() with a QCoreApplication, so the tests need no display. The .moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(SiteInitTest)
#include "runs_siteinit_test.moc"
