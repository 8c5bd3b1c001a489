// The three runs through a fake host: what they write, what they ask for
// during the run, how a stop ends them, what they refuse before writing
// anything, and the facts they tell, worded as both front ends show them.
#include "config/settingstable.h"
#include "config/startingconfiguration.h"
#include "generate_fakephotos.h"
#include "messages/faulttext.h"
#include "messages/runmessages.h"
#include "photofolder.h"
#include "photolist/parsephotolist.h"
#include "runs/directoryreading.h"
#include "runs/pagesrun.h"
#include "runs/slideshowrun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Records every call of a run; the test decides the live settings and when to stop.
class FakeHost : public RunHost
{
public:
    // The graphics and thumbnail paths are web paths that go into the written lines, not
    // directories on disk; those come from settingsFor. The caption count agrees with the one
    // settingsFor gives, so a test that changes neither gets one caption line per entry.
    LiveSettings live{.captionLines = "1", .checkIntermediate = false, .graphicsPath = "g/", .thumbnailPath = "t/"};
    // With a value n, takeTurn answers true for turns 1 to n and false from turn n + 1. A value of
    // 1 therefore lets one turn pass and stops the run at the second.
    int turnsBeforeStop = -1;  // -1: never stop
    int ahead = 0;             // fileWorkAhead
    bool pagesToo = true;
    // Runs inside takeTurn before it answers, so a change made to live here is in place when the
    // run goes on. This is how the tests stand in for a user who edits a box during a run.
    std::function<void(int)> onTurn;  // called with the turn's number, from 1
    // startList and report leave no entry here. An empty list shows that no turn was taken, no
    // photo shown and nothing appended, but a test must look at list and messages to know about
    // those two.
    QStringList calls;                // "turn", "photo NAME", "list", "line"
    QString list;
    QStringList lines;
    std::vector<RunMessage> messages;

    // Hands out the settings as they are at the moment of the call, so what a run sees depends on
    // when it asks.
    LiveSettings liveSettings() override { return live; }
    bool takeTurn() override
    {
        calls.append("turn");
        ++m_turns;
        // An empty std::function throws when it is called, and most tests set no callback.
        if (onTurn)
            onTurn(m_turns);
        // The turn has been counted already, so the comparison includes the current one: with
        // turnsBeforeStop 1, turn 1 gives 1 <= 1 and goes on, turn 2 gives 2 <= 1 and stops.
        return turnsBeforeStop < 0 || m_turns <= turnsBeforeStop;
    }
    // The index counts from 0. Directory reading ends with an empty name and the index equal to
    // the count, which is recorded with two spaces, as "photo  3/3".
    void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) override
    {
        calls.append(QStringLiteral("photo %1 %2/%3").arg(imageName).arg(index).arg(count));
    }
    // Clears without recording a call. Tests put old text into list beforehand: if it is still
    // there after a run, the run never started a new list.
    void startList() override { list.clear(); }
    void appendToList(const QString &piece) override
    {
        calls.append("list");
        list += piece;
    }
    void appendOutputLine(const QString &line) override
    {
        calls.append("line");
        lines.append(line);
    }
    void report(const RunMessage &message) override { messages.push_back(message); }
    // Both numbers are read when the run asks, so a test has to set ahead and pagesToo before it
    // starts the run.
    FileWorkAhead fileWorkAhead() const override { return {ahead, pagesToo}; }

private:
    // Never set back, so turn numbers and turnsBeforeStop hold for one run per host. The tests
    // make a new host for each run.
    int m_turns = 0;
};

// The name needs at least four characters, since chopped must not take more than there are;
// "a.jpg" gives the alt text "a". The thumbnail has the photo's own name, so both are looked up as
// one file when both directories are the same. The one default caption fits the caption count of 1
// in settingsFor.
QString block(const QString &image, const QStringList &captions = {"<br>"})
{
    // The alt text as directory reading writes it with no prefix: the name less its extension.
    QString text = QStringLiteral("image=\"%1\"\r\nthumb=\"%1\"\r\nalt=\"%2\"\r\n").arg(image, image.chopped(4));
    // An empty list of captions gives a block of three lines, which is what a caption count of 0
    // asks for.
    for (const QString &caption : captions)
        text += caption + QLatin1String("\r\n");
    return text;
}

// Each block ends its own last line, so the separator adds an empty line between two blocks. END
// follows the last block directly, because an empty line before it makes the list unreadable. No
// images at all give just "END".
QString listOf(const QStringList &images)
{
    QStringList blocks;
    for (const QString &image : images)
        blocks.append(block(image));
    return blocks.join(QLatin1String("\r\n")) + QLatin1String("END");
}

// Gives the setting of key (as the configuration file spells it) the text
// value; no key leaves the settings as they are.
void setSetting(Configuration &settings, const QString &key, const QString &value)
{
    if (key.isEmpty())
        return;
    // The entry holds a pointer to a member of Configuration, so one table row can set any text
    // setting by its key.
    const SettingEntry *entry = settingOfKey(key);
    // A failed check here returns from this helper alone. The test is marked as failed, but its
    // caller carries on with the settings unchanged.
    QVERIFY2(entry && entry->text, qPrintable(key));
    settings.*entry->text = value;
}

// The photo calls of a run, "photo NAME INDEX/COUNT", in order.
QStringList shown(const QStringList &calls)
{
    // The space in the pattern belongs to the recorded form. The order of the calls is kept, so
    // last() on the result is the photo shown last; it needs a list that is not empty.
    return calls.filter(QRegularExpression(QStringLiteral("^photo ")));
}

// The block expected for a prefix length of 9 and the suffix "_t": the nine characters "IMG_0042_"
// are left out of the alt text and the other underscores become spaces. It ends before the
// captions, so each test adds as many "<br>" lines as its caption count says, and then END.
const QString lakeBlock = "image=\"IMG_0042_Lake_at_dawn.jpg\"\r\nthumb=\"IMG_0042_Lake_at_dawn_t.jpg\"\r\n"
                          "alt=\"Lake at dawn\"\r\n";

}  // namespace

// Qt Test calls init before each test function and again before each row of its data, so every
// case starts with its own directory and the same three photos. A slot whose name ends in _data
// fills the table for the slot of the same name without it, and the column names there must match
// those in QFETCH and QTEST.
class RunsCoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pagesRunTakesLiveSettingsPerEntry();
    void pagesRunStopsBetweenWholePages();
    void pagesRunFaultsWriteNothing_data();
    void pagesRunFaultsWriteNothing();
    void pagesRunWithoutEntriesWritesOnlyTheClosingLines();
    void pagesRunStopsAtAPageThatCannotBeWritten();
    void pagesRunTellsUnmeasuredImagesOnce();
    void pagesRunLeavesUnchangedPagesUntouched();
    void pagesRunNeverWritesOverAFileOfTheSite_data();
    void pagesRunNeverWritesOverAFileOfTheSite();
    void pagesRunWritesOverItsOwnPages_data();
    void pagesRunWritesOverItsOwnPages();
    void pagesAheadWriteWhatTheRunWritesInTurn_data();
    void pagesAheadWriteWhatTheRunWritesInTurn();
    // Qt Test finds the rows by the name of the slot, so sharing a table needs this forwarding
    // slot. Both tests fetch the one column, pagesToo.
    void pagesAheadStopAtAPageThatCannotBeWritten_data() { pagesAheadWriteWhatTheRunWritesInTurn_data(); }
    void pagesAheadStopAtAPageThatCannotBeWritten();
    void pagesAheadStopWithinTheirBound();
    void siteTemplatesFillEveryWayOfWriting_data();
    void siteTemplatesFillEveryWayOfWriting();
    void siteTemplatesAskForDoubleSizeThumbnails();
    void directoryReadingWritesOneBlockPerMatchingFile_data();
    void directoryReadingWritesOneBlockPerMatchingFile();
    void directoryReadingShowsEachBlockBeforeTheNextName();
    void directoryReadingStoppedLeavesNoEndMarker();
    void directoryReadingRefusalsLeaveTheListAlone_data();
    void directoryReadingRefusalsLeaveTheListAlone();
    void directoryReadingCaptionCountWithoutValueEndsTheList();
    void directoryReadingTellsWhatItLeftAlone();
    void directoryReadingTellsPhotosOfOtherKindsWhenAsked_data();
    void directoryReadingTellsPhotosOfOtherKindsWhenAsked();
    void slideshowWritesOneOptionLinePerEntry_data();
    void slideshowWritesOneOptionLinePerEntry();
    void slideshowRefusalsAppendNothing_data();
    void slideshowRefusalsAppendNothing();
    void slideshowTakesTheWebPathPerLine();

private:
    Configuration settingsFor(const QString &photos) const;

    // Owns the directory on disk: replacing or destroying the object removes the directory with
    // all that a test wrote into it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends in a slash, so a file name can be appended as it is; directory reading refuses a
    // directory without one.
    QString m_photos;
};

// A check that fails here keeps Qt Test from running the test function, so the tests can rely on
// the directory and its photos.
void RunsCoreTest::init()
{
    // The new directory is made before the assignment destroys the previous one, so nothing
    // carries over from one case to the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_photos = m_dir->path() + QLatin1String("/photos/");
    QVERIFY(QDir().mkpath(m_photos));
    // All three photos have the same size. A test that needs to tell photos apart by their
    // measures writes its own.
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        QVERIFY(writeFileBytes(m_photos + name, cameraLikeJpeg(640, 480)));
}

Configuration RunsCoreTest::settingsFor(const QString &photos) const
{
    // Starts from the program's own starting values, so a setting not named here keeps its
    // default; a test then changes what it is about.
    Configuration settings = startingConfiguration();
    // Photos and thumbnails share one directory, because the lists made by listOf use the same
    // name for both.
    settings.GraphicsPathInput = photos;
    settings.ThumbnailsPathInput = photos;
    // No indent lets tests compare whole output lines without leading spaces. The numbers are text
    // here, as typed by a user, and are read as numbers by the run.
    settings.IndentValue = "0";
    settings.CaptionLines = "1";
    settings.PrefixLength = "0";
    return settings;
}

void RunsCoreTest::pagesRunTakesLiveSettingsPerEntry()
{
    FakeHost host;
    // An edit made while the window had its turn counts from that entry on.
    host.onTurn = [&](int turn) {
        // The pages run takes its turn before each entry, so turn 2 comes just before b, and the
        // new path shows from b on while a keeps "g/".
        if (turn == 2)
            host.live.graphicsPath = "new/";
        // The list still holds a caption line for c. The live count changes what is written for c,
        // not how the list was read at the start.
        if (turn == 3)
            host.live.captionLines = "0";
    };
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host);
    QVERIFY(result.finished());
    QVERIFY(!result.imagesUnmeasured);
    QVERIFY(host.messages.empty());
    // A pages run asks for its turn first and then shows the photo, the other way round from
    // directory reading, which takes its turn after a block.
    QCOMPARE(host.calls.mid(0, 2), QStringList({"turn", "photo a.jpg 0/3"}));
    const QString output = host.lines.join('\n');
    QVERIFY(output.contains("<a href=\"g/a.html\">"));
    QVERIFY(output.contains("<a href=\"new/b.html\">"));
    // Caption count 1 for a and b, 0 for c: two caption lines in all.
    const auto captionLines = std::count_if(host.lines.cbegin(), host.lines.cend(),
                                            [](const QString &line) { return line.trimmed() == "<br>"; });
    QCOMPARE(captionLines, 2);
    // The closing lines count the entries of the list, here 3, and stand last.
    QCOMPARE(host.lines.mid(host.lines.size() - 2), QStringList({"End", " Number Images =  3"}));
}

void RunsCoreTest::pagesRunStopsBetweenWholePages()
{
    FakeHost host;
    // Turn 1 is granted and a is written; turn 2 is refused before b is begun.
    host.turnsBeforeStop = 1;
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Stopped);
    QVERIFY(QFile::exists(m_photos + "a.html"));
    QVERIFY(!QFile::exists(m_photos + "b.html"));
    // A stopped run leaves out the closing lines, so its output can be told from a complete one. A
    // stop is also no fault, so no message is expected.
    QVERIFY(!host.lines.contains("End"));
    QVERIFY(host.messages.empty());
}

void RunsCoreTest::pagesRunFaultsWriteNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("list");
    // The index comes from a default-made fact put into RunMessage, so the rows stay right when
    // alternatives are added or moved in the variant.
    QTest::addColumn<int>("fact");             // the index of the fact told in RunMessage
    QTest::addColumn<QString>("messagePart");  // a part of the fact's words
    QTest::newRow("indent out of range") << "IndentValue"
                                         << "40000" << listOf({"a.jpg"}) << int(RunMessage(NumberOutOfRange{}).index())
                                         << "Indent Value";
    QTest::newRow("caption count out of range")
        << "CaptionLines"
        << "-40000" << listOf({"a.jpg"}) << int(RunMessage(NumberOutOfRange{}).index()) << "# Caption Lines";
    // block adds no END, which is the whole difference from a list by listOf.
    QTest::newRow("list without end") << ""
                                      << "" << block("a.jpg") << int(RunMessage(ListNotUsable{}).index()) << "";
    // A page's name is the image's name with its last three characters replaced by "html", so
    // a.jpg and a.png both lead to a.html and the second page would replace the first.
    QTest::newRow("two entries, one page")
        << ""
        << "" << listOf({"a.jpg", "a.png"}) << int(RunMessage(ListNotUsable{}).index())
        << "entry 1 (\"a.jpg\") and entry 2 (\"a.png\") would both be \"a.html\"";
    // The second block is written out by hand because block cuts four characters off the name, and
    // "ab" has two. For the run itself, three is the least: that many are replaced by "html".
    QTest::newRow("image name too short for a page name")
        << ""
        << "" << block("a.jpg") + "\r\nimage=\"ab\"\r\nthumb=\"ab\"\r\nalt=\"B\"\r\n<br>\r\nEND"
        << int(RunMessage(ListNotUsable{}).index()) << "entry 2 (\"ab\") is shorter than three characters";
    QTest::newRow("photo directory missing")
        << "GraphicsPathInput"
        << "/nonexistent/folvane/" << listOf({"a.jpg"}) << int(RunMessage(PhotoDirectoryMissing{}).index())
        << "\"/nonexistent/folvane/\" does not exist";
}

void RunsCoreTest::pagesRunFaultsWriteNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, list);
    QFETCH(int, fact);
    QFETCH(QString, messagePart);
    Configuration settings = settingsFor(m_photos);
    // Rows about the list have an empty key and so run with the plain settings.
    setSetting(settings, key, value);

    FakeHost host;
    const RunResult result = photoPagesRun(settings, list, host);
    QCOMPARE(result.ending, RunResult::Ending::Failed);
    QCOMPARE(host.messages.size(), std::size_t(1));
    QCOMPARE(int(host.messages.front().index()), fact);
    const QString words = messageText(host.messages.front());
    // An empty part is found in any text, so the row for a list without END checks the kind of
    // fact alone.
    QVERIFY2(words.contains(messagePart), qPrintable(words));
    // The refusal has to come before the first turn, before a photo is shown and before any output
    // line. The check on the directory below covers the pages on disk.
    QVERIFY(host.calls.isEmpty());
    QCOMPARE(QDir(m_photos).entryList({"*.html"}), QStringList());
}

void RunsCoreTest::pagesRunWithoutEntriesWritesOnlyTheClosingLines()
{
    // With nothing to write, the photo directory is not needed.
    Configuration settings = settingsFor(m_photos);
    // The settings point at a directory that does not exist, the same one that makes a list with
    // an entry fail in the table above.
    settings.GraphicsPathInput = "/nonexistent/folvane/";
    FakeHost host;
    const RunResult result = photoPagesRun(settings, "END", host);
    QVERIFY(result.finished());
    QVERIFY(host.messages.empty());
    QCOMPARE(host.lines, QStringList({"End", " Number Images =  0"}));
    // The run must not create the directory it was told of either.
    QVERIFY(!QFileInfo::exists("/nonexistent/folvane/"));
    QCOMPARE(QDir(m_photos).entryList({"*.html"}), QStringList());
}

void RunsCoreTest::pagesRunStopsAtAPageThatCannotBeWritten()
{
    // A directory where b's page would go cannot be replaced by a page.
    QVERIFY(QDir().mkpath(m_photos + "b.html"));
    FakeHost host;
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Failed);
    QCOMPARE(host.messages.size(), std::size_t(1));
    // get_if gives null for another kind of message, so a wrong fact fails the check below with a
    // clear place instead of an exception.
    const auto *notWritten = std::get_if<PageNotWritten>(&host.messages.front());
    QVERIFY(notWritten);
    // The fault inside the message must name the page that failed, not the photo. std::get throws
    // if the fault is not about a file.
    QCOMPARE(std::get<FileFault>(notWritten->fault).path, m_photos + "b.html");
    QVERIFY(QFile::exists(m_photos + "a.html"));
    QVERIFY(!QFile::exists(m_photos + "c.html"));
    // a's block went out, nothing of b's.
    QVERIFY(host.lines.join('\n').contains("a.html"));
    // The output line of an entry must not go out before its page is on disk, or the index would
    // link to a page that is not there.
    QVERIFY(!host.lines.join('\n').contains("b.html"));
}

void RunsCoreTest::pagesRunTellsUnmeasuredImagesOnce()
{
    FakeHost host;
    // init writes no gone.jpg, so this entry is in the list without a file behind it.
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "gone.jpg"}), host);
    // An image that cannot be measured does not fail the run: it finishes, sets imagesUnmeasured
    // and tells so once at the end.
    QVERIFY(result.finished());
    QVERIFY(result.imagesUnmeasured);
    QCOMPARE(host.messages.size(), std::size_t(1));
    const auto *unmeasured = std::get_if<ImagesNotMeasured>(&host.messages.front());
    QVERIFY(unmeasured);
    QCOMPARE(unmeasured->photos, 1);
    QCOMPARE(unmeasured->thumbnails, 1);
    // Photo and thumbnail of the entry have the same path, so the path stands here twice, once for
    // each of the two counts.
    QCOMPARE(unmeasured->firstPaths, QStringList({m_photos + "gone.jpg", m_photos + "gone.jpg"}));
}

void RunsCoreTest::pagesRunLeavesUnchangedPagesUntouched()
{
    const QString list = listOf({"a.jpg", "b.jpg", "c.jpg"});
    FakeHost first;
    QVERIFY(photoPagesRun(settingsFor(m_photos), list, first).finished());
    // An old time on every page shows which ones a re-run writes.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (const char *page : {"a.html", "b.html", "c.html"}) {
        QFile file(m_photos + page);
        // ReadWrite opens the page without emptying it, and setFileTime needs an open file.
        // Opening with WriteOnly alone would cut the page to nothing, and the second run would
        // have to write it again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // b's photo changes size: its neighbours link to it by name alone, so only
    // b's page gets new bytes.
    QVERIFY(writeFileBytes(m_photos + "b.jpg", cameraLikeJpeg(800, 600)));
    FakeHost again;
    // More than the three entries, so the comparison with the page on disk is tested on the path
    // that works ahead.
    again.ahead = 8;
    QVERIFY(photoPagesRun(settingsFor(m_photos), list, again).finished());
    // Pages left alone still give their output lines: the index is written whole on each run.
    QCOMPARE(again.lines.size(), first.lines.size());
    QCOMPARE(QFileInfo(m_photos + "a.html").lastModified(), old);
    QCOMPARE(QFileInfo(m_photos + "c.html").lastModified(), old);
    QVERIFY(QFileInfo(m_photos + "b.html").lastModified() > old);
    // The new width must have reached the page; a newer time by itself would not show that.
    QVERIFY(readFileBytes(m_photos + "b.html").contains("800"));
}

void RunsCoreTest::pagesRunNeverWritesOverAFileOfTheSite_data()
{
    // b.jpg's page, b.html, is there as the file of the site that the row
    // makes it (holding text, or a link to other), or is not there at all.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("other");  // a file elsewhere in the site, which b.html is a link to
    QTest::addColumn<int>("role");       // the role of b.html (or other) among the run's files; -1 for none
    // PHOTOS/ stands for the photo directory, whose path is known only when the test runs; the
    // test puts it in.
    QTest::addColumn<QString>("why");    // the words after "would be written over "
    const QByteArray marked = "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n";
    QTest::newRow("a page that holds the markers")
        << marked << QString() << -1
        << "PHOTOS/b.html, which holds the line <!-- folvane:index --> and so is no "
           "photo page";
    QTest::newRow("an end marker alone")
        << QByteArray("<select>\r\n<!-- /folvane:slideshow -->\r\n") << QString() << -1
        << "PHOTOS/b.html, which holds the line <!-- /folvane:slideshow --> and so is no photo page";
    // The text is in index.html while the message names b.html, the path the page would be written
    // to.
    QTest::newRow("a link to a marked page")
        << marked << "index.html" << -1
        << "PHOTOS/b.html, which holds the line <!-- folvane:index --> and so is no photo page";
    // This text holds no marker line. What protects the file is its role among the run's files, so
    // the message names that role.
    QTest::newRow("the configuration file") << QByteArray("FVN2.2\r\n") << QString() << int(KeptFile::Configuration)
                                            << "the configuration file PHOTOS/b.html";
    // The run is given the path photos.txt, while the page's path is a link to it. Comparing the
    // two paths as text would miss that they are one file.
    QTest::newRow("the list, by a link") << QByteArray("END\n") << "photos.txt" << int(KeptFile::PhotoList)
                                         << "the photo list PHOTOS/b.html";
    // Nothing is made on disk for this row. The page is refused because the output is going to be
    // written to that same path later.
    QTest::newRow("an output that is not there yet")
        << QByteArray() << QString() << int(KeptFile::Output) << "PHOTOS/b.html, which takes the output";
}

void RunsCoreTest::pagesRunNeverWritesOverAFileOfTheSite()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, other);
    QFETCH(int, role);
    QFETCH(QString, why);
    const QString page = m_photos + "b.html";
    // index.txt lies outside the photo directory and clashes with no page, so rows without a role
    // are refused for the text of b.html alone.
    std::vector<RunFile> runFiles{{KeptFile::Output, m_dir->filePath("index.txt")}};
    if (!other.isEmpty()) {
        QVERIFY(writeFileBytes(m_dir->filePath(other), text));
        QVERIFY(QFile::link(m_dir->filePath(other), page));
    } else if (!text.isEmpty()) {
        QVERIFY(writeFileBytes(page, text));
    }
    // For a row with a link, the role is given to the file the link leads to, not to the link.
    if (role >= 0)
        runFiles.push_back({KeptFile(role), other.isEmpty() ? page : m_dir->filePath(other)});
    // A later page that is kept as well: the first in list order is told.
    QVERIFY(writeFileBytes(m_photos + "c.html", "<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n"));
    // Taken after all the set-up, so that the comparison after each run finds an added page such
    // as a.html, and a removed file as well.
    const QStringList before = QDir(m_photos).entryList(QDir::Files | QDir::System);

    // In every way of writing, the window's and the command line's.
    for (const PagesWriting writing : {PagesWriting::AsMeasured, PagesWriting::AllMeasuredFirst}) {
        FakeHost host;
        // Even with work ahead allowed, a.html must not appear: all pages are checked before the
        // first is written.
        host.ahead = 8;
        const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host,
                                               writing, {}, runFiles);
        QCOMPARE(result.ending, RunResult::Ending::Failed);
        QCOMPARE(host.messages.size(), std::size_t(1));
        QVERIFY(std::holds_alternative<PageOverKeptFile>(host.messages.front()));
        // replace changes why itself. In the second pass there is nothing left to replace, and the
        // words are already the right ones.
        QCOMPARE(messageText(host.messages.front()),
                 "The page of the photo " + m_photos + "b.jpg would be written over " + why.replace("PHOTOS/", m_photos)
                     + ". No page was written.");
        QVERIFY(host.calls.isEmpty());
        QCOMPARE(QDir(m_photos).entryList(QDir::Files | QDir::System), before);
        // In the row without a file the text is empty, and the read has to come back empty too.
        QCOMPARE(readFileBytes(other.isEmpty() ? page : m_dir->filePath(other)), text);
    }
    // A build, which writes its list and thumbnails first, is told so before it does.
    const std::optional<RunMessage> ahead = pagesOverKeptFile(settingsFor(m_photos),
                                                              listOf({"a.jpg", "b.jpg", "c.jpg"}), {}, runFiles);
    // The same check can be asked for without a run; it gives the message the run would have
    // failed with, or nothing when no page is in the way.
    QVERIFY(ahead && std::holds_alternative<PageOverKeptFile>(*ahead));
}

void RunsCoreTest::pagesRunWritesOverItsOwnPages_data()
{
    QTest::addColumn<QByteArray>("pageTemplate");  // empty for the built-in page
    QTest::newRow("built-in pages") << QByteArray();
    QTest::newRow("pages of a template") << QByteArray("<p>{{imageName}} {{number}}/{{count}}</p>\n");
    // Such pages hold the markers as the template does: they are still the run's own.
    QTest::newRow("pages of a template that holds the markers")
        << QByteArray("<!-- folvane:index -->\n{{imageName}}\n<!-- /folvane:index -->\n");
}

void RunsCoreTest::pagesRunWritesOverItsOwnPages()
{
    QFETCH(QByteArray, pageTemplate);
    // Left empty, both paths mean the built-in page and the built-in output lines.
    TemplateFiles templates;
    if (!pageTemplate.isEmpty()) {
        templates.page = m_dir->filePath("page.html");
        QVERIFY(writeFileBytes(templates.page, pageTemplate));
    }
    // Neither file is made here. They are named so that the check for kept files has something to
    // compare the pages with.
    const std::vector<RunFile> runFiles{{KeptFile::PhotoList, m_dir->filePath("photos.txt")},
                                        {KeptFile::Output, m_dir->filePath("index.txt")}};
    FakeHost first;
    QVERIFY(photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg"}), first, PagesWriting::AsMeasured, templates,
                          runFiles)
                .finished());
    // A photo joins: every page is written again.
    FakeHost again;
    // Now a.html and b.html are there from the first run, and in the last row they hold marker
    // lines. They must be taken for pages of this template and written over, not refused as in the
    // test before.
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), again,
                                           PagesWriting::AllMeasuredFirst, templates, runFiles);
    // The message is read only if there is one, since front() on an empty vector is undefined.
    QVERIFY2(result.finished(), qPrintable(again.messages.empty() ? QString() : messageText(again.messages.front())));
    QVERIFY(!pagesOverKeptFile(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), templates, runFiles));
    QCOMPARE(QDir(m_photos).entryList({"*.html"}), QStringList({"a.html", "b.html", "c.html"}));
}

void RunsCoreTest::pagesAheadWriteWhatTheRunWritesInTurn_data()
{
    QTest::addColumn<bool>("pagesToo");
    QTest::newRow("measured and written ahead") << true;
    QTest::newRow("measured ahead, written in turn") << false;
}

void RunsCoreTest::pagesAheadWriteWhatTheRunWritesInTurn()
{
    QFETCH(bool, pagesToo);
    QStringList images;
    // Forty entries are many more than the five that may be ahead, so the window of handed-over
    // work has to move along the list many times.
    for (int i = 0; i < 40; ++i) {
        images.append(QStringLiteral("p%1.jpg").arg(i));
        // Each photo has its own size, such as 101 x 51 for p1, so a page filled with the measures
        // of a neighbour would differ from the one written in turn.
        if (i % 3 != 0)  // every third photo is missing, and measures 0 x 0
            QVERIFY(writeFileBytes(m_photos + images.last(), cameraLikeJpeg(100 + i, 50 + i)));
    }
    const QString list = listOf(images);
    FakeHost inTurn;
    QVERIFY(photoPagesRun(settingsFor(m_photos), list, inTurn).finished());
    // Read into memory now, because the second run writes to the same paths.
    QStringList pagesInTurn;
    for (const QString &image : images)
        pagesInTurn.append(QString::fromLatin1(readFileBytes(m_photos + image.chopped(3) + "html")));

    FakeHost ahead;
    ahead.ahead = 5;
    ahead.pagesToo = pagesToo;
    const RunResult result = photoPagesRun(settingsFor(m_photos), list, ahead);
    QVERIFY(result.finished());
    QVERIFY(result.imagesUnmeasured);
    // Working ahead may change when files are touched, but not the order of turns, shown photos
    // and output lines that the host sees.
    QCOMPARE(ahead.calls, inTurn.calls);
    QCOMPARE(ahead.lines, inTurn.lines);
    QCOMPARE(ahead.messages.size(), std::size_t(1));
    // The missing photos must be told in list order, not in the order in which the measuring
    // happened to end.
    QCOMPARE(std::get<ImagesNotMeasured>(ahead.messages.front()).firstPaths,
             std::get<ImagesNotMeasured>(inTurn.messages.front()).firstPaths);
    for (qsizetype i = 0; i < images.size(); ++i)
        QCOMPARE(QString::fromLatin1(readFileBytes(m_photos + images.at(i).chopped(3) + "html")), pagesInTurn.at(i));
}

void RunsCoreTest::pagesAheadStopAtAPageThatCannotBeWritten()
{
    QFETCH(bool, pagesToo);
    QVERIFY(QDir().mkpath(m_photos + "b.html"));
    FakeHost host;
    // Room for the whole list, so c can be handed over before the fault at b is known. Its page
    // must still not be there at the end.
    host.ahead = 64;
    host.pagesToo = pagesToo;
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Failed);
    QCOMPARE(host.messages.size(), std::size_t(1));
    QCOMPARE(std::get<FileFault>(std::get<PageNotWritten>(host.messages.front()).fault).path, m_photos + "b.html");
    // Every page before it whole, none after it written, nothing of b appended.
    QVERIFY(QFile::exists(m_photos + "a.html"));
    QVERIFY(!QFile::exists(m_photos + "c.html"));
    QVERIFY(host.lines.join('\n').contains("a.html"));
    QVERIFY(!host.lines.join('\n').contains("b.html"));
}

void RunsCoreTest::pagesAheadStopWithinTheirBound()
{
    // None of these photos exists on disk. That is enough here: pages are written for missing
    // images as well, and the test counts pages.
    QStringList images;
    for (int i = 0; i < 30; ++i)
        images.append(QStringLiteral("q%1.jpg").arg(i));
    FakeHost host;
    host.ahead = 3;
    host.turnsBeforeStop = 2;
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf(images), host);
    QCOMPARE(result.ending, RunResult::Ending::Stopped);
    // Shown two entries: at most three more were handed over, and no more written.
    const QStringList pages = QDir(m_photos).entryList({"q*.html"});
    // The two granted turns give at least two pages, and three more may be under way, so 2 + 3 = 5
    // is the most. How many of those three were finished is left open.
    QVERIFY2(pages.size() >= 2 && pages.size() <= 5, qPrintable(pages.join(' ')));
    QVERIFY(!host.lines.contains("End"));
}

void RunsCoreTest::directoryReadingWritesOneBlockPerMatchingFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("settings");  // file type, prefix, suffix, caption lines
    QTest::addColumn<QString>("list");
    // The directory in these words has no slash at its end, though the setting has one.
    QTest::addColumn<QString>("told");  // the warning's words, %1 the directory; empty: none

    QTest::newRow("one file: END right after its block")
        << QStringList{"IMG_0042_Lake_at_dawn.jpg"} << QStringList{"*.jpg", "9", "_t", "2"}
        << lakeBlock + "<br>\r\n<br>\r\nEND"
        << "";
    QTest::newRow("case ignored, sorted by name, files only, nothing hidden")
        << QStringList{"IMG_0042_Lake_at_dawn.jpg", "b.JPG", "album.jpg/", ".hidden.jpg", "notes.txt", "a.jpeg"}
        << QStringList{"*.jpg", "9", "_t", "1"}
        << "image=\"b.JPG\"\r\nthumb=\"b_t.JPG\"\r\nalt=\"\"\r\n<br>\r\n\r\n" + lakeBlock + "<br>\r\nEND"
        << "";
    // The suffix goes in before the last four characters whatever they are. In IMG_1.jpeg those
    // are "jpeg", so the dot stays in front of the suffix: "IMG_1." + "_t" + "jpeg". The alt text
    // keeps the dot for the same reason.
    QTest::newRow("extension of four letters split four from the end")
        << QStringList{"IMG_1.jpeg"} << QStringList{"*.jpeg", "0", "_t", "0"}
        << "image=\"IMG_1.jpeg\"\r\nthumb=\"IMG_1._tjpeg\"\r\nalt=\"IMG 1.\"\r\nEND"
        << "";
    // Text that is no number counts as 0, so nothing is cut from the name, and a negative caption
    // count gives no caption lines. Neither is refused, unlike a number out of range.
    QTest::newRow("prefix that reads as 0, empty suffix, no captions")
        << QStringList{"P_1_x.gif", "P_2_y.GIF"} << QStringList{"*.gif", "abc", "", "-3"}
        << "image=\"P_1_x.gif\"\r\nthumb=\"P_1_x.gif\"\r\nalt=\"P 1 x\"\r\n\r\n"
           "image=\"P_2_y.GIF\"\r\nthumb=\"P_2_y.GIF\"\r\nalt=\"P 2 y\"\r\nEND"
        << "";
    // The question mark stands for exactly one character. IMG_0010.jpg has a 1 where the pattern
    // asks for a third 0, so it is not listed.
    QTest::newRow("question mark pattern")
        << QStringList{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0010.jpg"} << QStringList{"IMG_000?.jpg", "4", "", "0"}
        << "image=\"IMG_0001.jpg\"\r\nthumb=\"IMG_0001.jpg\"\r\nalt=\"0001\"\r\n\r\n"
           "image=\"IMG_0002.jpg\"\r\nthumb=\"IMG_0002.jpg\"\r\nalt=\"0002\"\r\nEND"
        << "";
    QTest::newRow("no file of the type") << QStringList{"a.jpg", "b.jpg", "c.jpg"}
                                         << QStringList{"*.png", "0", "_t", "1"} << "END"
                                         << "No file in the photo directory %1 matches the file type \"*.png\".";
    QTest::newRow("only another type and a directory named like a photo")
        << QStringList{"photo.png", "sub.jpg/"} << QStringList{"*.jpg", "9", "_t", "2"} << "END"
        << "No file in the photo directory %1 matches the file type \"*.jpg\".";
}

void RunsCoreTest::directoryReadingWritesOneBlockPerMatchingFile()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, settings);
    QFETCH(QString, told);
    const QString directory = m_dir->path() + "/listing";
    createEntries(directory, files);
    Configuration configuration = settingsFor(directory + '/');
    configuration.FileType = settings[0];
    configuration.PrefixLength = settings[1];
    configuration.ThumbnailSuffix = settings[2];
    configuration.CaptionLines = settings[3];
    FakeHost host;
    // Set in both places: the setting is checked before the run starts, and the live one is read
    // again for each block.
    host.live.captionLines = settings[3];
    // Must be gone afterwards. A run that is not refused starts a new list, even if it finds no
    // file.
    host.list = "old list";

    const RunResult result = readDirectory(configuration, host);
    QVERIFY(result.finished());
    // QTEST compares with the column of that name in the current row, so this column needs no
    // QFETCH.
    QTEST(host.list, "list");
    // The name shown last is the empty one: the run's photos are done.
    QVERIFY(shown(host.calls).last().startsWith("photo  "));
    if (told.isEmpty()) {
        QVERIFY(host.messages.empty());
    } else {
        QCOMPARE(host.messages.size(), std::size_t(1));
        QCOMPARE(messageText(host.messages.front()), told.arg(directory));
    }
}

void RunsCoreTest::directoryReadingShowsEachBlockBeforeTheNextName()
{
    FakeHost host;
    Configuration settings = settingsFor(m_photos);
    // The first turn comes after the block of a, so a keeps one caption line and the change shows
    // from b on.
    host.onTurn = [&](int turn) {
        if (turn == 1)
            host.live.captionLines = "2";
    };
    const RunResult result = readDirectory(settings, host);
    QVERIFY(result.finished());
    // Each name is shown before its block goes into the list, and the turn follows the block. The
    // last piece, after the empty name, is the end marker.
    QCOMPARE(host.calls,
             QStringList({"photo a.jpg 0/3", "list", "turn", "photo b.jpg 1/3", "list", "turn", "photo c.jpg 2/3",
                          "list", "turn", "photo  3/3", "list"}));
    QCOMPARE(host.list,
             block("a.jpg") + "\r\n" + block("b.jpg", {"<br>", "<br>"}) + "\r\n" + block("c.jpg", {"<br>", "<br>"})
                 + "END");
    QVERIFY(host.messages.empty());
}

void RunsCoreTest::directoryReadingStoppedLeavesNoEndMarker()
{
    FakeHost host;
    host.turnsBeforeStop = 1;
    const RunResult result = readDirectory(settingsFor(m_photos), host);
    QCOMPARE(result.ending, RunResult::Ending::Stopped);
    // Whole blocks stay in the list after a stop. How many there are is not fixed here, just that
    // the first is complete.
    QVERIFY(host.list.startsWith(block("a.jpg")));
    // Without the marker the pages run and the slideshow run refuse the list, so a half-read
    // directory cannot be taken for a complete one.
    QVERIFY(!host.list.contains("END"));
}

void RunsCoreTest::directoryReadingRefusalsLeaveTheListAlone_data()
{
    QTest::addColumn<QString>("directory");  // %1: the temporary directory, a.jpg, b.jpg, c.jpg in photos/
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");  // %1 the directory typed
    QTest::addColumn<bool>("whole");       // the message is the fact's whole words, not a part of them

    // The %1 stays in the text until the test puts in the directory with arg; it is the directory
    // as typed, not a tidied form of it.
    const QString withoutSlash = "The photo directory \"%1\" does not end in \"/\". The file list was not changed.";
    QTest::newRow("directory without its slash") << "%1"
                                                 << ""
                                                 << "" << withoutSlash << true;
    // This text holds no %1 and is used as it stands. A backslash at the end does not count as the
    // closing slash.
    QTest::newRow("directory written with backslashes") << "C:\\Photos\\Guatemala_2005\\"
                                                        << ""
                                                        << "" << withoutSlash << true;
    QTest::newRow("prefix length without value") << "%1/photos/"
                                                 << "PrefixLength"
                                                 << "40000"
                                                 << "Digital Camera Prefix Length" << false;
    QTest::newRow("caption count without value") << "%1/photos/"
                                                 << "CaptionLines"
                                                 << "40000"
                                                 << "# Caption Lines" << false;
}

void RunsCoreTest::directoryReadingRefusalsLeaveTheListAlone()
{
    QFETCH(QString, directory);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(bool, whole);
    // Done before the settings are made, so that the refusal and the expected words speak of the
    // same path.
    directory.replace("%1", m_dir->path());
    Configuration settings = settingsFor(directory);
    setSetting(settings, key, value);
    FakeHost host;
    host.list = "my edits";

    const RunResult result = readDirectory(settings, host);
    QCOMPARE(result.ending, RunResult::Ending::Failed);
    QCOMPARE(host.messages.size(), std::size_t(1));
    const QString words = messageText(host.messages.front());
    if (whole)
        QCOMPARE(words, message.arg(directory));
    else
        QVERIFY2(words.contains(message), qPrintable(words));
    QVERIFY(host.calls.isEmpty());
    // A refusal must come before startList, or the user's edited list would be lost for nothing.
    QCOMPARE(host.list, "my edits");
}

void RunsCoreTest::directoryReadingCaptionCountWithoutValueEndsTheList()
{
    const QString directory = m_dir->path() + "/listing";
    createEntries(directory, {"IMG_0042_Lake_at_dawn.jpg", "IMG_0043_Hill.jpg", "IMG_0044_Sea.jpg"});
    Configuration settings = settingsFor(directory + '/');
    settings.PrefixLength = "9";
    settings.ThumbnailSuffix = "_t";
    settings.CaptionLines = "2";
    FakeHost host;
    host.live.captionLines = "2";
    // Typed out of range at the first turn, after the first block.
    host.onTurn = [&](int turn) {
        // The count was good when the run began, so this is not the refusal tested above: the
        // value turns bad with one block already in the list.
        if (turn == 1)
            host.live.captionLines = "99999";
    };

    const RunResult result = readDirectory(settings, host);
    // The run ends early but as finished, with the reason told in one message.
    QVERIFY(result.finished());
    QCOMPARE(host.messages.size(), std::size_t(1));
    QCOMPARE(std::get<NumberOutOfRange>(host.messages.front()).setting, Setting::CaptionLines);
    QVERIFY(messageText(host.messages.front()).contains("# Caption Lines"));
    // END stands right after the last good block, so the shortened list can still be read. The
    // files after it, Hill and Sea, are not in it.
    QCOMPARE(host.list, lakeBlock + "<br>\r\n<br>\r\nEND");
    QVERIFY(shown(host.calls).last().startsWith("photo  "));
}

void RunsCoreTest::directoryReadingTellsWhatItLeftAlone()
{
    {
        // Names the list cannot hold: too short, or with a line break, another
        // control character or a double quote.
        const QString directory = m_dir->path() + "/names";
        // Of the nine names only "abcd" can be listed. The first three are shorter than four
        // characters and the other five hold a double quote or a control or line-breaking
        // character.
        createEntries(
            directory,
            {"a", "ab", "abc", "abcd", "q\"t\".jpg", "two\nlines.jpg", "cr\rx.jpg", "sep\u2028x.jpg", "tab\there.jpg"});
        Configuration settings = settingsFor(directory + '/');
        settings.FileType = "*";
        settings.ThumbnailSuffix = "_t";
        settings.CaptionLines = "0";
        FakeHost host;
        host.live.captionLines = "0";
        QVERIFY(readDirectory(settings, host).finished());
        QCOMPARE(host.messages.size(), std::size_t(1));
        QCOMPARE(messageText(host.messages.front()),
                 "8 files were left out of the file list: a name in the list needs at least four "
                 "characters and cannot hold a line break or a double quote. Nor can it hold another "
                 "control character; such characters are shown by their codes, as \\x09 for a tab.\n"
                 "\"a\"\n\"ab\"\n\"abc\"\n\"cr\u21B5x.jpg\"\n\"q\"t\".jpg\"\n\"sep\u21B5x.jpg\"\n"
                 "\"tab\\x09here.jpg\"\n\"two\u21B5lines.jpg\"");
        // What is listed reads back whole: the left-out names cannot break its lines.
        const Result<PhotoList> parse = ParsePhotoList(host.list, {0});
        QVERIFY2(parse.ok(), qPrintable(parse.ok() ? QString() : faultText(parse.fault())));
        // Read with a caption count of 0, the count the list was written with; another count would
        // make the reader take the wrong lines for captions.
        QCOMPARE(parse->EntryCount(), 1);
        QCOMPARE(parse->entries[0].ImageName, "abcd");
    }
    {
        // A Latin-1 archive's "caf\xE9.jpg": not UTF-8, so it cannot be listed, and is named.
        const QByteArray name = QFile::encodeName(m_photos) + "caf\xE9.jpg";
        // The POSIX call takes the bytes of the name as they are. O_EXCL makes it fail if the file
        // is already there.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        FakeHost host;
        QVERIFY(readDirectory(settingsFor(m_photos), host).finished());
        QCOMPARE(host.messages.size(), std::size_t(1));
        const auto *leftOut = std::get_if<NamesLeftOut>(&host.messages.front());
        QVERIFY(leftOut);
        // The byte that cannot be read is told by its code, so the user can find the file.
        QCOMPARE(leftOut->notUtf8, QStringList({"caf\\xE9.jpg"}));
        // One unreadable name does not keep the other photos out of the list.
        QVERIFY(host.list.contains("a.jpg"));
    }
}

void RunsCoreTest::directoryReadingTellsPhotosOfOtherKindsWhenAsked_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QStringList>("leftOut");  // in listing order; empty: nothing told
    QTest::addColumn<QString>("takingThemIn");

    // Two files of the png kind, counted without regard to case, come before one webp. The text
    // and html files are no photos, and sub/f.png lies in a directory below, which is not read.
    QTest::newRow("other kinds, the most common first")
        << QStringList{"a.jpg", "b.webp", "c.PNG", "d.png", "notes.txt", "e.html", "sub/", "sub/f.png"} << "*.jpg"
        << QStringList{"b.webp", "c.PNG", "d.png"} << "*.jpg;*.png;*.webp";
    // y.webp comes before z.gif in the listing, yet *.gif is named first: with one file each, the
    // order of the kinds decides and not that of the names.
    QTest::newRow("a tie goes to the first kind")
        << QStringList{"a.jpg", "y.webp", "z.gif"} << "*.jpg" << QStringList{"y.webp", "z.gif"} << "*.jpg;*.gif;*.webp";
    QTest::newRow("every kind taken") << QStringList{"a.jpg", "b.png"} << "*.png; *.jpg" << QStringList{} << "";
    // other.jpg is not listed, but it is not told either: the pattern already takes its kind, and
    // the name part was the user's choice.
    QTest::newRow("a name filter leaves out no photo of its kind")
        << QStringList{"IMG_1.jpg", "other.jpg", "x.png"} << "IMG_*.jpg" << QStringList{"x.png"} << "IMG_*.jpg;*.png";
    QTest::newRow("a pattern of any extension") << QStringList{"a.jpg", "b.png"} << "*.*" << QStringList{} << "";
    QTest::newRow("a prefix pattern of any kind")
        << QStringList{"IMG_1.jpg", "x.png"} << "IMG_*" << QStringList{} << "";
    // The question mark takes one character, so *.jp? covers jpg and not the four letters of jpeg.
    QTest::newRow("a wildcard in the extension")
        << QStringList{"a.jpg", "b.jpeg"} << "*.jp?" << QStringList{"b.jpeg"} << "*.jp?;*.jpeg";
    QTest::newRow("no file of the type") << QStringList{"a.png"} << "*.jpg" << QStringList{"a.png"} << "*.jpg;*.png";
    // With nothing typed, the new pattern stands alone, without a semicolon before it.
    QTest::newRow("an empty file type") << QStringList{"a.gif"} << "" << QStringList{"a.gif"} << "*.gif";
}

void RunsCoreTest::directoryReadingTellsPhotosOfOtherKindsWhenAsked()
{
    QFETCH(QStringList, files);
    QFETCH(QString, fileType);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, takingThemIn);
    const QString directory = m_dir->path() + "/kinds";
    createEntries(directory, files);
    Configuration settings = settingsFor(directory + '/');
    settings.FileType = fileType;

    // Read Graphics Directory tells what it always told; `folvane list` names them too.
    FakeHost window;
    QVERIFY(readDirectory(settings, window).finished());
    FakeHost command;
    QVERIFY(readDirectory(settings, command, OtherKinds::Told).finished());
    QCOMPARE(window.list, command.list);
    // Asking for other kinds may add one message at most and must not take any away.
    QCOMPARE(command.messages.size(), window.messages.size() + (leftOut.isEmpty() ? 0 : 1));
    for (const RunMessage &message : window.messages)
        QVERIFY(!std::holds_alternative<PhotosOfOtherKinds>(message));
    if (leftOut.isEmpty())
        return;
    // The added message comes last, after those both runs share.
    const auto *told = std::get_if<PhotosOfOtherKinds>(&command.messages.back());
    QVERIFY(told);
    QCOMPARE(told->names, leftOut);
    QCOMPARE(told->takingThemIn, takingThemIn);
    QCOMPARE(told->fileType, fileType);
    // The path is told without the slash that ends the setting.
    QCOMPARE(told->directory, QDir(directory).absolutePath());
    // The window names the box, the command line the key.
    const QString adding = leftOut.size() == 1 ? "add its pattern" : "add their patterns";
    QVERIFY(messageText(*told).contains(adding + " to the box \"File Type\": " + takingThemIn + '\n'));
    QVERIFY(commandLineMessageText(*told).contains(adding + " to FileType: FileType=" + takingThemIn + '\n'));
    // Taking them in lists them all, with every photo that was listed.
    settings.FileType = takingThemIn;
    // Following the advice must work: with the suggested patterns, the files left out are listed
    // and the message does not come again.
    FakeHost after;
    QVERIFY(readDirectory(settings, after, OtherKinds::Told).finished());
    for (const QString &name : leftOut)
        QVERIFY2(after.list.contains("image=\"" + name + "\""), qPrintable(name));
    QVERIFY(std::none_of(after.messages.cbegin(), after.messages.cend(), [](const RunMessage &message) {
        return std::holds_alternative<PhotosOfOtherKinds>(message);
    }));
}

void RunsCoreTest::slideshowWritesOneOptionLinePerEntry_data()
{
    QTest::addColumn<QString>("indentValue");
    QTest::addColumn<QString>("graphicsPath");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lastShown");  // empty: no photo shown

    // One caption line, to agree with settingsFor. The thumbnail's name is the same everywhere
    // because the option lines do not show it.
    const auto entry = [](const QString &image, const QString &alt) {
        return "image=\"" + image + "\"\r\nthumb=\"t.jpg\"\r\nalt=\"" + alt + "\"\r\n<br>\r\n";
    };
    // The second alt text has quotes and a tag in it, and the expected lines hold them unchanged.
    // The third is empty and still gives an option line.
    const QString threeEntries = entry("a.jpg", "Lake") + "\r\n" + entry("b.jpg", "say \"hi\" <b>now</b>") + "\r\n"
        + entry("c.jpg", "") + "END";
    const auto threeLines = [](const QString &indent, const QString &path) {
        return QStringList{indent + "<option value=\"" + path + "a.jpg\">Lake</option>",
                           indent + "<option value=\"" + path + "b.jpg\">say \"hi\" <b>now</b></option>",
                           indent + "<option value=\"" + path + "c.jpg\"></option>", "End", " Number Images =  3"};
    };
    // An indent of 3 puts three spaces before each option line but none before the closing lines.
    QTest::newRow("indent of 3, a web path")
        << "3"
        << "web/photos/" << threeEntries << threeLines("   ", "web/photos/") << "photo c.jpg 2/3";
    QTest::newRow("indent 0, no web path") << "0"
                                           << "" << threeEntries << threeLines("", "") << "photo c.jpg 2/3";
    // A negative indent that is in range is not refused; it gives no spaces, like 0.
    QTest::newRow("negative indent") << "-4"
                                     << "p/" << threeEntries << threeLines("", "p/") << "photo c.jpg 2/3";
    // The closing lines alone, whatever the indent and the web path: those the window starts with.
    QTest::newRow("list without entries") << startingConfiguration().IndentValue << startingConfiguration().GraphicsPath
                                          << "END" << QStringList{"End", " Number Images =  0"} << "";
}

void RunsCoreTest::slideshowWritesOneOptionLinePerEntry()
{
    QFETCH(QString, indentValue);
    QFETCH(QString, graphicsPath);
    QFETCH(QString, list);
    QFETCH(QString, lastShown);
    Configuration settings = settingsFor(m_photos);
    // The indent is fixed when the run starts, so it goes into the settings, while the web path is
    // read from the live settings for each line.
    settings.IndentValue = indentValue;
    FakeHost host;
    host.live.graphicsPath = graphicsPath;

    const RunResult result = slideshowRun(settings, list, host);
    QVERIFY(result.finished());
    QTEST(host.lines, "lines");
    const QStringList photos = shown(host.calls);
    // last() needs a list that is not empty, and a list without entries shows no photo.
    QCOMPARE(photos.isEmpty() ? QString() : photos.last(), lastShown);
    QVERIFY(host.messages.empty());
}

void RunsCoreTest::slideshowRefusalsAppendNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("whole");  // the message is the fact's whole words, not a part of them

    QTest::newRow("list that cannot be read")
        << ""
        << ""
        << "image=\"a.jpg\"\r\nthumb=\"t.jpg\"\r\nalt=\"Lake\"\r\n<br>\r\n\r\nEND"
        << "The file list cannot be read: no image line follows entry 1, and the end marker \"END\" "
           "does not stand directly after that entry (line 5 is \"\"). Each entry is read with 1 "
           "caption line."
        << true;
    QTest::newRow("indent value without value") << "IndentValue"
                                                << "-32769" << listOf({"a.jpg"}) << "Indent Value" << false;
    QTest::newRow("caption count without value") << "CaptionLines"
                                                 << "-32769" << listOf({"a.jpg"}) << "# Caption Lines" << false;
}

void RunsCoreTest::slideshowRefusalsAppendNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(bool, whole);
    Configuration settings = settingsFor(m_photos);
    // Empty in the row about the list, which then runs with the plain settings.
    setSetting(settings, key, value);
    FakeHost host;

    const RunResult result = slideshowRun(settings, list, host);
    QCOMPARE(result.ending, RunResult::Ending::Failed);
    QCOMPARE(host.messages.size(), std::size_t(1));
    const QString words = messageText(host.messages.front());
    if (whole)
        QCOMPARE(words, message);
    else
        QVERIFY2(words.contains(message), qPrintable(words));
    QVERIFY(host.calls.isEmpty());
}

void RunsCoreTest::slideshowTakesTheWebPathPerLine()
{
    FakeHost host;
    host.onTurn = [&](int turn) {
        // The turn comes before each entry, so turn 2 changes the path for b while the line of a
        // has already gone out with "g/".
        if (turn == 2)
            host.live.graphicsPath = "other/";
    };
    const RunResult result = slideshowRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg"}), host);
    QVERIFY(result.finished());
    QCOMPARE(host.lines,
             QStringList({"<option value=\"g/a.jpg\">a</option>", "<option value=\"other/b.jpg\">b</option>", "End",
                          " Number Images =  2"}));
}

void RunsCoreTest::siteTemplatesFillEveryWayOfWriting_data()
{
    // These two columns go to the host and measuredFirst picks the PagesWriting value; together
    // the rows cover the four ways of writing, and each must give the same pages and lines.
    QTest::addColumn<int>("ahead");
    QTest::addColumn<bool>("pagesToo");
    QTest::addColumn<bool>("measuredFirst");
    QTest::newRow("in turn") << 0 << false << false;
    QTest::newRow("measured and written ahead") << 5 << true << false;
    QTest::newRow("measured ahead, written in turn") << 5 << false << false;
    QTest::newRow("every image measured first") << 0 << false << true;
}

void RunsCoreTest::siteTemplatesFillEveryWayOfWriting()
{
    QFETCH(int, ahead);
    QFETCH(bool, pagesToo);
    QFETCH(bool, measuredFirst);
    QStringList blocks;
    for (int i = 0; i < 6; ++i) {
        const QString image = QStringLiteral("p%1.jpg").arg(i);
        QVERIFY(writeFileBytes(m_photos + image, cameraLikeJpeg(100 + i, 50 + i)));
        // The thumbnails get names and sizes of their own, so a page that mixed up photo and
        // thumbnail, or two entries, would show wrong numbers.
        QVERIFY(writeFileBytes(m_photos + "t" + image, cameraLikeJpeg(20 + i, 10 + i)));
        // The first arg fills both %1; the second then fills both %2, the lowest number left.
        blocks += QStringLiteral("image=\"%1\"\r\nthumb=\"t%1\"\r\nalt=\"A%2\"\r\ncaption %2\r\n").arg(image).arg(i);
    }
    const QString list = blocks.join("\r\n") + "END";
    const QString pageTemplate = m_dir->filePath("page.html");
    const QString indexTemplate = m_dir->filePath("block.html");
    QVERIFY(writeFileBytes(pageTemplate,
                           "{{number}}/{{count}} {{width}}x{{height}} {{thumbWidth}}x{{thumbHeight}}"
                           "{{if next}} {{nextImage}}{{end}}\n"));
    // Two lines for each entry: the links, then the captions. The line break at the template's end
    // adds no third, empty line.
    QVERIFY(writeFileBytes(indexTemplate, "{{pageLink}} {{thumbLink}} {{thumbWidth}}\n{{captions}}\n"));
    FakeHost host;
    host.ahead = ahead;
    host.pagesToo = pagesToo;
    const RunResult result = photoPagesRun(settingsFor(m_photos), list, host,
                                           measuredFirst ? PagesWriting::AllMeasuredFirst : PagesWriting::AsMeasured,
                                           {pageTemplate, indexTemplate});
    QVERIFY2(result.finished(), qPrintable(host.messages.empty() ? QString() : messageText(host.messages.front())));
    for (int i = 0; i < 6; ++i) {
        // The last photo has no next one, so the part between {{if next}} and {{end}} drops out.
        // For i = 0 the page reads "1/6 100x50 20x10 p1.jpg", for i = 5 it ends after "25x15".
        const QByteArray next = i < 5 ? " p" + QByteArray::number(i + 1) + ".jpg" : QByteArray();
        QCOMPARE(readFileBytes(m_photos + QStringLiteral("p%1.html").arg(i)),
                 QByteArray::number(i + 1) + "/6 " + QByteArray::number(100 + i) + "x" + QByteArray::number(50 + i)
                     + " " + QByteArray::number(20 + i) + "x" + QByteArray::number(10 + i) + next + "\n");
        QCOMPARE(host.lines.mid(2 * i, 2),
                 QStringList({QStringLiteral("g/p%1.html t/tp%1.jpg %2").arg(i).arg(20 + i),
                              QStringLiteral("caption %1").arg(i)}));
    }
    QCOMPARE(host.lines.mid(12), QStringList({"End", " Number Images =  6"}));
    // The use of templates is told once per run, not once per page.
    QCOMPARE(host.messages.size(), std::size_t(1));
    const auto *used = std::get_if<TemplatesUsed>(&host.messages.front());
    QVERIFY(used);
    QCOMPARE(used->page, pageTemplate);
    QCOMPARE(used->index, indexTemplate);
}

void RunsCoreTest::siteTemplatesAskForDoubleSizeThumbnails()
{
    const QString plain = m_dir->filePath("plain.html");
    const QString sharp = m_dir->filePath("sharp.html");
    const QString broken = m_dir->filePath("broken.html");
    QVERIFY(writeFileBytes(plain, "<img src=\"{{thumbLink}}\">\n"));
    QVERIFY(writeFileBytes(sharp, "<img src=\"{{thumbLink}}\" srcset=\"{{thumb2xLink}} 2x\">\n"));
    // The condition has no {{end}}, so the template is not usable although it names the
    // double-size thumbnail.
    QVERIFY(writeFileBytes(broken, "{{thumb2xName}}{{if next}}\n"));
    QVERIFY(!siteTemplatesNameDoubleSizeThumbnail({plain, plain}));
    // One of the two templates naming it is enough, whether for the pages or for the index.
    QVERIFY(siteTemplatesNameDoubleSizeThumbnail({plain, sharp}));
    QVERIFY(siteTemplatesNameDoubleSizeThumbnail({sharp, plain}));
    // A template the pages run would refuse asks for nothing.
    QVERIFY(!siteTemplatesNameDoubleSizeThumbnail({broken, plain}));
}

// Runs without a GUI application, so the tests need no display. The class is declared in this
// source file, so the code moc makes for it has to be included below.
QTEST_GUILESS_MAIN(RunsCoreTest)
#include "runs_core_test.moc"
