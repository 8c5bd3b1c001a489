// The command line as a process, as a shell or a Makefile runs it: with no
// display at all.
#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"
#include "text/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

}  // namespace

// Each test runs the program as a child process in a folder that init builds anew, then checks its
// exit status, its two outputs and the files left behind. The statuses expected here are 0 for a
// finished run, 1 for a run that failed or was refused, 2 for a wrong command line, and 128 plus
// the signal's number for a stopped one.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listGoesToStandardOutputOrANewFile();
    void pagesAndSlideshowWriteWhatTheWindowWrites();
    void setOverridesTheConfigurationFile();
    void intoKeepsEveryOtherByteOfThePage_data();
    void intoKeepsEveryOtherByteOfThePage();
    void intoRefusesAPageWithoutItsMarkers_data();
    void intoRefusesAPageWithoutItsMarkers();
    void listFilesReadInAnyCommonForm();
    void exitStatuses_data();
    void exitStatuses();
    void thumbnailsMakesOnlyWhatIsMissing();
    void pagesMakeThumbnailsOnlyWhenAsked();
    void pagesMakeThumbnailsWritesPagesWhenTheFolderLacksItsSlash();
    void pagesMakeThumbnailsNamesAMissingPhoto();
    void pagesNameTheWayToMissingThumbnails();
    void outputsThatCannotBeWrittenStopBeforeTheRun_data();
    void outputsThatCannotBeWrittenStopBeforeTheRun();
    void strictKeepsUnmeasuredSizesOutOfTheOutput();
    void aFileSizeLimitFailsThePageWithoutHalfAPage();
    void outputGoesIntoDevicesAndPipes();
    void outputIntoAFolderOrSocketIsRefused_data();
    void outputIntoAFolderOrSocketIsRefused();
    void listsAndPagesAreReadOnlyFromWhatIsNamedOnPurpose_data();
    void listsAndPagesAreReadOnlyFromWhatIsNamedOnPurpose();
    void outputThatCannotBeWrittenWholeFailsWithNothingLeft_data();
    void outputThatCannotBeWrittenWholeFailsWithNothingLeft();
    void thumbnailsIntoAFullStandardOutputFail();
    void intoKeepsThePagesMode();
    void linksThatGoRoundAreNamed_data();
    void linksThatGoRoundAreNamed();
    void stopSignalsEndTheRunBetweenPages_data();
    void stopSignalsEndTheRunBetweenPages();
    void namesOutsideTheirFolderWriteNothing_data();
    void namesOutsideTheirFolderWriteNothing();
    void thumbnailsNameAPipeUnderAPhotosName();
    void stopSignalsEndAWaitForTheList_data();
    void stopSignalsEndAWaitForTheList();

private:
    // For tests that must act while the program runs, such as sending it a signal. The caller owns
    // the process and has to wait for its end, which folvane does by itself.
    void startFolvane(QProcess &process, const QStringList &arguments);
    Finished folvane(const QStringList &arguments);
    // A bash script run in the test's folder, the program as "$FOLVANE".
    Finished shell(const QString &script);
    void writeConfiguration(const Configuration &configuration);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Held by pointer so that init can replace it. Destroying the old folder object deletes its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    Configuration m_settings;
};

// The site has one wide and one tall photo, each with a thumbnail of the same orientation, so a
// width and height written the wrong way round would show. Tests that need a thumbnail made first
// replace the photo with one from decodableJpeg.
void CommandLineTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath("photos/thumbs"));
    QVERIFY(writeFileBytes(path("photos/IMG_0001_Lake.jpg"), cameraLikeJpeg(640, 480)));
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), cameraLikeJpeg(480, 640)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0001_Lake_t.jpg"), cameraLikeJpeg(150, 100)));
    QVERIFY(writeFileBytes(path("photos/thumbs/IMG_0002_Boats_t.jpg"), cameraLikeJpeg(100, 150)));
    m_settings = startingConfiguration();
    m_settings.GraphicsPathInput = "photos/";
    m_settings.ThumbnailsPathInput = "photos/thumbs/";
    m_settings.ThumbnailSuffix = "_t";
    // "IMG_0001_" is nine characters long, so the alt text left from IMG_0001_Lake is "Lake", as
    // the list tests expect.
    m_settings.PrefixLength = "9";
    m_settings.CaptionLines = "1";
    // This gives the two spaces in front of each line of index code and slideshow options. Tests
    // that set it to 0 expect those lines to start at once.
    m_settings.IndentValue = "2";
    writeConfiguration(m_settings);
}

// Writes the settings under the name that the program reads when no --config is given, in the form
// the program's own writer produces.
void CommandLineTest::writeConfiguration(const Configuration &configuration)
{
    const QByteArray bytes = textFileBytes(configurationLines(configuration), Unencodable::QuestionMark);
    QVERIFY(writeFileBytes(path("FVNDefault.ini"), bytes));
}

// QVERIFY returns without a value, so it can stand only in a function that returns nothing. A
// failed start marks the test as failed but lets the caller go on.
void CommandLineTest::startFolvane(QProcess &process, const QStringList &arguments)
{
    QVERIFY(startFolvaneIn(process, m_dir->path(), arguments));
}

Finished CommandLineTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

// Bash is needed, not just any shell, because some scripts use >(...) and <(...). Scripts that
// start the program with exec replace the shell by it, so limits set before still hold and the
// status is the program's own.
Finished CommandLineTest::shell(const QString &script)
{
    QProcess process;
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert("FOLVANE", FOLVANE_PROGRAM);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir->path());
    process.start("bash", {"-c", script});
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return {};
    // A process ended by a signal gives -1, which no test expects, so a crash cannot pass for an
    // ordinary failure.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

void CommandLineTest::listGoesToStandardOutputOrANewFile()
{
    // A blank line separates the entries, but none stands before END. The names come in order, and
    // each alt text is the file name without its nine-character prefix and its extension.
    const QByteArray expected =
        "image=\"IMG_0001_Lake.jpg\"\nthumb=\"IMG_0001_Lake_t.jpg\"\nalt=\"Lake\"\n<br>\n\n"
        "image=\"IMG_0002_Boats.jpg\"\nthumb=\"IMG_0002_Boats_t.jpg\"\nalt=\"Boats\"\n<br>\nEND\n";
    const Finished shown = folvane({"list"});
    QCOMPARE(shown.status, 0);
    QCOMPARE(shown.out, expected);
    QCOMPARE(shown.err, QByteArray());

    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QCOMPARE(readFileBytes(path("photos.txt")), expected);

    // A list that may hold hand-written captions is never replaced unasked.
    QVERIFY(writeFileBytes(path("photos.txt"), "my captions"));
    // The refusal has to leave the typed bytes as they were. With --force the same command
    // replaces them with a newly made list.
    const Finished refused = folvane({"list", "-o", "photos.txt"});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith("folvane: The list file photos.txt exists already"), refused.err);
    QCOMPARE(readFileBytes(path("photos.txt")), QByteArray("my captions"));
    QCOMPARE(folvane({"list", "-o", "photos.txt", "--force"}).status, 0);
    QCOMPARE(readFileBytes(path("photos.txt")), expected);
}

void CommandLineTest::pagesAndSlideshowWriteWhatTheWindowWrites()
{
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const Finished pages = folvane({"pages", "photos.txt"});
    QCOMPARE(pages.status, 0);
    QCOMPARE(pages.err, QByteArray());
    QVERIFY(pages.out.startsWith("  <div class=\"float\">\n"));
    // The sizes are those of the thumbnail file that init wrote, 150 wide and 100 high, so they
    // show that it was measured.
    QVERIFY2(pages.out.contains("height=100 width=150"), pages.out);
    QVERIFY(pages.out.endsWith("\nEnd\n Number Images =  2\n"));
    QVERIFY(readFileBytes(path("photos/IMG_0001_Lake.html")).contains("width=640"));
    // Photo pages use CR LF line ends, while the index code on standard output uses LF alone.
    QVERIFY(readFileBytes(path("photos/IMG_0002_Boats.html")).contains("\r\n"));

    QCOMPARE(folvane({"slideshow", "photos.txt", "-o", "options.txt"}).status, 0);
    // The links take the GraphicsPath of the starting configuration, which init leaves alone. The
    // folder in which the photos are read, photos/, is a separate setting.
    QCOMPARE(readFileBytes(path("options.txt")),
             QByteArray("  <option value=\"graphics/Guatemala_2005/IMG_0001_Lake.jpg\">Lake</option>\n"
                        "  <option value=\"graphics/Guatemala_2005/IMG_0002_Boats.jpg\">Boats</option>\n"
                        "End\n Number Images =  2\n"));
}

void CommandLineTest::setOverridesTheConfigurationFile()
{
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // Both spellings are tried, the value as an argument of its own and joined with "=". One run
    // takes several settings, and a value may hold a space.
    const Finished run = folvane({"slideshow", "photos.txt", "--set", "GraphicsPath=web/", "--set=IndentValue=0",
                                  "--set", "PhotoPageTitle=Lake Atitlan"});
    QCOMPARE(run.status, 0);
    // With IndentValue=0 the two leading spaces are gone, and web/ stands in place of the
    // configured path, so both settings beat the file.
    QVERIFY2(run.out.startsWith("<option value=\"web/IMG_0001_Lake.jpg\">"), run.out);

    QCOMPARE(folvane({"pages", "photos.txt", "--set", "PhotoPageTitle=Lake Atitlan", "-o", "index.txt"}).status, 0);
    QVERIFY(readFileBytes(path("photos/IMG_0001_Lake.html")).contains("<title>Lake Atitlan</title>"));
}

// "before" ends with the opening marker line and "after" begins with the closing one. The test
// puts an old line between them and expects everything outside to come back byte for byte.
void CommandLineTest::intoKeepsEveryOtherByteOfThePage_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("lineEnd");
    // The single bytes E9 and A9 are not valid UTF-8, so a page that was decoded as UTF-8 and
    // written again would not come back the same.
    QTest::newRow("windows-1252, CR LF") << QByteArray("<title>Caf\xE9</title>\r\n<!-- folvane:slideshow -->\r\n")
                                         << QByteArray("<!-- /folvane:slideshow -->\r\n<p>\xA9 2026</p>\r\n")
                                         << QByteArray("\r\n");
    // This page has a byte order mark, indented markers and no line end after its last line. All
    // three have to survive.
    QTest::newRow("UTF-8, LF") << QByteArray("\xEF\xBB\xBF<title>Caf\xC3\xA9</title>\n  <!-- folvane:slideshow -->\n")
                               << QByteArray("  <!-- /folvane:slideshow -->\n<p>\xC2\xA9</p>") << QByteArray("\n");
}

void CommandLineTest::intoKeepsEveryOtherByteOfThePage()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, lineEnd);
    // The alt text holds U+00E9 and U+03A9. The second has no place in windows-1252, so it could
    // not be put into the first page as a plain character.
    QVERIFY(writeFileBytes(path("photos.txt"),
                           "image=\"IMG_0001_Lake.jpg\"\nthumb=\"t.jpg\"\nalt=\"Caf\xC3\xA9 \xCE\xA9\"\n"
                           "<br>\nEND\n"));
    QVERIFY(writeFileBytes(path("slideshow.html"), before + "old line" + lineEnd + after));
    const Finished run = folvane({"slideshow", "photos.txt", "--into", "slideshow.html"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    // The characters arrive as &#233; and &#937;, the decimal forms of E9 and 3A9, which read the
    // same in either encoding. The old line is gone, the new one ends as the page's lines do, and
    // the closing lines that standard output gets are left out.
    QCOMPARE(readFileBytes(path("slideshow.html")),
             before + "  <option value=\"graphics/Guatemala_2005/IMG_0001_Lake.jpg\">Caf&#233; &#937;</option>"
                 + lineEnd + after);
}

// The second row holds a proper pair of markers, but for the other command, and the third holds
// the right pair with the end before the start. The pages command has to refuse both as it refuses
// a page with none.
void CommandLineTest::intoRefusesAPageWithoutItsMarkers_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("no markers") << QByteArray("<html></html>\n");
    QTest::newRow("only the slideshow's") << QByteArray("<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n");
    QTest::newRow("out of order") << QByteArray("<!-- /folvane:index -->\n<!-- folvane:index -->\n");
}

void CommandLineTest::intoRefusesAPageWithoutItsMarkers()
{
    QFETCH(QByteArray, page);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QVERIFY(writeFileBytes(path("index.html"), page));
    const Finished run = folvane({"pages", "photos.txt", "--into", "index.html"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith("folvane: The page index.html does not hold the line <!-- folvane:index -->"), run.err);
    QCOMPARE(readFileBytes(path("index.html")), page);
    // Refused before the run: no page was written either.
    QVERIFY(!QFile::exists(path("photos/IMG_0001_Lake.html")));
}

void CommandLineTest::listFilesReadInAnyCommonForm()
{
    // A list saved by an editor in windows-1252 with CR LF.
    QVERIFY(writeFileBytes(path("photos.txt"),
                           "image=\"IMG_0001_Lake.jpg\"\r\nthumb=\"t.jpg\"\r\nalt=\"Caf\xE9\"\r\n"
                           "<br>\r\nEND"));
    // The byte E9 in the list is read as windows-1252 and comes out as the UTF-8 bytes C3 A9. The
    // list also lacks a line end after END, which must not matter.
    const Finished run = folvane({"slideshow", "photos.txt", "--set", "IndentValue=0"});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith("<option value=\"graphics/Guatemala_2005/IMG_0001_Lake.jpg\">Caf\xC3\xA9</option>\n"),
             run.out);
}

// Status 2 stands for a command line that cannot be understood, 1 for a run that fails on its
// files or values. An unknown setting name thus gives 2, while a known setting with a value out of
// range gives 1.
void CommandLineTest::exitStatuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray();
    QTest::newRow("unknown command") << QStringList{"publish"} << 2 << QByteArray("folvane: Unknown command");
    QTest::newRow("unknown option") << QStringList{"list", "--fast"} << 2 << QByteArray("folvane: Unknown option");
    QTest::newRow("no list") << QStringList{"pages"} << 2 << QByteArray("folvane: The command \"pages\" needs");
    QTest::newRow("unknown setting") << QStringList{"list", "--set", "Colour=red"} << 2
                                     << QByteArray("folvane: There is no setting \"Colour\".");
    QTest::newRow("missing list file") << QStringList{"pages", "gone.txt"} << 1
                                       << QByteArray("folvane: Cannot read file gone.txt:");
    QTest::newRow("missing configuration")
        << QStringList{"list", "--config", "gone.ini"} << 1 << QByteArray("folvane: Cannot read file gone.ini:");
    // The file is there and can be read, but it is a photo list. The message has to say so instead
    // of reporting a file that cannot be read.
    QTest::newRow("not a configuration") << QStringList{"list", "--config", "missing.txt"} << 1
                                         << QByteArray("folvane: missing.txt is not a Folvane configuration file");
    QTest::newRow("number out of range")
        << QStringList{"list", "--set", "PrefixLength=99999"} << 1
        << QByteArray("folvane: The setting PrefixLength (\"Digital Camera Prefix Length\") holds");
    QTest::newRow("unmeasured images warn") << QStringList{"pages", "missing.txt"} << 0
                                            << QByteArray("folvane: 1 photo and 1 thumbnail could not be measured");
    // The same run as in the row above: --strict turns the warning into a failure.
    QTest::newRow("unmeasured images under --strict") << QStringList{"pages", "missing.txt", "--strict"} << 1
                                                      << QByteArray("folvane: 1 photo and 1 thumbnail could not");
}

void CommandLineTest::exitStatuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    // Neither the photo nor the thumbnail of this one entry exists, which makes the "1 photo and 1
    // thumbnail" of the messages. The row about the configuration uses the same file as a wrong
    // kind of input.
    QVERIFY(writeFileBytes(path("missing.txt"), "image=\"gone.jpg\"\nthumb=\"gone.jpg\"\nalt=\"\"\n<br>\nEND\n"));
    const Finished run = folvane(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.startsWith(error), run.err);
    // Wrong usage also points to the help. Other failures are not held to that ending.
    if (status == 2)
        QVERIFY2(run.err.endsWith("Try 'folvane --help' for more information.\n"), run.err);
}

void CommandLineTest::thumbnailsMakesOnlyWhatIsMissing()
{
    // These replace the photos from init because a thumbnail can be made only from an image that
    // decodes in full.
    QVERIFY(writeFileBytes(path("photos/IMG_0001_Lake.jpg"), decodableJpeg(400, 300)));
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), decodableJpeg(300, 400)));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    // These bytes stand for a thumbnail the user made. It is 150 by 100, so it does not fit the
    // size 80 asked for below and would change if the run made it again.
    const QByteArray userMade = readFileBytes(path("photos/thumbs/IMG_0001_Lake_t.jpg"));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);

    const Finished made = folvane({"thumbnails", "photos.txt", "--size", "80", "--jobs", "2"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out, QByteArray("photos/thumbs/IMG_0002_Boats_t.jpg\n1 made, 1 kept, 0 failed\n"));
    // The size bounds the longer side: 300 by 400 scaled to a height of 80 gives a width of 60.
    QCOMPARE(QImage(path("photos/thumbs/IMG_0002_Boats_t.jpg")).size(), QSize(60, 80));
    QCOMPARE(readFileBytes(path("photos/thumbs/IMG_0001_Lake_t.jpg")), userMade);
    // Nothing else is written: no page, no list.
    QVERIFY(!QFile::exists(path("photos/IMG_0001_Lake.html")));

    // A photo that cannot be read fails the command, named on standard error.
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), "not a photo"));
    const Finished failed = folvane({"thumbnails", "photos.txt"});
    QCOMPARE(failed.status, 1);
    // The thumbnail that is there still counts as kept, so one bad photo does not stop the others
    // from being dealt with.
    QCOMPARE(failed.out, QByteArray("0 made, 1 kept, 1 failed\n"));
    QVERIFY2(failed.err.startsWith("folvane: ") && failed.err.contains("IMG_0002_Boats.jpg"), failed.err);
    QVERIFY(!QFile::exists(path("photos/thumbs/IMG_0002_Boats_t.jpg")));

    // A photo that is missing with its thumbnail is named, not counted as kept.
    QVERIFY(QFile::remove(path("photos/IMG_0002_Boats.jpg")));
    // The photo and its thumbnail are both gone now, while the list still names them. The counts
    // are the same as for the unreadable photo, but the message gives the system's reason.
    const Finished gone = folvane({"thumbnails", "photos.txt"});
    QCOMPARE(gone.status, 1);
    QCOMPARE(gone.out, QByteArray("0 made, 1 kept, 1 failed\n"));
    QVERIFY2(gone.err.startsWith("folvane: Cannot read photo photos/IMG_0002_Boats.jpg: No such file"), gone.err);

    // A thumbnail folder without its "/" would scatter thumbnails beside it.
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), decodableJpeg(300, 400)));
    // Joined without the slash, the name would become photos/thumbsIMG_0002_Boats_t.jpg, a file
    // beside the folder.
    const Finished noSlash = folvane({"thumbnails", "photos.txt", "--set", "ThumbnailsPathInput=photos/thumbs"});
    QCOMPARE(noSlash.status, 1);
    QVERIFY2(noSlash.err.startsWith("folvane: The thumbnail directory \"photos/thumbs\" does not end in \"/\""),
             noSlash.err);
    // Only files are listed, so the folder photos/thumbs itself does not match the pattern.
    QCOMPARE(QDir(path("photos")).entryList({"thumbs*"}, QDir::Files), QStringList());
}

void CommandLineTest::pagesMakeThumbnailsOnlyWhenAsked()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), decodableJpeg(300, 400)));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);

    const Finished without = folvane({"pages", "photos.txt"});
    QCOMPARE(without.status, 0);
    QVERIFY(!QFile::exists(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    // A thumbnail that cannot be measured is written with zero sizes, and the command still ends
    // with 0.
    QVERIFY(without.out.contains("IMG_0002_Boats_t.jpg\" height=0 width=0"));

    const Finished with = folvane({"pages", "photos.txt", "--make-thumbnails=120"});
    QCOMPARE(with.status, 0);
    // The photo is 300 by 400, so a longer side of 120 gives a width of 90. The new size in the
    // index code shows that thumbnails are made before the run measures them.
    QVERIFY2(with.out.contains("IMG_0002_Boats_t.jpg\" height=120 width=90"), with.out);
    // The summary goes to standard error because standard output carries the index code, which may
    // be piped into a file.
    QCOMPARE(with.err, QByteArray("folvane: Thumbnails: 1 made, 1 kept, 0 failed\n"));
}

// The thumbnails step says so and makes none; the pages are written as
// without it, and the command fails at the end since it was told to make them.
void CommandLineTest::pagesMakeThumbnailsWritesPagesWhenTheFolderLacksItsSlash()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), decodableJpeg(300, 400)));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // Given on the command line, this beats the configured photos/thumbs/ for a single run, so
    // both runs below can share it.
    const QStringList noSlash{"--set", "ThumbnailsPathInput=photos/thumbs"};

    const Finished with = folvane(QStringList{"pages", "photos.txt", "--make-thumbnails"} + noSlash);
    QCOMPARE(with.status, 1);
    QVERIFY2(with.err.startsWith("folvane: The thumbnail directory \"photos/thumbs\" does not end in \"/\": the "
                                 "thumbnails would not go into it. No thumbnail was made.\n"),
             with.err);
    QVERIFY(with.out.contains("IMG_0002_Boats_t.jpg\" height=0 width=0"));
    QVERIFY(with.out.endsWith("\nEnd\n Number Images =  2\n"));
    QVERIFY(QFile::exists(path("photos/IMG_0001_Lake.html")));
    QVERIFY(QFile::exists(path("photos/IMG_0002_Boats.html")));
    // The "?" asks for at least one more character, so the folder thumbs itself does not match,
    // while a file such as thumbsIMG_0002_Boats_t.jpg would.
    QCOMPARE(QDir(path("photos")).entryList({"thumbs?*"}), QStringList());
    QVERIFY(!QFile::exists(path("photos/thumbs/IMG_0002_Boats_t.jpg")));

    // Not told to make thumbnails, the command neither looks at the folder nor fails.
    const Finished without = folvane(QStringList{"pages", "photos.txt"} + noSlash);
    QCOMPARE(without.status, 0);
    QVERIFY2(!without.err.contains("does not end in"), without.err);
    // The failed thumbnails step may change the status and the messages, but not a byte of the
    // index code.
    QCOMPARE(without.out, with.out);
}

// A listed photo that is missing, its thumbnail too, is a failure of the
// thumbnails step, told with the others; the pages are written all the same.
void CommandLineTest::pagesMakeThumbnailsNamesAMissingPhoto()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), decodableJpeg(300, 400)));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    // The first entry can get its thumbnail and the second cannot, so the run has both a success
    // and a failure to report.
    QVERIFY(writeFileBytes(path("two.txt"),
                           "image=\"IMG_0002_Boats.jpg\"\nthumb=\"IMG_0002_Boats_t.jpg\"\nalt=\"Boats\"\n<br>\n\n"
                           "image=\"gone.jpg\"\nthumb=\"gone_t.jpg\"\nalt=\"Gone\"\n<br>\nEND\n"));
    const Finished run = folvane({"pages", "two.txt", "--make-thumbnails"});
    // A single photo that fails leaves the status at 0 here. The thumbnails command ends with 1
    // for the same failure, since making thumbnails is its whole task.
    QCOMPARE(run.status, 0);
    // The order is fixed: first the failures with their reasons, then the counts, and last the
    // warning from measuring, which meets the same missing files again.
    QVERIFY2(run.err.startsWith("folvane: 1 thumbnail could not be made:\n"
                                "Cannot read photo photos/gone.jpg: No such file or directory\n"
                                "folvane: Thumbnails: 1 made, 0 kept, 1 failed\n"
                                "folvane: 1 photo and 1 thumbnail could not be measured"),
             run.err);
    QVERIFY(QFile::exists(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    QVERIFY(QFile::exists(path("photos/gone.html")));
}

void CommandLineTest::pagesNameTheWayToMissingThumbnails()
{
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const Finished pages = folvane({"pages", "photos.txt"});
    QCOMPARE(pages.status, 0);
    // The warning is checked at its start and its end only, so the text between them may change.
    // The ending has to name both commands that make the missing thumbnail.
    QVERIFY2(pages.err.startsWith("folvane: 1 thumbnail could not be measured"), pages.err);
    QVERIFY2(pages.err.endsWith("\n1 thumbnail is missing: \"folvane thumbnails LIST\" makes it, or \"folvane pages "
                                "LIST --make-thumbnails\".\n"),
             pages.err);
}

void CommandLineTest::outputsThatCannotBeWrittenStopBeforeTheRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");
    // FVNDefault.ini is a regular file, so nothing can be created below it. The failure has to
    // show before the pages are written, not when the output is due.
    QTest::newRow("-o in a folder that is a file") << QStringList{"-o", "FVNDefault.ini/out.txt"}
                                                   << QByteArray("folvane: Cannot write file FVNDefault.ini/out.txt:");
    QTest::newRow("-o is the list") << QStringList{"-o", "photos.txt"}
                                    << QByteArray("folvane: photos.txt is the list file the command reads");
    // The "./" spells the same file in another way, so a comparison of the names as typed would
    // miss it and the list would be overwritten.
    QTest::newRow("--into is the list") << QStringList{"--into", "./photos.txt"}
                                        << QByteArray("folvane: ./photos.txt is the list file the command reads");
}

void CommandLineTest::outputsThatCannotBeWrittenStopBeforeTheRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const QByteArray list = readFileBytes(path("photos.txt"));
    const Finished run = folvane(QStringList{"pages", "photos.txt"} + arguments);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(error), run.err);
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    // The earlier list command writes no pages, so a page found here could only come from the
    // refused run.
    QVERIFY(!QFile::exists(path("photos/IMG_0001_Lake.html")));
}

void CommandLineTest::strictKeepsUnmeasuredSizesOutOfTheOutput()
{
    QVERIFY(writeFileBytes(path("missing.txt"), "image=\"gone.jpg\"\nthumb=\"gone.jpg\"\nalt=\"\"\n<br>\nEND\n"));
    QVERIFY(writeFileBytes(path("index.html"), "<!-- folvane:index -->\n<!-- /folvane:index -->\n"));
    // The page has its markers and could be filled, so the failure comes from --strict alone. The
    // markers stay empty instead of receiving zero sizes.
    QCOMPARE(folvane({"pages", "missing.txt", "--strict", "--into", "index.html"}).status, 1);
    QCOMPARE(readFileBytes(path("index.html")), QByteArray("<!-- folvane:index -->\n<!-- /folvane:index -->\n"));
    QCOMPARE(folvane({"pages", "missing.txt", "--strict", "-o", "out.txt"}).status, 1);
    QVERIFY(!QFile::exists(path("out.txt")));
    // Without --strict the same run is done, with a warning.
    QCOMPARE(folvane({"pages", "missing.txt", "-o", "out.txt"}).status, 0);
    QVERIFY(readFileBytes(path("out.txt")).contains("height=0 width=0"));
}

void CommandLineTest::aFileSizeLimitFailsThePageWithoutHalfAPage()
{
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    // In bash the unit of ulimit -f is 1024 bytes, so a file may grow to 2048 bytes, less than one
    // photo page needs.
    process.start("bash", {"-c", QStringLiteral("ulimit -f 2; exec '%1' pages photos.txt").arg(FOLVANE_PROGRAM)});
    QVERIFY(process.waitForFinished(60000));
    // By default the system kills a process that passes the limit with SIGXFSZ. A normal exit
    // shows that the program took it as an ordinary write error and could report it.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.startsWith("folvane: Cannot write file photos/IMG_0001_Lake.html:"), err);
    // Hidden files are looked at too, so a leftover page under a name with a leading dot would
    // count.
    QCOMPARE(QDir(path("photos")).entryList({"*.html"}, QDir::Files | QDir::Hidden), QStringList());
}

namespace {

// Gives the type and permission bits, following links, or 0 when the file cannot be looked at. As
// 0 carries no file type, the S_ISCHR and S_ISFIFO checks fail for a missing file as well.
mode_t modeOf(const QString &path)
{
    struct stat status {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

// A device, a FIFO and a descriptor that -o names are written into, streaming;
// none of them is replaced by a file.
void CommandLineTest::outputGoesIntoDevicesAndPipes()
{
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const QByteArray list = readFileBytes(path("photos.txt"));
    // This output is the measure for the run that writes to /dev/stdout, which has to give the
    // same bytes.
    const Finished shown = folvane({"pages", "photos.txt"});
    QCOMPARE(shown.status, 0);

    // Into a pipe, as standard output and as the shell's >(...).
    const Finished intoStdout = folvane({"pages", "photos.txt", "-o", "/dev/stdout"});
    QCOMPARE(intoStdout.status, 0);
    QCOMPARE(intoStdout.err, QByteArray());
    QCOMPARE(intoStdout.out, shown.out);
    // The shell does not wait for the cat behind >(...) by itself. The script saves the program's
    // status first, because wait sets $? anew, and then waits so that options.txt is complete when
    // the test reads it.
    const Finished substituted = shell(
        R"("$FOLVANE" slideshow photos.txt -o >(cat > options.txt); status=$?; wait $!; exit $status)");
    QCOMPARE(substituted.status, 0);
    QCOMPARE(substituted.err, QByteArray());
    QVERIFY2(readFileBytes(path("options.txt")).endsWith("End\n Number Images =  2\n"),
             readFileBytes(path("options.txt")));

    // A character device: as root first one made here, then /dev/null itself.
    QStringList devices{"/dev/null"};
    // Only root may create device nodes. The one made here comes first in the list, so a program
    // that replaced devices would fail on it and the test would end before touching the real
    // /dev/null.
    if (::geteuid() == 0) {
        QCOMPARE(::mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        devices.prepend(path("null"));
    }
    for (const QString &device : devices) {
        const Finished run = folvane({"pages", "photos.txt", "-o", device});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        // A regular file in the device's place would also have taken the output without an error,
        // so the type is checked after the run.
        QVERIFY2(S_ISCHR(modeOf(device)), qPrintable(device));
    }

    // A FIFO with its reader, with --force or without: a pipe holds no captions.
    const QString fifo = path("list.fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QStringList &force : {QStringList{"--force"}, QStringList{}}) {
        // Opened without blocking, the reading end does not wait for a writer, and the program
        // then finds a reader and does not wait either. It stays open after the program ends, so
        // the bytes remain in the pipe until they are read.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const Finished listed = folvane(QStringList{"list", "-o", "list.fifo"} + force);
        // The buffer is 100 bytes longer than the list, so extra bytes after it would show in the
        // comparison.
        QByteArray got(list.size() + 100, '\0');
        const ssize_t length = ::read(reader, got.data(), std::size_t(got.size()));
        ::close(reader);
        QCOMPARE(listed.status, 0);
        // A failed read gives -1, which is raised to 0 here, so the comparison fails on an empty
        // array instead of asking for a negative length.
        QCOMPARE(got.first(qMax<ssize_t>(length, 0)), list);
        QVERIFY(S_ISFIFO(modeOf(fifo)));
    }
    // Names with ".part" would be temporary files of an output that was meant to replace its
    // target.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".part"), QStringList());
}

void CommandLineTest::outputIntoAFolderOrSocketIsRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder") << "photos";
    QTest::newRow("socket") << "socket";
}

void CommandLineTest::outputIntoAFolderOrSocketIsRefused()
{
    QFETCH(QString, target);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // The socket is made for both rows, and only one of them names it as the target.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket"));
    // The address holds the path in a fixed array. Being strictly shorter leaves room for the
    // closing zero byte, which the {} above has already set.
    QVERIFY(std::size_t(socketPath.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    // It is bind that creates the socket's file. Closing the descriptor later does not remove it,
    // so its mode can still be read at the end.
    QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const mode_t before = modeOf(path(target));
    const Finished run = folvane({"pages", "photos.txt", "-o", target});
    ::close(listening);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, "folvane: Cannot write file " + target.toUtf8() + ":\nIt is not a regular file.\n");
    // The mode includes the file type, so this also shows that the folder or socket is still what
    // it was.
    QCOMPARE(modeOf(path(target)), before);
    QVERIFY(!QFile::exists(path("photos/IMG_0001_Lake.html")));
}

// The rows separate what a name refers to from how it is given. A pipe or device under its own
// name is refused by its kind, while /dev/stdin and the shell's <(...) are read as a list.
void CommandLineTest::listsAndPagesAreReadOnlyFromWhatIsNamedOnPurpose_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error");  // the whole of standard error
    // A FIFO or a device under a name of its own is refused at once, not waited on.
    QTest::newRow("FIFO as the list") << R"(mkfifo list.fifo; exec "$FOLVANE" pages list.fifo)" << 1
                                      << QByteArray(
                                             "folvane: Cannot read file list.fifo:\nIt is not a regular file.\n");
    QTest::newRow("/dev/zero as the list") << R"(exec "$FOLVANE" pages /dev/zero)" << 1
                                           << QByteArray("folvane: Cannot read file /dev/zero:\nIt is not a regular "
                                                         "file.\n");
    QTest::newRow("FIFO as the page") << R"(mkfifo page.fifo; exec "$FOLVANE" pages photos.txt --into page.fifo)" << 1
                                      << QByteArray(
                                             "folvane: Cannot read file page.fifo:\nIt is not a regular file.\n");
    // The next row hands over the same /dev/zero through the same descriptor as the list, and
    // there it is read up to the limit. As the page it is refused for what it is.
    QTest::newRow("/dev/stdin as the page") << R"(exec "$FOLVANE" pages photos.txt --into /dev/stdin < /dev/zero)" << 1
                                            << QByteArray("folvane: Cannot read file /dev/stdin:\nIt is not a "
                                                          "regular file.\n");
    // A descriptor named as one is handed over on purpose: read whole, up to the limit.
    QTest::newRow("/dev/zero through /dev/stdin")
        << R"(exec "$FOLVANE" pages /dev/stdin < /dev/zero)" << 1
        << QByteArray("folvane: Cannot read file /dev/stdin:\nIt holds more than 256 MiB, the most that is read of a "
                      "list file or a page.\n");
    // The shell puts a name for an open descriptor in place of <(...), so the program sees a pipe
    // that it may read.
    QTest::newRow("the shell's <(...)") << R"(exec "$FOLVANE" pages <(cat photos.txt))" << 0 << QByteArray();
    QTest::newRow("/dev/stdin from a pipe") << R"(cat photos.txt | "$FOLVANE" pages /dev/stdin)" << 0 << QByteArray();
}

void CommandLineTest::listsAndPagesAreReadOnlyFromWhatIsNamedOnPurpose()
{
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // The output of an ordinary run is what the accepted scripts have to match byte for byte.
    const QByteArray pages = folvane({"pages", "photos.txt"}).out;
    // The ordinary run above wrote this page. With it removed, its presence at the end tells
    // whether the script's run got as far as writing pages.
    QVERIFY(QFile::remove(path("photos/IMG_0001_Lake.html")));
    const Finished run = shell(script);
    QCOMPARE(run.status, status);
    QCOMPARE(run.err, error);
    // A refused run must print nothing on standard output, so a pipe behind it gets no half of an
    // index code.
    QCOMPARE(run.out, status == 0 ? pages : QByteArray());
    QCOMPARE(QFile::exists(path("photos/IMG_0001_Lake.html")), status == 0);
}

void CommandLineTest::outputThatCannotBeWrittenWholeFailsWithNothingLeft_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("error");
    // The pages are there already and unchanged: only the output meets the limit.
    QTest::newRow("pages -o past the file size limit")
        << R"("$FOLVANE" pages many.txt > /dev/null && ulimit -f 1 && exec "$FOLVANE" pages many.txt -o out.txt)"
        << QByteArray("folvane: Cannot write file out.txt:\nFile too large.\n");
    // The list has 42 entries of about 71 bytes each, some 3000 bytes in all, against a limit of
    // 1024.
    QTest::newRow("list -o past the file size limit")
        << R"(ulimit -f 1 && exec "$FOLVANE" list -o out.txt)"
        << QByteArray("folvane: Cannot write file out.txt:\nFile too large.\n");
    // On Linux each write to /dev/full fails as on a full disk, so the test needs no real one.
    QTest::newRow("-o on a full device") << R"(exec "$FOLVANE" pages many.txt -o /dev/full)"
                                         << QByteArray("folvane: Cannot write file /dev/full:\nNo space left on "
                                                       "device.\n");
    QTest::newRow("a full standard output") << R"(exec "$FOLVANE" pages many.txt > /dev/full)"
                                            << QByteArray("folvane: Cannot write file (standard output):\nNo space "
                                                          "left on device.\n");
    // Even plain help text has to report the failed write and end with 1, without any list or
    // photo being involved.
    QTest::newRow("help into a full standard output")
        << R"(exec "$FOLVANE" pages --help > /dev/full)"
        << QByteArray("folvane: Cannot write file (standard output):\nNo space left on device.\n");
}

void CommandLineTest::outputThatCannotBeWrittenWholeFailsWithNothingLeft()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, error);
    // Forty photos, each with its thumbnail: a list and an index code of some kilobytes.
    for (int k = 10; k < 50; ++k) {
        // k runs from 10 to 49, so the names run from IMG_0010_Lake to IMG_0049_Lake and miss the
        // two photos from init. Together they make 42 entries.
        const QString name = QStringLiteral("IMG_00%1_Lake").arg(k);
        QVERIFY(writeFileBytes(path("photos/" + name + ".jpg"), cameraLikeJpeg(640, 480)));
        QVERIFY(writeFileBytes(path("photos/thumbs/" + name + "_t.jpg"), cameraLikeJpeg(150, 100)));
    }
    QCOMPARE(folvane({"list", "-o", "many.txt"}).status, 0);
    const Finished run = shell(script);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, error);
    // For the rows that write to a device or to standard output this holds anyway. For the others
    // it shows that no partly written file was left.
    QVERIFY(!QFile::exists(path("out.txt")));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(".part"), QStringList());
}

void CommandLineTest::thumbnailsIntoAFullStandardOutputFail()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0002_Boats.jpg"), decodableJpeg(300, 400)));
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const Finished run = shell(R"(exec "$FOLVANE" thumbnails photos.txt > /dev/full)");
    // The work succeeded and only the report was lost, yet the status is 1, so a script that reads
    // the output does not take an empty answer for a full one.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray("folvane: Cannot write file (standard output):\nNo space left on device.\n"));
    // The thumbnail itself is made; only its line could not be told.
    QVERIFY(QFile::exists(path("photos/thumbs/IMG_0002_Boats_t.jpg")));
}

// As root a page that only its owner could have changed is replaced keeping
// its mode, as the photo pages keep theirs.
void CommandLineTest::intoKeepsThePagesMode()
{
    // Root is not held back by permission bits, so only root gets as far as replacing this page.
    if (::geteuid() != 0)
        QSKIP("only root may replace a page of mode 444; others are refused before the run");
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QVERIFY(writeFileBytes(path("index.html"), "<!-- folvane:index -->\n<!-- /folvane:index -->\n"));
    // The mode is set after the content is written, since an ordinary file of mode 444 would not
    // open for writing again for other users.
    QCOMPARE(::chmod(QFile::encodeName(path("index.html")).constData(), 0444), 0);
    const Finished run = folvane({"pages", "photos.txt", "--into", "index.html"});
    QCOMPARE(run.status, 0);
    QVERIFY(readFileBytes(path("index.html")).contains("IMG_0001_Lake"));
    // The mask keeps the permission bits and drops the file type, which the mode also holds.
    QCOMPARE(modeOf(path("index.html")) & 07777, mode_t(0444));
}

// Each row reaches the loop by another route: the list being read, the output being written with
// and without --force, and the page being filled. The message says whether reading or writing
// failed.
void CommandLineTest::linksThatGoRoundAreNamed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("error");
    const QByteArray loop = " loop.txt:\nToo many levels of symbolic links.\n";
    QTest::newRow("the list") << QStringList{"pages", "loop.txt"} << "folvane: Cannot read file" + loop;
    QTest::newRow("-o") << QStringList{"pages", "photos.txt", "-o", "loop.txt"} << "folvane: Cannot write file" + loop;
    QTest::newRow("list --force -o") << QStringList{"list", "--force", "-o", "loop.txt"}
                                     << "folvane: Cannot write file" + loop;
    QTest::newRow("--into") << QStringList{"pages", "photos.txt", "--into", "loop.txt"}
                            << "folvane: Cannot read file" + loop;
}

void CommandLineTest::linksThatGoRoundAreNamed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, error);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // The two links name each other. The first one points to nothing when it is made, which is
    // allowed for a symbolic link.
    QVERIFY(QFile::link("again.txt", path("loop.txt")));
    QVERIFY(QFile::link("loop.txt", path("again.txt")));
    const Finished run = folvane(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, error);
    // With --force in particular, a program that put a new file in the link's place would succeed,
    // so both links are checked to be links still.
    QVERIFY(QFileInfo(path("loop.txt")).isSymLink());
    QVERIFY(QFileInfo(path("again.txt")).isSymLink());
    QVERIFY(!QFile::exists(path("photos/IMG_0001_Lake.html")));
}

void CommandLineTest::stopSignalsEndTheRunBetweenPages_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void CommandLineTest::stopSignalsEndTheRunBetweenPages()
{
    QFETCH(int, signal);
    // Enough entries that the index code fills the pipe: the run then waits in
    // a write of its output until the test reads it, and the signal comes first.
    constexpr int entries = 4000;
    QByteArrayList blocks;
    for (int i = 0; i < entries; ++i)
        blocks.append(QStringLiteral("image=\"p%1.jpg\"\nthumb=\"p%1.jpg\"\nalt=\"\"\n<br>\n").arg(i).toUtf8());
    const QByteArray list = blocks.join('\n') + "END\n";
    QVERIFY(writeFileBytes(path("big.txt"), list));

    QProcess process;
    startFolvane(process, {"pages", "big.txt", "--quiet"});
    // The first page shows that the run is under way, so the signal meets the program while it
    // writes pages and not while it starts.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("photos/p0.html")), 20000);
    // QProcess takes bytes from the pipe only while its events are handled, and this sleep handles
    // none. The pipe therefore fills up and holds the run in place.
    QTest::qSleep(300);  // without reading: the run blocks on its full pipe
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    // Waiting also reads the pipe, which frees the blocked write and lets the program come to its
    // stop.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // This follows the custom of shells: 130 for SIGINT, which is 2, and 143 for SIGTERM, which is
    // 15. The normal exit above shows that the program ended itself and was not killed by the
    // signal.
    QCOMPARE(process.exitCode(), 128 + signal);

    const QStringList pages = QDir(path("photos")).entryList({"p*.html"}, QDir::Files);
    // Fewer pages than entries show that the run stopped early instead of finishing its work
    // first.
    QVERIFY2(pages.size() < entries, qPrintable(QString::number(pages.size())));
    // Every page there is whole, and no temporary file is left.
    const qsizetype pageSize = readFileBytes(path("photos/p1.html")).size();
    // The closing tag with its CR LF is the end of a page, so a page cut off by the signal would
    // fail here.
    for (const QString &page : pages)
        QVERIFY(readFileBytes(path("photos/" + page)).endsWith("</html>\r\n"));
    QVERIFY(pageSize > 0);
    QCOMPARE(QDir(path("photos")).entryList(QDir::Files | QDir::Hidden).filter(".part"), QStringList());
}

void CommandLineTest::namesOutsideTheirFolderWriteNothing_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("error");
    const QByteArray cannot = "folvane: The file list cannot be read: ";
    const QByteArray outside = " does not name a file inside its folder";
    // The length 79 is given because the text holds a zero byte, at which the array would
    // otherwise end. A system call given this name would stop there too and take it for
    // IMG_0001_Lake.jpg.
    QTest::newRow("NUL in the image name")
        << QByteArray("image=\"IMG_0001_Lake.jpg\0.jpg\"\nthumb=\"IMG_0001_Lake_t.jpg\"\nalt=\"Lake\"\n<br>\nEND\n", 79)
        << cannot
            + "the image line of entry 1 (line 1, \"image=\"IMG_0001_Lake.jpg\\x00.jpg\"\") holds the control "
              "character U+0000 in its name";
    QTest::newRow("image name into the parent folder")
        << QByteArray("image=\"IMG_0001_Lake.jpg\"\nthumb=\"IMG_0001_Lake_t.jpg\"\nalt=\"Lake\"\n<br>\n\n"
                      "image=\"../index.htm\"\nthumb=\"IMG_0002_Boats_t.jpg\"\nalt=\"Boats\"\n<br>\nEND\n")
        << cannot + "the image line of entry 2 (line 6, \"image=\"../index.htm\"\")" + outside;
    // Two steps up from photos/thumbs/ is the site's folder, so the thumbnail would land beside
    // the list.
    QTest::newRow("thumbnail name two folders up")
        << QByteArray("image=\"IMG_0001_Lake.jpg\"\nthumb=\"../../x_t.jpg\"\nalt=\"Lake\"\n<br>\nEND\n")
        << cannot + "the thumbnail line of entry 1 (line 2, \"thumb=\"../../x_t.jpg\"\")" + outside;
}

void CommandLineTest::namesOutsideTheirFolderWriteNothing()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, error);
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    QVERIFY(writeFileBytes(path("index.html"), "the site's index"));
    const QByteArray photo = readFileBytes(path("photos/IMG_0001_Lake.jpg"));
    // Collects the names of the files in the three folders of the site, hidden ones included.
    // Comparing the result before and after shows a file added or removed, and the contents that
    // matter are compared separately below.
    const auto everyFile = [&] {
        QStringList files;
        for (const char *folder : {"", "photos", "photos/thumbs"})
            files += QDir(path(folder)).entryList(QDir::Files | QDir::Hidden);
        return files;
    };
    const QStringList before = everyFile();

    // With --make-thumbnails the command has two ways to write, thumbnails and pages. A bad name
    // in one entry has to stop both, for the good entries as well.
    const Finished run = folvane({"pages", "photos.txt", "--make-thumbnails"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(error), run.err);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(everyFile(), before);
    QCOMPARE(readFileBytes(path("photos/IMG_0001_Lake.jpg")), photo);
    QCOMPARE(readFileBytes(path("index.html")), QByteArray("the site's index"));
}

// A pipe named like a photo would keep the open waiting for a writer that
// never comes: it is named as no regular file, and the other photos are made.
void CommandLineTest::thumbnailsNameAPipeUnderAPhotosName()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0001_Lake.jpg"), decodableJpeg(400, 300)));
    // The pipe gets no writer. Its entry comes first in the list, so waiting on it could hold up
    // the photo after it.
    QCOMPARE(::mkfifo(QFile::encodeName(path("photos/x.jpg")).constData(), 0600), 0);
    QVERIFY(QFile::remove(path("photos/thumbs/IMG_0001_Lake_t.jpg")));
    QVERIFY(writeFileBytes(path("two.txt"),
                           "image=\"x.jpg\"\nthumb=\"x_t.jpg\"\nalt=\"X\"\n<br>\n\n"
                           "image=\"IMG_0001_Lake.jpg\"\nthumb=\"IMG_0001_Lake_t.jpg\"\nalt=\"Lake\"\n<br>\nEND\n"));
    QProcess process;
    startFolvane(process, {"thumbnails", "two.txt"});
    // The process is started by hand to give it a shorter limit and a message of its own. It is
    // killed and waited for before QFAIL, which returns from the test at once.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        QFAIL("folvane thumbnails waited on the pipe");
    }
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("folvane: Cannot read photo photos/x.jpg: it is not a regular file\n"));
    // The photo after the pipe got its thumbnail, and the pipe counts as one failure, which is why
    // the command ends with 1.
    QCOMPARE(process.readAllStandardOutput(),
             QByteArray("photos/thumbs/IMG_0001_Lake_t.jpg\n1 made, 0 kept, 1 failed\n"));
    QVERIFY(!QFile::exists(path("photos/thumbs/x_t.jpg")));
}

void CommandLineTest::stopSignalsEndAWaitForTheList_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("signal");
    QTest::newRow("thumbnails, SIGTERM") << "thumbnails" << SIGTERM;
    QTest::newRow("thumbnails, SIGINT") << "thumbnails" << SIGINT;
    QTest::newRow("pages, SIGTERM") << "pages" << SIGTERM;
}

// A list given as a pipe whose writer sends nothing keeps the command waiting
// for its bytes; a stop signal ends the wait and the command, as a stop does.
void CommandLineTest::stopSignalsEndAWaitForTheList()
{
    QFETCH(QString, command);
    QFETCH(int, signal);
    QProcess process;
    // The process's standard input stays open and silent.
    startFolvane(process, {command, "/dev/stdin"});
    // On Linux this file names the kernel function in which the process sleeps. For a read from an
    // empty pipe that name contains "pipe".
    const QString waitChannel = QStringLiteral("/proc/%1/wchan").arg(process.processId());
    const auto waiting = [&] { return readFileBytes(waitChannel).contains("pipe"); };
    // An early end of the program also stops this wait, so a run that failed at once does not use
    // up the 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(waiting() || process.state() == QProcess::NotRunning, 20000);
    if (!waiting())
        QSKIP("the kernel does not say where a process waits");
    // The signal goes out only after the process was seen waiting. Sent earlier, it could reach
    // the program during its start and prove nothing about the wait.
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        QFAIL("the stop signal did not end the wait");
    }
    // Before anything is written the signal ends the process as it would any
    // program; once the run has begun, the command ends with 128 + its number.
    if (process.exitStatus() == QProcess::NormalExit)
        QCOMPARE(process.exitCode(), 128 + signal);
    // Being stopped is no error to report, so no message about an unreadable or empty list may
    // appear.
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

// This main creates an application object without a GUI, so the tests themselves also run with no
// display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "cli_commands_test.moc"
