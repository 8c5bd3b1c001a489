/*
 * Clicks the photo pages button and disturbs the run while it goes on, by editing settings,
 * pressing other buttons, closing the window or capping the file size. The tests fill the File
 * List first; the first three then arm actions with atYieldAfter, which polls the Current Photo
 * box for an image name, so arming has to come before run(). The click returns once the run is
 * over, and the pages on disk, the output box and the recorded messages then show which entries
 * were affected.
 */
#include "app_photopages_fixture.h"
#include "filesizelimit.h"
#include "generate/photopage.h"

#include <QRegularExpression>

namespace {

// The lines of the output box that a block puts in front of its captions.
qsizetype captionCountOfBlock(const QString &output, const QString &pageName)
{
    // A block is its div line, the link line, the img line, the captions and a closing div line.
    // With the link at index 2 and captions at 4 and 5, start is 4, the scan stops at the closing
    // div at 6 and the result is 2. A page linked more than once is counted at its last block; -1
    // means no link at all, unlike 0 for a block without captions.
    const QStringList lines = output.split(QLatin1String("\r\n"));
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).endsWith(pageName + QLatin1String("\">")))
            start = i + 2;
    }
    if (start < 0)
        return -1;
    qsizetype end = start;
    while (end < lines.size() && !lines.at(end).endsWith(QLatin1String("</div>")))
        ++end;
    return end - start;
}

QStringList threeBlocks(const QStringList &captions = {})
{
    return {listBlock("p1.gif", "p1.gif", "One", captions), listBlock("p2.gif", "p2.gif", "Two", captions),
            listBlock("p3.gif", "p3.gif", "Three", captions)};
}

}  // namespace

// What the photo pages run does when the window is used while it yields, and
// when a page cannot be written.
class PhotoPagesDuringRunTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsChangedDuringTheRun();
    void pressesDuringTheRunAreIgnored();
    void closingTheWindowEndsTheRunBetweenPages();
    void failingWriteStopsAtThatEntry();
};

void PhotoPagesDuringRunTest::settingsChangedDuringTheRun()
{
    PagesRunWindow window;
    Form1 &form = *window.form;
    form.TextCaptionLines->setText(QStringLiteral("2"));
    QStringList blocks = threeBlocks({"c1", "c2"});
    // A fourth entry gives the edit made after p3 something to act on.
    blocks.append(listBlock("p4.gif", "p4.gif", "Four", {"c1", "c2"}));
    window.setList(blocks);
    // Taken once at the start: these edits change nothing.
    window.atYieldAfter(QStringLiteral("p1.gif"), [&form] {
        form.TextHTMLPrefix->setText(QStringLiteral("zz_"));
        form.TextPhotoPageTitle->setText(QStringLiteral("Changed"));
        form.TextIndentValue->setText(QStringLiteral("9"));
        // Consulted for every entry: these count from the next entry on.
        form.CheckIntermediate->setChecked(true);
        form.TextCaptionLines->setText(QStringLiteral("1"));
        form.TextGraphicsPath->setText(QStringLiteral("web/"));
        form.TextThumbnailPath->setText(QStringLiteral("thumbs/"));
    });
    // Out of range during the run: the entry's own captions.
    window.atYieldAfter(QStringLiteral("p2.gif"), [&form] { form.TextCaptionLines->setText(QStringLiteral("99999")); });
    // Raised past what the parse made: only the captions the entry has.
    window.atYieldAfter(QStringLiteral("p3.gif"), [&form] { form.TextCaptionLines->setText(QStringLiteral("7")); });
    window.run();

    QCOMPARE(window.photoDirectory(), QStringList({"p1.html", "p2.html", "p3.html", "p4.html"}));
    for (const QString &name : window.photoDirectory()) {
        // The list was parsed without full-size names: no page may link to one.
        const QStringList lines = pageFileLines(window.page(name));
        // A page linking a full-size photo has 152 lines and subtracts 115 at index 30, so 151 and
        // 85 show that checking the box during the run changed no page.
        QCOMPARE(lines.size(), 151);
        QCOMPARE(lines.at(30), QStringLiteral("    heightAvail = winHeight - 85;"));
        QCOMPARE(lines.at(6), QStringLiteral("<title>Guatemala 2005 Photo</title>"));
    }
    const QString output = window.output();
    QCOMPARE(captionCountOfBlock(output, "graphics/Guatemala_2005/p1.html"), 2);
    QCOMPARE(captionCountOfBlock(output, "web/p2.html"), 1);
    QCOMPARE(captionCountOfBlock(output, "web/p3.html"), 2);
    QCOMPARE(captionCountOfBlock(output, "web/p4.html"), 2);
    // Indent stays what it was at the start: 18 blanks.
    QVERIFY(output.contains(QLatin1String("\r\n") + QString(18, QLatin1Char(' '))
                            + QLatin1String("  <img src=\"thumbs/p4.gif\"")));
    // Page links carry the prefix, so a prefix taken up late would show here from p2 on.
    QVERIFY(!output.contains(QStringLiteral("zz_")));
    QCOMPARE(window.dialogs.messages.size(), 1);  // the unmeasured images only
}

void PhotoPagesDuringRunTest::pressesDuringTheRunAreIgnored()
{
    PagesRunWindow window;
    Form1 &form = *window.form;
    form.TextCaptionLines->setText(QStringLiteral("0"));
    window.setList(threeBlocks());
    bool pressed = false;
    window.atYieldAfter(QStringLiteral("p2.gif"), [&form, &pressed] {
        // Proves the presses took place; otherwise the test would also pass if the timer never saw
        // p2.gif.
        pressed = true;
        QTest::mouseClick(form.CommandStartIndividualPages, Qt::LeftButton);
        QTest::mouseClick(form.CommandClearTextDebug, Qt::LeftButton);
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QTest::mouseClick(form.CommandStartSlideshow, Qt::LeftButton);
    });
    window.run();

    QVERIFY(pressed);
    const QString output = window.output();
    // Text1 survives only if the press on the clear button did nothing. Three blocks and one End
    // line then rule out a second run nested in the first.
    QVERIFY(output.startsWith(QStringLiteral("Text1\r\n")));
    QCOMPARE(output.count(QStringLiteral("<div class=\"float\">")), 3);
    QCOMPARE(output.count(QStringLiteral("\r\nEnd\r\n")), 1);
    QVERIFY(output.endsWith(QStringLiteral("\r\nEnd\r\n Number Images =  3")));
    // Command1 empties the File List, so the end marker shows that this press had no effect
    // either.
    QVERIFY(form.TextFileList->text().endsWith(QStringLiteral("END")));
}

void PhotoPagesDuringRunTest::closingTheWindowEndsTheRunBetweenPages()
{
    PagesRunWindow window;
    Form1 &form = *window.form;
    form.TextCaptionLines->setText(QStringLiteral("0"));
    window.setList(threeBlocks());
    window.atYieldAfter(QStringLiteral("p1.gif"), [&form] { form.close(); });
    window.run();

    QCOMPARE(window.photoDirectory(), QStringList{"p1.html"});
    QCOMPARE(pageFileLines(window.page("p1.html")).size(), 151);
    const QString output = window.output();
    QCOMPARE(output.count(QStringLiteral("<div class=\"float\">")), 1);
    QVERIFY(!output.contains(QStringLiteral("End")));
    // Neither image of p1 exists, yet a run cut short by closing does not report unmeasured
    // images.
    QCOMPARE(window.dialogs.messages, QStringList());
}

void PhotoPagesDuringRunTest::failingWriteStopsAtThatEntry()
{
    PagesRunWindow window;
    Form1 &form = *window.form;
    form.TextCaptionLines->setText(QStringLiteral("0"));
    // The second page is far larger than the first, and has an old page.
    const QString longAlt(6000, QLatin1Char('w'));
    window.setList({listBlock("p1.gif", "p1.gif", "One"), listBlock("p2.gif", "p2.gif", longAlt),
                    listBlock("p3.gif", "p3.gif", "Three")});
    PhotoPage old;
    old.imageName = QStringLiteral("p2.gif");
    old.altText = QStringLiteral("the old page of p2");
    const QByteArray oldPage = photoPageBytes(old);
    window.addPhoto(QStringLiteral("p2.html"), oldPage);
    {
        // The limit object lives only for the run: the old page is written before it and the
        // results are read after it. The 6000 characters of alt text take the page of p2 past the
        // limit while that of p1 stays below.
        FileSizeLimit limit(10000);
        QVERIFY(limit.isSet());
        window.run();
    }

    const QStringList first = pageFileLines(window.page("p1.html"));
    QCOMPARE(first.size(), 151);
    QCOMPARE(first.last(), QStringLiteral("</html>"));
    // The old page must survive byte for byte, so a new page may not be written straight over it.
    QCOMPARE(window.page("p2.html"), oldPage);
    // No third page, and no temporary file left behind.
    QCOMPARE(window.photoDirectory(), QStringList({"p1.html", "p2.html"}));

    // The write error is the only message, although the images of p1 could not be measured.
    QCOMPARE(window.dialogs.messages.size(), 1);
    const QString message = window.dialogs.messages.first();
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write file ") + window.photos() + QStringLiteral("p2.html:\n")),
             qPrintable(message));
    QVERIFY2(
        message.contains(QRegularExpression(QStringLiteral("large|big"), QRegularExpression::CaseInsensitiveOption)),
        qPrintable(message));
    const QString output = window.output();
    QCOMPARE(output.count(QStringLiteral("<div class=\"float\">")), 1);
    QVERIFY(!output.contains(QStringLiteral("End")));
    // The box names an entry before its page is written, so after a failure it shows the one that
    // failed.
    QCOMPARE(form.TextCurrentPhoto->text(), QStringLiteral("p2.gif"));
}

QTEST_MAIN(PhotoPagesDuringRunTest)
#include "app_photopages_duringrun_test.moc"
