// The thumbnails run and the pages run's thumbnails step through a fake host:
// which thumbnails are made, the question asked once, the folder's "/", the
// photos that are missing, and a stop between photos.
#include "config/startingconfiguration.h"
#include "decodablejpeg.h"
#include "messages/runmessages.h"
#include "messages/thumbnailmessages.h"
#include "runs/pagesrun.h"
#include "runs/thumbnailsrun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// Answers the thumbnails question as the test says, and records every call.
class FakeHost : public RunHost
{
public:
    // A value settles the matter without a question, and that value may be yes or no: an answer
    // whose make is false means no for every run.
    std::optional<ThumbnailsAnswer> everyRun;  // nullopt: asked each run
    // Left as it is made, this answer is a no; noAnswerMakesAndTellsNothing() relies on that.
    ThumbnailsAnswer answer;                   // when asked
    // The number of turns granted before takeTurn() says stop, so 0 stops a run the first time it
    // asks.
    int turnsBeforeStop = -1;                  // -1: never stop
    bool offersDoubleSize = false;             // when asked: the answer may carry the @2x copies
    // Its size shows how often the host was asked, which is how the tests tell a single question
    // from none.
    QList<ThumbnailsQuestion> questions;
    QStringList shown;  // "NAME INDEX/COUNT"
    QStringList lines;
    std::vector<RunMessage> messages;

    LiveSettings liveSettings() override { return {"1", false, "g/", "t/"}; }
    // With -1 the first half decides and the counter is left alone. With 2, the counter goes 0, 1
    // and both turns are granted; the third call compares 2 with 2 and refuses, as do all later
    // ones.
    bool takeTurn() override { return turnsBeforeStop < 0 || m_turns++ < turnsBeforeStop; }
    void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) override
    {
        shown.append(QStringLiteral("%1 %2/%3").arg(imageName).arg(index).arg(count));
    }
    void startList() override {}
    void appendToList(const QString &) override {}
    void appendOutputLine(const QString &line) override { lines.append(line); }
    // Messages stay in the order they were reported, on which the tests that look at the last one
    // depend.
    void report(const RunMessage &message) override { messages.push_back(message); }
    std::optional<ThumbnailsAnswer> thumbnailsAnswerForEveryRun() const override { return everyRun; }
    // The question is recorded before the answer goes back, so a no is counted as asked too.
    ThumbnailsAnswer askToMakeThumbnails(const ThumbnailsQuestion &question) override
    {
        questions.append(question);
        return answer;
    }
    bool offersDoubleSizeThumbnails() const override { return offersDoubleSize; }

    // Picks the messages of one kind out of all those reported, as copies in their order. Fact has
    // to be one of the alternatives of RunMessage, or std::get_if does not compile. An empty list
    // means that this kind was not told.
    template<typename Fact>
    QList<Fact> told() const
    {
        QList<Fact> facts;
        for (const RunMessage &message : messages) {
            if (const Fact *fact = std::get_if<Fact>(&message))
                facts.append(*fact);
        }
        return facts;
    }

private:
    int m_turns = 0;
};

// Sets make alone. The long side is left open, so a run takes the gallery's own or the default,
// and no @2x copies are asked for unless a test adds doubleSize.
ThumbnailsAnswer yes()
{
    ThumbnailsAnswer answer;
    answer.make = true;
    return answer;
}

// Replaces a file that is there. False comes back if the file cannot be opened or takes fewer
// bytes than given. The QFile closes on return, so the bytes are in the file before the test goes
// on.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Must give the same names as Gallery::photo(), thumbnail() and listText(): "a" becomes a.jpg and
// a_t.jpg. If one of them changes, the others have to follow.
PhotoEntry entryOf(const QString &name)
{
    PhotoEntry entry;
    entry.ImageName = name + QStringLiteral(".jpg");
    entry.ThumbName = name + QStringLiteral("_t.jpg");
    return entry;
}

// A gallery of photos/ and thumbs/, and a list of its entries by name.
struct Gallery {
    // Removes the folder and what the runs wrote in it when the Gallery goes out of scope, so each
    // test starts with an empty one.
    QTemporaryDir dir;
    Gallery()
    {
        QDir(dir.path()).mkpath(QStringLiteral("photos"));
        QDir(dir.path()).mkpath(QStringLiteral("thumbs"));
    }
    // Both folder paths end in "/", which the runs need in order to put a file name straight after
    // them. Tests of a folder without it cut the last character off.
    QString photos() const { return dir.path() + QStringLiteral("/photos/"); }
    QString thumbs() const { return dir.path() + QStringLiteral("/thumbs/"); }
    QString photo(const QString &name) const { return photos() + name + QStringLiteral(".jpg"); }
    QString thumbnail(const QString &name) const { return thumbs() + name + QStringLiteral("_t.jpg"); }
    QString doubleSize(const QString &name) const { return thumbs() + name + QStringLiteral("_t@2x.jpg"); }

    // The same photos in two forms: entries() for the calls that take a finished list, listText()
    // for the runs that read the list from text.
    std::vector<PhotoEntry> entries(const QStringList &names) const
    {
        std::vector<PhotoEntry> list;
        for (const QString &name : names)
            list.push_back(entryOf(name));
        return list;
    }
    // Each block is four CRLF-ended lines, and arg() fills all three "%1" in it with the one name.
    // Joining puts one more CRLF between blocks, which makes an empty line there, and END closes
    // the list. With a single name END follows its <br> line directly.
    QString listText(const QStringList &names) const
    {
        QStringList blocks;
        for (const QString &name : names)
            blocks.append(QStringLiteral("image=\"%1.jpg\"\r\nthumb=\"%1_t.jpg\"\r\nalt=\"%1\"\r\n<br>\r\n").arg(name));
        return blocks.join(QLatin1String("\r\n")) + QLatin1String("END");
    }
    // The thumbnail folder is passed in and used as given, so that a test can hand over one
    // without its "/".
    Configuration settings(const QString &thumbnailFolder) const
    {
        Configuration settings = startingConfiguration();
        settings.GraphicsPathInput = photos();
        settings.ThumbnailsPathInput = thumbnailFolder;
        settings.IndentValue = "0";
        settings.CaptionLines = "1";
        settings.PrefixLength = "0";
        return settings;
    }
};

// A fault of another kind gives a text that equals no path, so the comparison fails and shows why,
// where std::get would throw.
QString textOf(const Fault &fault)
{
    const ThumbnailFault *thumbnail = std::get_if<ThumbnailFault>(&fault);
    return thumbnail ? thumbnail->path : QStringLiteral("(not a thumbnail fault)");
}

// Reads the size without decoding the picture. A file that is missing or no image gives an invalid
// size of -1 by -1, so the result is -1 and matches no expected side.
int longSideOf(const QString &path)
{
    const QSize size = QImageReader(path).size();
    return std::max(size.width(), size.height());
}

}  // namespace

// The tests enter at four depths: thumbnailNeeds() sorts the list, makeThumbnailsBeforePages() is
// the step by itself, and thumbnailsRun() and photoPagesRun() are whole runs from a list text.
// Each test makes its own Gallery and FakeHost, and judges by the files left, the host's records
// and the result.
class ThumbnailsRunTest : public QObject
{
    Q_OBJECT

private slots:
    void needsInListOrder();
    void askedOnceAndOnlyTheMissingAreMade();
    void noAnswerMakesAndTellsNothing();
    void noForEveryRunLooksAtNothing();
    void folderWithoutSlash_data();
    void folderWithoutSlash();
    void missingPhotosAreNamedFailures_data();
    void missingPhotosAreNamedFailures();
    void stopEndsBetweenPhotos();
    void thumbnailsRunPutsEachMadeOnTheOutput();
    void pagesRunMakesThumbnailsBeforeItsPages();
    void doubleSizeCopies_data();
    void doubleSizeCopies();
    void doubleSizeOnlyWhenAnswered();
    void doubleSizeAloneIsAskedWhenOffered();
};

// A thumbnail name taken by anything counts as there; a missing one is made
// only when its photo is there.
void ThumbnailsRunTest::needsInListOrder()
{
    Gallery gallery;
    // "d" is left out: it has neither photo nor thumbnail, which makes it the one missing photo.
    for (const char *name : {"a", "b", "c", "e", "f"})
        QVERIFY(writeBytes(gallery.photo(QLatin1String(name)), "photo"));
    QVERIFY(writeBytes(gallery.thumbnail(QStringLiteral("b")), decodableJpeg(10, 10)));
    QVERIFY(QDir(gallery.thumbs()).mkdir(QStringLiteral("e_t.jpg")));  // a folder takes the name
    // The link points at a file that does not exist. A check that follows links would call the
    // thumbnail absent, yet the name is taken, and "f" has to count as present.
    QVERIFY(QFile::link(gallery.thumbs() + QStringLiteral("gone"), gallery.thumbnail(QStringLiteral("f"))));

    // "c" stands before "a", so a result sorted by name would fail the checks below.
    const ThumbnailNeeds needs = thumbnailNeeds(gallery.entries({"c", "a", "b", "d", "e", "f"}),
                                                FolderPath(gallery.photos()), FolderPath(gallery.thumbs()));
    QCOMPARE(needs.toMake.size(), 2);
    QCOMPARE(needs.toMake[0].photoPath, gallery.photo(QStringLiteral("c")));
    QCOMPARE(needs.toMake[0].thumbnailPath, gallery.thumbnail(QStringLiteral("c")));
    QCOMPARE(needs.toMake[1].photoPath, gallery.photo(QStringLiteral("a")));
    QCOMPARE(needs.photoMissing.size(), 1);
    QCOMPARE(needs.photoMissing[0].photoPath, gallery.photo(QStringLiteral("d")));
    // These are b, e and f: a file, a folder and a broken link. With two to make and one photo
    // missing, all six entries are accounted for.
    QCOMPARE(needs.present, 3);
    const ThumbnailNeeds none = thumbnailNeeds({}, FolderPath(gallery.photos()), FolderPath(gallery.thumbs()));
    QVERIFY(none.toMake.isEmpty() && none.photoMissing.isEmpty() && none.present == 0);
}

void ThumbnailsRunTest::askedOnceAndOnlyTheMissingAreMade()
{
    Gallery gallery;
    for (const char *name : {"a", "b", "c"})
        QVERIFY(writeBytes(gallery.photo(QLatin1String(name)), decodableJpeg(300, 200)));
    // 120 x 80, so its long side differs from the default, and the new thumbnails can be seen to
    // follow it.
    const QByteArray userMade = decodableJpeg(120, 80);
    QVERIFY(writeBytes(gallery.thumbnail(QStringLiteral("b")), userMade));
    FakeHost host;
    host.everyRun = std::nullopt;
    host.answer = yes();

    const RunResult::Ending ending = makeThumbnailsBeforePages(
        gallery.entries({"a", "b", "c"}), FolderPath(gallery.photos()), FolderPath(gallery.thumbs()), host);
    QCOMPARE(ending, RunResult::Ending::Finished);
    QCOMPARE(host.questions.size(), 1);
    // Two of the three photos lack a thumbnail; the question carries both numbers.
    QCOMPARE(host.questions[0].toMake, 2);
    QCOMPARE(host.questions[0].photos, 3);
    QCOMPARE(host.questions[0].thumbnailFolder, gallery.thumbs());
    QCOMPARE(host.questions[0].longSide, 120);  // the gallery's own
    // At the gallery's long side of 120 a photo of 300 x 200 becomes 120 x 80.
    QCOMPARE(longSideOf(gallery.thumbnail(QStringLiteral("a"))), 120);
    QCOMPARE(longSideOf(gallery.thumbnail(QStringLiteral("c"))), 120);
    QCOMPARE(QFile(gallery.thumbnail(QStringLiteral("b"))).size(), userMade.size());
    // The count is of the thumbnails to make, not of the photos in the list, and the index starts
    // at 0.
    QCOMPARE(host.shown.first(), QStringLiteral("a.jpg 0/2"));
    QVERIFY(host.lines.isEmpty());  // the pages run's output is its index code alone
    QVERIFY(host.told<ThumbnailsNotMade>().isEmpty());
    const QList<ThumbnailsTallied> tallies = host.told<ThumbnailsTallied>();
    QCOMPARE(tallies.size(), 1);
    QCOMPARE(tallies[0].made, 2);
    QCOMPARE(tallies[0].kept, 1);
    QCOMPARE(tallies[0].failed, 0);
}

void ThumbnailsRunTest::noAnswerMakesAndTellsNothing()
{
    Gallery gallery;
    QVERIFY(writeBytes(gallery.photo(QStringLiteral("a")), decodableJpeg(300, 200)));
    FakeHost host;
    host.everyRun = std::nullopt;  // asked, and answers no
    // "gone" has no photo. After a no, that is not told either, which the empty messages below
    // confirm.
    const RunResult::Ending ending = makeThumbnailsBeforePages(
        gallery.entries({"a", "gone"}), FolderPath(gallery.photos()), FolderPath(gallery.thumbs()), host);
    QCOMPARE(ending, RunResult::Ending::Finished);
    QCOMPARE(host.questions.size(), 1);
    // No thumbnail is there to take a size from, so the question offers the default.
    QCOMPARE(host.questions[0].longSide, kDefaultThumbnailLongSide);
    QVERIFY(!QFile::exists(gallery.thumbnail(QStringLiteral("a"))));
    QVERIFY(host.messages.empty());
}

// The default host: no question, no fact, not even about the folder.
void ThumbnailsRunTest::noForEveryRunLooksAtNothing()
{
    Gallery gallery;
    QVERIFY(writeBytes(gallery.photo(QStringLiteral("a")), decodableJpeg(300, 200)));
    FakeHost host;
    host.everyRun = ThumbnailsAnswer{};
    // The folder is given without its "/". With a yes that would be told, as folderWithoutSlash()
    // shows; a no for every run has to end the step before the folder is checked.
    const RunResult::Ending ending = makeThumbnailsBeforePages(gallery.entries({"a"}), FolderPath(gallery.photos()),
                                                               FolderPath(gallery.thumbs().chopped(1)), host);
    QCOMPARE(ending, RunResult::Ending::Finished);
    QVERIFY(host.questions.isEmpty());
    QVERIFY(host.messages.empty());
    QVERIFY(QDir(gallery.thumbs()).isEmpty());
}

void ThumbnailsRunTest::folderWithoutSlash_data()
{
    QTest::addColumn<bool>("askedEachRun");
    QTest::addColumn<bool>("photoThere");  // false: no thumbnail can be made, so the folder is not looked at
    // In this row the host would say yes if asked, but the folder is told first and the question
    // never comes.
    QTest::newRow("asked each run") << true << true;
    QTest::newRow("yes for every run") << false << true;
    QTest::newRow("nothing can be made") << false << false;
}

// Told before anything is written; nothing asked, nothing made, and the pages
// go on. The thumbnails run fails.
void ThumbnailsRunTest::folderWithoutSlash()
{
    QFETCH(bool, askedEachRun);
    QFETCH(bool, photoThere);
    Gallery gallery;
    if (photoThere)
        QVERIFY(writeBytes(gallery.photo(QStringLiteral("a")), decodableJpeg(300, 200)));
    const QString folder = gallery.thumbs().chopped(1);
    // Both ways in are tried with the same folder, each with a fresh host so that the messages of
    // one do not count for the other.
    for (const bool pages : {true, false}) {
        FakeHost host;
        host.answer = yes();
        host.everyRun = askedEachRun ? std::nullopt : std::optional(yes());
        RunResult::Ending ending;
        if (pages) {
            ending = makeThumbnailsBeforePages(gallery.entries({"a"}), FolderPath(gallery.photos()), FolderPath(folder),
                                               host);
        } else {
            ending = thumbnailsRun(gallery.settings(folder), gallery.listText({"a"}), host).ending;
        }
        QVERIFY(host.questions.isEmpty());
        // With no "/" between them, folder and name would run together as thumbsa_t.jpg, beside
        // the thumbs folder and not in it. That is why the parent folder is searched, and for
        // files alone.
        QCOMPARE(QDir(gallery.dir.path()).entryList({"thumbs*"}, QDir::Files), QStringList());
        const QList<ThumbnailFolderWithoutSlash> told = host.told<ThumbnailFolderWithoutSlash>();
        if (!photoThere) {
            QVERIFY(told.isEmpty());
            continue;
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].folder, folder);
        // The folder's fact is the only message: no failure and no tally go with it.
        QCOMPARE(host.messages.size(), 1u);
        // To the pages run thumbnails are an extra and it goes on; to the thumbnails run they are
        // the whole work, so there the same folder is a failure.
        QCOMPARE(ending, pages ? RunResult::Ending::Finished : RunResult::Ending::Failed);
    }
}

void ThumbnailsRunTest::missingPhotosAreNamedFailures_data()
{
    QTest::addColumn<bool>("askedEachRun");
    QTest::addColumn<bool>("oneCanBeMade");
    QTest::addColumn<bool>("make");  // the answer when asked
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("told");
    QTest::newRow("asked, yes") << true << true << true << 1 << true;
    QTest::newRow("asked, no") << true << true << false << 1 << false;
    // A missing photo by itself is no reason to ask, as a yes could make nothing. Without a
    // question there is no yes, and so the missing photo is not told.
    QTest::newRow("asked, nothing to make: not asked") << true << false << true << 0 << false;
    QTest::newRow("yes for every run") << false << true << true << 0 << true;
    // Here the yes was given beforehand, so the missing photo is told although there is nothing to
    // make.
    QTest::newRow("yes for every run, nothing to make") << false << false << true << 0 << true;
}

// A missing photo (its thumbnail missing too) fails as reading it would, with
// the system's own text, before the batch's failures. Its page is written all
// the same, and the run's own fact about what it could not measure comes last.
void ThumbnailsRunTest::missingPhotosAreNamedFailures()
{
    QFETCH(bool, askedEachRun);
    QFETCH(bool, oneCanBeMade);
    QFETCH(bool, make);
    QFETCH(int, questions);
    QFETCH(bool, told);
    Gallery gallery;
    // With one to make the list is b, gone, c. "b" comes first in it, yet its failure is expected
    // second, so the order of the list does not decide the order of the faults.
    QStringList names{"gone", "c"};
    if (oneCanBeMade) {
        // "b" cannot be read: a failure of the batch, told after the missing photo.
        names.prepend(QStringLiteral("b"));
        QVERIFY(writeBytes(gallery.photo(QStringLiteral("b")), "not a photo"));
        QVERIFY(writeBytes(gallery.photo(QStringLiteral("c")), decodableJpeg(300, 200)));
    } else {
        // "c" has a thumbnail but no photo. It counts as kept and not as missing, because the
        // thumbnail's name is looked at first.
        QVERIFY(writeBytes(gallery.thumbnail(QStringLiteral("c")), decodableJpeg(120, 80)));
    }
    FakeHost host;
    host.answer = yes();
    host.answer.make = make;
    host.everyRun = askedEachRun ? std::nullopt : std::optional(yes());

    const RunResult result = photoPagesRun(gallery.settings(gallery.thumbs()), gallery.listText(names), host);
    QCOMPARE(result.ending, RunResult::Ending::Finished);
    QCOMPARE(host.questions.size(), questions);
    QVERIFY(QFile::exists(gallery.photos() + QStringLiteral("gone.html")));
    QVERIFY(!host.messages.empty());
    QVERIFY(std::holds_alternative<ImagesNotMeasured>(host.messages.back()));
    if (!told) {
        // After a no, or with no question asked, what could not be measured is all that is told:
        // no failures and no tally.
        QCOMPARE(host.messages.size(), 1u);
        return;
    }
    const QList<ThumbnailsNotMade> notMade = host.told<ThumbnailsNotMade>();
    QCOMPARE(notMade.size(), 1);
    const QList<Fault> &faults = notMade[0].faults;
    // "gone" and, where it is in the list, the unreadable "b".
    QCOMPARE(faults.size(), oneCanBeMade ? 2 : 1);
    QCOMPARE(textOf(faults[0]), gallery.photo(QStringLiteral("gone")));
    // std::get cannot throw here: a fault of another kind would have failed the comparison of
    // paths above and ended the test.
    const ThumbnailFault &missing = std::get<ThumbnailFault>(faults[0]);
    QCOMPARE(missing.what, ThumbnailFault::What::PhotoUnreadable);
    QCOMPARE(missing.systemError, ENOENT);
    if (oneCanBeMade) {
        QCOMPARE(textOf(faults[1]), gallery.photo(QStringLiteral("b")));
        QVERIFY(QFile::exists(gallery.thumbnail(QStringLiteral("c"))));
        // As the front ends word it: the missing photo first, with the system's text.
        const QStringList lines = messageText(RunMessage(notMade[0])).split('\n');
        // One heading and one line for each of the two faults.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], "2 thumbnails could not be made:");
        QCOMPARE(lines[1],
                 "Cannot read photo " + gallery.photo(QStringLiteral("gone")) + ": No such file or directory");
        // Just the start is compared, since the reason for "b" is not the fixed text that a
        // missing file has.
        QVERIFY2(lines[2].startsWith("Cannot read photo " + gallery.photo(QStringLiteral("b")) + ": "),
                 qPrintable(lines[2]));
    }
    const QList<ThumbnailsTallied> tallies = host.told<ThumbnailsTallied>();
    QCOMPARE(tallies.size(), 1);
    // With b, gone and c the tally is 1 made, 0 kept, 2 failed; with gone and c it is 0, 1 and 1.
    // Either way it adds up to the length of the list, the missing photo counted among the failed.
    QCOMPARE(tallies[0].made, oneCanBeMade ? 1 : 0);
    QCOMPARE(tallies[0].kept, oneCanBeMade ? 0 : 1);
    QCOMPARE(tallies[0].failed, faults.size());
}

// A stop between photos ends the step and the pages run: no page is written,
// and each thumbnail there is whole.
void ThumbnailsRunTest::stopEndsBetweenPhotos()
{
    Gallery gallery;
    QStringList names;
    // Two jobs against 24 photos of 900 x 600 leave work undone when the stop comes, which the
    // check on the number made depends on.
    for (int k = 0; k < 24; ++k) {
        names.append(QStringLiteral("p%1").arg(k));
        QVERIFY(writeBytes(gallery.photo(names.last()), decodableJpeg(900, 600)));
    }
    FakeHost host;
    host.everyRun = yes();
    host.everyRun->jobs = 2;
    // The first request for a turn is refused. Thumbnails already begun may still be finished, so
    // the test sets no exact number for them.
    host.turnsBeforeStop = 0;
    const RunResult result = photoPagesRun(gallery.settings(gallery.thumbs()), gallery.listText(names), host);
    QCOMPARE(result.ending, RunResult::Ending::Stopped);
    QVERIFY(host.lines.isEmpty());
    QCOMPARE(QDir(gallery.photos()).entryList({"*.html"}, QDir::Files), QStringList());
    // Hidden files are listed too, so an unfinished file under a hidden name would also have to
    // pass the check below.
    const QStringList made = QDir(gallery.thumbs()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(made.size() < names.size(), "the stop came before the end");
    // Decodes the picture itself; reading its size alone would not show that the file is complete.
    for (const QString &name : made)
        QVERIFY2(!QImage(gallery.thumbs() + name).isNull(), qPrintable(name));
    // The tally belongs to a step that came to its end, so a stopped one tells none.
    QVERIFY(host.told<ThumbnailsTallied>().isEmpty());
}

// The thumbnails run writes no page and no list: its output is the thumbnails
// made, by their paths, and each failure is told on its own.
void ThumbnailsRunTest::thumbnailsRunPutsEachMadeOnTheOutput()
{
    Gallery gallery;
    for (const char *name : {"a", "c"})
        QVERIFY(writeBytes(gallery.photo(QLatin1String(name)), decodableJpeg(400, 300)));
    QVERIFY(writeBytes(gallery.photo(QStringLiteral("b")), decodableJpeg(400, 300)));
    QVERIFY(writeBytes(gallery.thumbnail(QStringLiteral("b")), decodableJpeg(100, 75)));
    FakeHost host;
    ThumbnailsAnswer answer = yes();
    // A side given in the answer goes before the gallery's own: the thumbnail of "b" has a long
    // side of 100, and "a" is still expected at 80.
    answer.longSide = 80;
    host.everyRun = answer;

    const ThumbnailsRunResult result = thumbnailsRun(gallery.settings(gallery.thumbs()),
                                                     gallery.listText({"a", "b", "gone", "c"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Finished);
    // "b" was kept and "gone" failed, so neither is on the output; the two made follow in list
    // order.
    QCOMPARE(host.lines, QStringList({gallery.thumbnail(QStringLiteral("a")), gallery.thumbnail(QStringLiteral("c"))}));
    QCOMPARE(result.counts.made, 2);
    QCOMPARE(result.counts.kept, 1);
    QCOMPARE(result.counts.failed, 1);
    QCOMPARE(longSideOf(gallery.thumbnail(QStringLiteral("a"))), 80);
    // This run tells a ThumbnailNotMade for each failure, where the pages run gathers them in one
    // ThumbnailsNotMade with a tally. The check further down makes sure that the two forms are not
    // mixed.
    const QList<ThumbnailNotMade> failures = host.told<ThumbnailNotMade>();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(textOf(failures[0].fault), gallery.photo(QStringLiteral("gone")));
    QVERIFY(host.told<ThumbnailsNotMade>().isEmpty() && host.told<ThumbnailsTallied>().isEmpty());
    QCOMPARE(QDir(gallery.photos()).entryList({"*.html"}, QDir::Files), QStringList());
}

// The thumbnails come first, so that the index blocks give their real sizes.
void ThumbnailsRunTest::pagesRunMakesThumbnailsBeforeItsPages()
{
    Gallery gallery;
    QVERIFY(writeBytes(gallery.photo(QStringLiteral("a")), decodableJpeg(300, 200)));
    FakeHost host;
    host.everyRun = yes();
    const RunResult result = photoPagesRun(gallery.settings(gallery.thumbs()), gallery.listText({"a"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Finished);
    QVERIFY(!result.imagesUnmeasured);
    // No thumbnail was there and the answer names no side, so the default applies: 300 x 200
    // becomes 150 x 100. The index block can give these numbers only if the thumbnail was written
    // before the block was.
    QVERIFY2(host.lines.join('\n').contains("a_t.jpg\" height=100 width=150"), qPrintable(host.lines.join('\n')));
    QVERIFY(QFile::exists(gallery.photos() + "a.html"));
}

void ThumbnailsRunTest::doubleSizeCopies_data()
{
    QTest::addColumn<QString>("photo");  // "big" (400 x 300), "small" (120 x 90), "unreadable", "missing"
    QTest::addColumn<bool>("thumbnailThere");
    QTest::addColumn<bool>("copyThere");
    QTest::addColumn<QList<int>>("thumbnailCounts");  // made, kept, failed
    QTest::addColumn<QList<int>>("copyCounts");
    QTest::addColumn<QSize>("copySize");  // of a copy made
    // The test sets a long side of 80: from 400 x 300 the thumbnail is 80 x 60 and the copy 160 x
    // 120.
    QTest::newRow("neither there") << "big" << false << false << QList{1, 0, 0} << QList{1, 0, 0} << QSize(160, 120);
    // The copy would be 160 wide but the photo has 120, and it is not enlarged. The thumbnail
    // still shrinks to 80.
    QTest::newRow("a photo below twice the side keeps its size")
        << "small" << false << false << QList{1, 0, 0} << QList{1, 0, 0} << QSize(120, 90);
    QTest::newRow("the thumbnail there, its copy missing")
        << "big" << true << false << QList{0, 1, 0} << QList{1, 0, 0} << QSize(160, 120);
    // There is no copy to make in this row, so its size is left empty and is not compared.
    QTest::newRow("the copy there, the thumbnail missing")
        << "big" << false << true << QList{1, 0, 0} << QList{0, 1, 0} << QSize();
    QTest::newRow("both there") << "big" << true << true << QList{0, 1, 0} << QList{0, 1, 0} << QSize();
    // Each count has its own failure, but both come from the one photo, and the test expects a
    // single message for it.
    QTest::newRow("unreadable photo: both fail, told once")
        << "unreadable" << false << false << QList{0, 0, 1} << QList{0, 0, 1} << QSize();
    QTest::newRow("missing photo: both fail, told once")
        << "missing" << false << false << QList{0, 0, 1} << QList{0, 0, 1} << QSize();
    // The thumbnail counts as kept without its photo, while the copy can be made from nothing else
    // and fails.
    QTest::newRow("missing photo, the thumbnail there: the copy fails")
        << "missing" << true << false << QList{0, 1, 0} << QList{0, 0, 1} << QSize();
}

// With the answer's doubleSize each thumbnail's @2x copy is made where it is
// missing, at twice the long side, never over a file; the thumbnail being
// there does not keep its copy from being made, nor the copy the thumbnail.
void ThumbnailsRunTest::doubleSizeCopies()
{
    QFETCH(QString, photo);
    QFETCH(bool, thumbnailThere);
    QFETCH(bool, copyThere);
    QFETCH(QList<int>, thumbnailCounts);
    QFETCH(QList<int>, copyCounts);
    QFETCH(QSize, copySize);
    Gallery gallery;
    const QString a = QStringLiteral("a");
    // "missing" matches neither branch, so no photo is written for it.
    if (photo == "big" || photo == "small")
        QVERIFY(writeBytes(gallery.photo(a), photo == "big" ? decodableJpeg(400, 300) : decodableJpeg(120, 90)));
    else if (photo == "unreadable")
        QVERIFY(writeBytes(gallery.photo(a), "not a photo"));
    const QByteArray userThumbnail = decodableJpeg(80, 60);
    // Not an image at all: a file under the copy's name counts as there without being read, and
    // has to stay as it is.
    const QByteArray userCopy = "the user's own @2x file";
    if (thumbnailThere)
        QVERIFY(writeBytes(gallery.thumbnail(a), userThumbnail));
    if (copyThere)
        QVERIFY(writeBytes(gallery.doubleSize(a), userCopy));
    FakeHost host;
    ThumbnailsAnswer answer = yes();
    answer.longSide = 80;
    answer.doubleSize = true;
    host.everyRun = answer;

    const ThumbnailsRunResult result = thumbnailsRun(gallery.settings(gallery.thumbs()), gallery.listText({"a"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Finished);
    QCOMPARE(QList<int>({int(result.counts.made), int(result.counts.kept), int(result.counts.failed)}),
             thumbnailCounts);
    // The counts of the copies are optional and present when the answer asked for them; this check
    // has to come before the value is used below.
    QVERIFY(result.doubleSizeCounts);
    const ThumbnailCounts &copies = *result.doubleSizeCounts;
    QCOMPARE(QList<int>({int(copies.made), int(copies.kept), int(copies.failed)}), copyCounts);
    // The expected output is built from the row's counts. There is one photo, so a count of made
    // is 0 or 1.
    QStringList made;
    if (thumbnailCounts[0] == 1) {
        made.append(gallery.thumbnail(a));
        QCOMPARE(longSideOf(gallery.thumbnail(a)), 80);
    }
    if (copyCounts[0] == 1) {
        made.append(gallery.doubleSize(a));
        QCOMPARE(QImageReader(gallery.doubleSize(a)).size(), copySize);
        QCOMPARE(QImageReader(gallery.doubleSize(a)).format(), QByteArray("jpeg"));
    }
    QCOMPARE(host.lines, made);  // each made one by its path, the thumbnail first
    if (thumbnailThere)
        QCOMPARE(QFile(gallery.thumbnail(a)).size(), userThumbnail.size());
    if (copyThere) {
        QFile kept(gallery.doubleSize(a));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), userCopy);
    }
    if (thumbnailCounts[2] + copyCounts[2] == 0) {
        QVERIFY(host.told<ThumbnailNotMade>().isEmpty());
        return;
    }
    const QList<ThumbnailNotMade> failures = host.told<ThumbnailNotMade>();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(textOf(failures[0].fault), gallery.photo(a));
    if (photo == "missing")
        QCOMPARE(std::get<ThumbnailFault>(failures[0].fault).systemError, ENOENT);
    // None of the rows with a failure begins with a copy there, so a file found here would be one
    // that the failed run left behind.
    QVERIFY(!QFile::exists(gallery.doubleSize(a)));
}

// Without the answer's doubleSize no copy is looked at, made or counted, and
// a front end that asks but does not offer them is not asked about them.
void ThumbnailsRunTest::doubleSizeOnlyWhenAnswered()
{
    Gallery gallery;
    for (const char *name : {"a", "b"})
        QVERIFY(writeBytes(gallery.photo(QLatin1String(name)), decodableJpeg(400, 300)));
    QVERIFY(writeBytes(gallery.thumbnail(QStringLiteral("b")), decodableJpeg(100, 75)));
    FakeHost everyRun;
    everyRun.everyRun = yes();
    const ThumbnailsRunResult result = thumbnailsRun(gallery.settings(gallery.thumbs()), gallery.listText({"a", "b"}),
                                                     everyRun);
    // "a" is made and "b" kept. The second half of the test builds on this: both thumbnails are
    // now there, and only copies are missing.
    QCOMPARE(result.counts.made, 1);
    QVERIFY(!result.doubleSizeCounts);
    QCOMPARE(QDir(gallery.thumbs()).entryList({"*@2x*"}, QDir::Files), QStringList());

    // Every thumbnail there: a front end that does not offer the copies is
    // asked nothing, and the pages run tells no tally.
    FakeHost asking;
    asking.everyRun = std::nullopt;
    asking.answer = yes();
    // The answer would ask for copies, but the host does not offer them, so this answer is never
    // fetched.
    asking.answer.doubleSize = true;
    QCOMPARE(makeThumbnailsBeforePages(gallery.entries({"a", "b"}), FolderPath(gallery.photos()),
                                       FolderPath(gallery.thumbs()), asking),
             RunResult::Ending::Finished);
    QVERIFY(asking.questions.isEmpty());
    QVERIFY(asking.messages.empty());
    QCOMPARE(QDir(gallery.thumbs()).entryList({"*@2x*"}, QDir::Files), QStringList());
}

// A front end that offers the copies is asked when only they are missing, with
// their count, and its yes makes them at twice the gallery's long side.
void ThumbnailsRunTest::doubleSizeAloneIsAskedWhenOffered()
{
    Gallery gallery;
    for (const char *name : {"a", "b", "c"}) {
        QVERIFY(writeBytes(gallery.photo(QLatin1String(name)), decodableJpeg(400, 300)));
        // Sets the gallery's long side to 120, from which the 240 of the copies follows.
        QVERIFY(writeBytes(gallery.thumbnail(QLatin1String(name)), decodableJpeg(120, 90)));
    }
    // The copy of "b" is there, which leaves two of the three to make.
    QVERIFY(writeBytes(gallery.doubleSize(QStringLiteral("b")), decodableJpeg(240, 180)));
    FakeHost host;
    host.everyRun = std::nullopt;
    host.offersDoubleSize = true;
    host.answer = yes();
    host.answer.doubleSize = true;

    QCOMPARE(makeThumbnailsBeforePages(gallery.entries({"a", "b", "c"}), FolderPath(gallery.photos()),
                                       FolderPath(gallery.thumbs()), host),
             RunResult::Ending::Finished);
    QCOMPARE(host.questions.size(), 1);
    // No thumbnail is missing, so without the offer this gallery would bring no question; the two
    // missing copies alone bring it.
    QCOMPARE(host.questions[0].toMake, 0);
    QCOMPARE(host.questions[0].doubleSizeToMake, 2);
    QCOMPARE(host.questions[0].longSide, 120);
    QCOMPARE(longSideOf(gallery.doubleSize(QStringLiteral("a"))), 240);
    QCOMPARE(longSideOf(gallery.doubleSize(QStringLiteral("c"))), 240);
    // The progress count takes in the copies: two to make, although no thumbnail is.
    QCOMPARE(host.shown.first(), QStringLiteral("a.jpg 0/2"));
    const QList<ThumbnailsTallied> tallies = host.told<ThumbnailsTallied>();
    QCOMPARE(tallies.size(), 1);
    QCOMPARE(tallies[0].made, 0);
    QVERIFY(tallies[0].doubleSize);
    QCOMPARE(tallies[0].doubleSize->made, 2);
    // The copies have a tally of their own: two made and one kept, beside three thumbnails kept.
    QCOMPARE(tallies[0].doubleSize->kept, 1);
    QCOMPARE(messageText(RunMessage(tallies[0])),
             QStringLiteral("Thumbnails: 0 made, 3 kept, 0 failed; @2x: 2 made, 1 kept, 0 failed"));
    // The last two arguments are the thumbnail's long side and the number of copies to make. The
    // text names the side of the copies, 2 x 120 = 240, and no other, because with 0 thumbnails to
    // make the question is about the copies alone.
    QCOMPARE(makeThumbnailsQuestion(0, 3, "t/", 120, 2),
             QStringLiteral("2 of the 3 photos have no @2x thumbnail (twice the long side, for sharp screens) in "
                            "\"t/\". Make them now, 240 pixels on the long side?"));
    // With both kinds to make the text gives both sides, 120 and 240, and a count of 1 takes "has"
    // where 2 above took "have".
    QCOMPARE(makeThumbnailsQuestion(1, 3, "t/", 120, 3),
             QStringLiteral("1 of the 3 photos has no thumbnail in \"t/\", and 3 no @2x copy (twice the long side, "
                            "for sharp screens). Make them now, 120 pixels on the long side and 240 for the copies?"));
}

// QImage and QImageReader work without a window system, so QCoreApplication is enough for these
// tests too.
QTEST_GUILESS_MAIN(ThumbnailsRunTest)
#include "runs_thumbnails_test.moc"
