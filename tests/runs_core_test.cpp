// The three runs through a fake host: what they ask for during the run, how a
// stop ends them, and the facts they tell.
#include "config/startingconfiguration.h"
#include "generate_fakephotos.h"
#include "runs/directoryreading.h"
#include "runs/pagesrun.h"
#include "runs/slideshowrun.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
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
    LiveSettings live{.captionLines = "1", .checkIntermediate = false, .graphicsPath = "g/", .thumbnailPath = "t/"};
    int turnsBeforeStop = -1;              // -1: never stop
    int ahead = 0;                         // fileWorkAhead
    bool pagesToo = true;
    std::function<void(int)> onTurn;       // called with the turn's number, from 1
    QStringList calls;                     // "turn", "photo NAME", "list", "line"
    QString list;
    QStringList lines;
    std::vector<RunMessage> messages;

    LiveSettings liveSettings() override { return live; }
    bool takeTurn() override
    {
        calls.append("turn");
        ++m_turns;
        if (onTurn)
            onTurn(m_turns);
        return turnsBeforeStop < 0 || m_turns <= turnsBeforeStop;
    }
    void photoIsNext(const QString &imageName, qsizetype index, qsizetype count) override
    {
        calls.append(QStringLiteral("photo %1 %2/%3").arg(imageName).arg(index).arg(count));
    }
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
    FileWorkAhead fileWorkAhead() const override { return {ahead, pagesToo}; }

private:
    int m_turns = 0;
};

QString block(const QString &image, const QStringList &captions = {"<br>"})
{
    // The alt text as directory reading writes it with no prefix: the name less its extension.
    QString text = QStringLiteral("image=\"%1\"\r\nthumb=\"%1\"\r\nalt=\"%2\"\r\n").arg(image, image.chopped(4));
    for (const QString &caption : captions)
        text += caption + QLatin1String("\r\n");
    return text;
}

QString listOf(const QStringList &images)
{
    QStringList blocks;
    for (const QString &image : images)
        blocks.append(block(image));
    return blocks.join(QLatin1String("\r\n")) + QLatin1String("END");
}

} // namespace

class RunsCoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pagesRunTakesLiveSettingsPerEntry();
    void pagesRunStopsBetweenWholePages();
    void pagesRunFaultsWriteNothing_data();
    void pagesRunFaultsWriteNothing();
    void pagesRunStopsAtAPageThatCannotBeWritten();
    void pagesRunTellsUnmeasuredImagesOnce();
    void pagesRunLeavesUnchangedPagesUntouched();
    void pagesAheadWriteWhatTheRunWritesInTurn_data();
    void pagesAheadWriteWhatTheRunWritesInTurn();
    void pagesAheadStopAtAPageThatCannotBeWritten_data() { pagesAheadWriteWhatTheRunWritesInTurn_data(); }
    void pagesAheadStopAtAPageThatCannotBeWritten();
    void pagesAheadStopWithinTheirBound();
    void directoryReadingShowsEachBlockBeforeTheNextName();
    void directoryReadingStoppedLeavesNoEndMarker();
    void directoryReadingTellsWhatItLeftAlone();
    void slideshowTakesTheWebPathPerLine();

private:
    Configuration settingsFor(const QString &photos) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_photos;
};

void RunsCoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_photos = m_dir->path() + QLatin1String("/photos/");
    QVERIFY(QDir().mkpath(m_photos));
    for (const QString &name : {"a.jpg", "b.jpg", "c.jpg"})
        QVERIFY(writeFileBytes(m_photos + name, cameraLikeJpeg(640, 480)));
}

Configuration RunsCoreTest::settingsFor(const QString &photos) const
{
    Configuration settings = startingConfiguration();
    settings.GraphicsPathInput = photos;
    settings.ThumbnailsPathInput = photos;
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
        if (turn == 2)
            host.live.graphicsPath = "new/";
        if (turn == 3)
            host.live.captionLines = "0";
    };
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host);
    QVERIFY(result.finished());
    QVERIFY(!result.imagesUnmeasured);
    QVERIFY(host.messages.empty());
    QCOMPARE(host.calls.mid(0, 2), QStringList({"turn", "photo a.jpg 0/3"}));
    const QString output = host.lines.join('\n');
    QVERIFY(output.contains("<a href=\"g/a.html\">"));
    QVERIFY(output.contains("<a href=\"new/b.html\">"));
    // Caption count 1 for a and b, 0 for c: two caption lines in all.
    const auto captionLines = std::count_if(host.lines.cbegin(), host.lines.cend(),
                                            [](const QString &line) { return line.trimmed() == "<br>"; });
    QCOMPARE(captionLines, 2);
    QCOMPARE(host.lines.mid(host.lines.size() - 2), QStringList({"End", " Number Images =  3"}));
}

void RunsCoreTest::pagesRunStopsBetweenWholePages()
{
    FakeHost host;
    host.turnsBeforeStop = 1;
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg", "c.jpg"}), host);
    QCOMPARE(result.ending, RunResult::Ending::Stopped);
    QVERIFY(QFile::exists(m_photos + "a.html"));
    QVERIFY(!QFile::exists(m_photos + "b.html"));
    QVERIFY(!host.lines.contains("End"));
    QVERIFY(host.messages.empty());
}

void RunsCoreTest::pagesRunFaultsWriteNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("fact");  // the index of the fact told in RunMessage
    QTest::newRow("indent out of range") << "IndentValue" << "40000" << listOf({"a.jpg"})
                                         << int(RunMessage(NumberOutOfRange{}).index());
    QTest::newRow("caption count out of range") << "CaptionLines" << "-40000" << listOf({"a.jpg"})
                                                << int(RunMessage(NumberOutOfRange{}).index());
    QTest::newRow("list without end") << "" << "" << block("a.jpg")
                                      << int(RunMessage(ListNotUsable{}).index());
    QTest::newRow("two entries, one page") << "" << "" << listOf({"a.jpg", "a.png"})
                                           << int(RunMessage(ListNotUsable{}).index());
    QTest::newRow("photo directory missing") << "GraphicsPathInput" << "/nowhere/" << listOf({"a.jpg"})
                                             << int(RunMessage(PhotoDirectoryMissing{}).index());
}

void RunsCoreTest::pagesRunFaultsWriteNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, list);
    QFETCH(int, fact);
    Configuration settings = settingsFor(m_photos);
    if (key == "IndentValue")
        settings.IndentValue = value;
    else if (key == "CaptionLines")
        settings.CaptionLines = value;
    else if (key == "GraphicsPathInput")
        settings.GraphicsPathInput = value;

    FakeHost host;
    const RunResult result = photoPagesRun(settings, list, host);
    QCOMPARE(result.ending, RunResult::Ending::Failed);
    QCOMPARE(host.messages.size(), std::size_t(1));
    QCOMPARE(int(host.messages.front().index()), fact);
    QVERIFY(host.calls.isEmpty());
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
    const auto *notWritten = std::get_if<PageNotWritten>(&host.messages.front());
    QVERIFY(notWritten);
    QCOMPARE(std::get<FileFault>(notWritten->fault).path, m_photos + "b.html");
    QVERIFY(QFile::exists(m_photos + "a.html"));
    QVERIFY(!QFile::exists(m_photos + "c.html"));
    // a's block went out, nothing of b's.
    QVERIFY(host.lines.join('\n').contains("a.html"));
    QVERIFY(!host.lines.join('\n').contains("b.html"));
}

void RunsCoreTest::pagesRunTellsUnmeasuredImagesOnce()
{
    FakeHost host;
    const RunResult result = photoPagesRun(settingsFor(m_photos), listOf({"a.jpg", "gone.jpg"}), host);
    QVERIFY(result.finished());
    QVERIFY(result.imagesUnmeasured);
    QCOMPARE(host.messages.size(), std::size_t(1));
    const auto *unmeasured = std::get_if<ImagesNotMeasured>(&host.messages.front());
    QVERIFY(unmeasured);
    QCOMPARE(unmeasured->photos, 1);
    QCOMPARE(unmeasured->thumbnails, 1);
    QCOMPARE(unmeasured->firstPaths, QStringList({m_photos + "gone.jpg", m_photos + "gone.jpg"}));
}

void RunsCoreTest::pagesRunLeavesUnchangedPagesUntouched()
{
    const QString list = listOf({"a.jpg", "b.jpg", "c.jpg"});
    FakeHost first;
    QVERIFY(photoPagesRun(settingsFor(m_photos), list, first).finished());
    // An old time on every page shows which ones a re-run writes.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (const QString &page : {"a.html", "b.html", "c.html"}) {
        QFile file(m_photos + page);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // b's photo changes size: its neighbours link to it by name alone, so only
    // b's page gets new bytes.
    QVERIFY(writeFileBytes(m_photos + "b.jpg", cameraLikeJpeg(800, 600)));
    FakeHost again;
    again.ahead = 8;
    QVERIFY(photoPagesRun(settingsFor(m_photos), list, again).finished());
    QCOMPARE(again.lines.size(), first.lines.size());
    QCOMPARE(QFileInfo(m_photos + "a.html").lastModified(), old);
    QCOMPARE(QFileInfo(m_photos + "c.html").lastModified(), old);
    QVERIFY(QFileInfo(m_photos + "b.html").lastModified() > old);
    QVERIFY(readFileBytes(m_photos + "b.html").contains("800"));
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
    for (int i = 0; i < 40; ++i) {
        images.append(QStringLiteral("p%1.jpg").arg(i));
        if (i % 3 != 0)  // every third photo is missing, and measures 0 x 0
            QVERIFY(writeFileBytes(m_photos + images.last(), cameraLikeJpeg(100 + i, 50 + i)));
    }
    const QString list = listOf(images);
    FakeHost inTurn;
    QVERIFY(photoPagesRun(settingsFor(m_photos), list, inTurn).finished());
    QStringList pagesInTurn;
    for (const QString &image : images)
        pagesInTurn.append(QString::fromLatin1(readFileBytes(m_photos + image.chopped(3) + "html")));

    FakeHost ahead;
    ahead.ahead = 5;
    ahead.pagesToo = pagesToo;
    const RunResult result = photoPagesRun(settingsFor(m_photos), list, ahead);
    QVERIFY(result.finished());
    QVERIFY(result.imagesUnmeasured);
    QCOMPARE(ahead.calls, inTurn.calls);
    QCOMPARE(ahead.lines, inTurn.lines);
    QCOMPARE(ahead.messages.size(), std::size_t(1));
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
    QVERIFY2(pages.size() >= 2 && pages.size() <= 5, qPrintable(pages.join(' ')));
    QVERIFY(!host.lines.contains("End"));
}

void RunsCoreTest::directoryReadingShowsEachBlockBeforeTheNextName()
{
    FakeHost host;
    Configuration settings = settingsFor(m_photos);
    host.onTurn = [&](int turn) {
        if (turn == 1)
            host.live.captionLines = "2";
    };
    const RunResult result = readDirectory(settings, host);
    QVERIFY(result.finished());
    QCOMPARE(host.calls, QStringList({"photo a.jpg 0/3", "list", "turn", "photo b.jpg 1/3", "list", "turn",
                                      "photo c.jpg 2/3", "list", "turn", "photo  3/3", "list"}));
    QCOMPARE(host.list, block("a.jpg") + "\r\n" + block("b.jpg", {"<br>", "<br>"}) + "\r\n"
                            + block("c.jpg", {"<br>", "<br>"}) + "END");
    QVERIFY(host.messages.empty());
}

void RunsCoreTest::directoryReadingStoppedLeavesNoEndMarker()
{
    FakeHost host;
    host.turnsBeforeStop = 1;
    const RunResult result = readDirectory(settingsFor(m_photos), host);
    QCOMPARE(result.ending, RunResult::Ending::Stopped);
    QVERIFY(host.list.startsWith(block("a.jpg")));
    QVERIFY(!host.list.contains("END"));
}

void RunsCoreTest::directoryReadingTellsWhatItLeftAlone()
{
    {
        FakeHost host;
        const RunResult result = readDirectory(settingsFor(m_dir->path()), host);
        QCOMPARE(result.ending, RunResult::Ending::Failed);
        QCOMPARE(host.messages.size(), std::size_t(1));
        QVERIFY(std::holds_alternative<PhotoDirectoryWithoutSlash>(host.messages.front()));
        QVERIFY(host.calls.isEmpty());
    }
    {
        FakeHost host;
        Configuration settings = settingsFor(m_photos);
        settings.FileType = "*.png";
        const RunResult result = readDirectory(settings, host);
        QVERIFY(result.finished());
        QCOMPARE(host.list, QString("END"));
        QCOMPARE(host.messages.size(), std::size_t(1));
        const auto *none = std::get_if<NoFileMatches>(&host.messages.front());
        QVERIFY(none);
        QCOMPARE(none->fileType, QString("*.png"));
    }
    {
        // A Latin-1 archive's "caf\xE9.jpg": not UTF-8, so it cannot be listed, and is named.
        const QByteArray name = QFile::encodeName(m_photos) + "caf\xE9.jpg";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        FakeHost host;
        QVERIFY(readDirectory(settingsFor(m_photos), host).finished());
        QCOMPARE(host.messages.size(), std::size_t(1));
        const auto *leftOut = std::get_if<NamesLeftOut>(&host.messages.front());
        QVERIFY(leftOut);
        QCOMPARE(leftOut->notUtf8, QStringList({"caf\\xE9.jpg"}));
        QVERIFY(host.list.contains("a.jpg"));
    }
}

void RunsCoreTest::slideshowTakesTheWebPathPerLine()
{
    FakeHost host;
    host.onTurn = [&](int turn) {
        if (turn == 2)
            host.live.graphicsPath = "other/";
    };
    const RunResult result = slideshowRun(settingsFor(m_photos), listOf({"a.jpg", "b.jpg"}), host);
    QVERIFY(result.finished());
    QCOMPARE(host.lines, QStringList({"<option value=\"g/a.jpg\">a</option>",
                                      "<option value=\"other/b.jpg\">b</option>", "End",
                                      " Number Images =  2"}));
}

QTEST_GUILESS_MAIN(RunsCoreTest)
#include "runs_core_test.moc"
