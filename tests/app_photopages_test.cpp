/*
 * Sets up photos, thumbnails, settings and a photo list in a temporary gallery, clicks the photo
 * pages button once or twice, and compares everything the run leaves behind. Pages are checked
 * whole, against stored files, photoPageBytes or literal bytes, or by single lines where only
 * those differ between entries. The output box is compared as one exact string, so blanks, line
 * breaks and the order of attributes all count. Settings have to be in their boxes before run(),
 * and results can be read as soon as it returns.
 */
#include "app_photopages_fixture.h"
#include "generate/photopage.h"
#include "generate_pagecompare.h"

#include <QScopeGuard>

namespace {

QByteArray goldenPage(const QString &name)
{
    // The macro has to expand to a string literal, since it is joined to the subdirectory at
    // compile time.
    return readFileBytes(QStringLiteral(FOLVANE_TEST_DATA "/pages/") + name);
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: here that
// ends the test itself and reports its line. The arguments swap places on the way, as
// pageDifference takes the expected page first, and an empty difference means equal pages. The
// do/while makes it one statement and keeps the local name apart between uses.
#define COMPARE_PAGE(actual, expected)                                                                                 \
    do {                                                                                                               \
        const QString difference = pageDifference((expected), (actual));                                               \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                                        \
    } while (false)

}  // namespace

// The photo pages run through the real window, on a temporary gallery: the
// settings read from the boxes at the click, the pages and the output box, the
// Current Photo box and the message boxes. What the run refuses before writing
// anything is the run core's (runs_core_test).
class PhotoPagesRunTest : public QObject
{
    Q_OBJECT

private slots:
    void threeEntriesLinkingFullSizePhotos();
    void oneEntryWithAMissingPhoto();
    void twoEntriesReplaceOldPagesAndAppendTwice();
    void siteTemplatesAreUsedAndNamed();
};

void PhotoPagesRunTest::threeEntriesLinkingFullSizePhotos()
{
    PagesRunWindow window;
    window.addPhoto(QStringLiteral("IMG_0041_reduced.jpg"), cameraLikeJpeg(640, 480));
    window.addPhoto(QStringLiteral("IMG_0042_reduced.jpg"), cameraLikeJpeg(1600, 1200));
    // 65535 is the largest side a JPEG header can hold. This photo and its thumbnail of 33000 x
    // 32768 have sides above 32767, which would come out negative if they were kept in a signed
    // 16-bit number.
    window.addPhoto(QStringLiteral("IMG_0043_reduced.jpg"), cameraLikeJpeg(40000, 65535));
    window.addThumb(QStringLiteral("IMG_0041_reduced_t.jpg"), cameraLikeJpeg(120, 90));
    window.addThumb(QStringLiteral("IMG_0042_reduced_t.jpg"), cameraLikeJpeg(160, 120));
    window.addThumb(QStringLiteral("IMG_0043_reduced_t.jpg"), cameraLikeJpeg(33000, 32768));
    Form1 &form = *window.form;
    form.TextIndexLink->setText(QStringLiteral("https://www.example.com/photos/index.html"));
    form.TextPhotoPageTitle->setText(QStringLiteral("Guatemala <b>2005</b> \"Photo\""));
    form.TextHTMLPrefix->setText(QStringLiteral("gt_"));
    form.TextCaptionLines->setText(QStringLiteral("2"));
    form.TextIndentValue->setText(QStringLiteral("2"));
    // Makes the run link full-size photos, whose names are the list's names without "_reduced". It
    // is set before the click because the list is parsed for those names when the run starts.
    form.CheckIntermediate->setChecked(true);
    // Two caption lines are asked for, so the empty line of the middle entry is its second caption
    // and not yet the gap before the next block.
    window.setList({
        listBlock("IMG_0041_reduced.jpg", "IMG_0041_reduced_t.jpg", "Shore", {"<br>", "<br>"}),
        listBlock("IMG_0042_reduced.jpg", "IMG_0042_reduced_t.jpg", "Lake Atitl\u00e1n at dawn",
                  {"Caption <i>one</i>", ""}),
        listBlock("IMG_0043_reduced.jpg", "IMG_0043_reduced_t.jpg", "Volcano", {"a", "b"}),
    });
    window.run();

    QCOMPARE(window.dialogs.messages, QStringList());
    // Names sort by case here, capitals first, which puts the photos before the pages with their
    // gt_ prefix.
    QCOMPARE(window.photoDirectory(),
             QStringList({"IMG_0041_reduced.jpg", "IMG_0042_reduced.jpg", "IMG_0043_reduced.jpg",
                          "gt_IMG_0041_reduced.html", "gt_IMG_0042_reduced.html", "gt_IMG_0043_reduced.html"}));
    // The middle entry has a neighbour on both sides and is compared whole; for the first and last
    // pages the lines that depend on their position or size are enough.
    COMPARE_PAGE(window.page("gt_IMG_0042_reduced.html"), goldenPage("middle_fullsize.html"));

    const QStringList first = pageFileLines(window.page("gt_IMG_0041_reduced.html"));
    // The full-size link costs one line, so there are 152 and not 151, and the image and
    // navigation lines sit at 137 and 141 instead of 136 and 140. The height kept free is 115
    // instead of 85.
    QCOMPARE(first.size(), 152);
    QCOMPARE(first.at(30), QStringLiteral("    heightAvail = winHeight - 115;"));
    QCOMPARE(first.at(137),
             QStringLiteral("  <a href=\"IMG_0041.jpg\"> <img src=\"IMG_0041_reduced.jpg\" width=640 "
                            "height=480 alt=\"Shore\" name=\"PhotoImage\" "
                            "onLoad=\"ResizeImage()\"></a><br>"));
    QCOMPARE(first.at(141), QStringLiteral("  &lt;Prev <a href=\"gt_IMG_0042_reduced.html\">Next&gt;</a><br>"));
    const QStringList last = pageFileLines(window.page("gt_IMG_0043_reduced.html"));
    QCOMPARE(last.at(15), QStringLiteral("trueHeight = 65535;"));
    QCOMPARE(last.at(16), QStringLiteral("trueWidth = 40000;"));
    QCOMPARE(last.at(141), QStringLiteral("  <a href=\"gt_IMG_0042_reduced.html\">&lt;Prev</a> Next&gt;<br>"));

    // The run adds to the text already in the box, starting with a line break of its own. An
    // indent of 2 puts the div lines at two blanks and the lines inside them at four, so the empty
    // caption becomes a line of four blanks. Captions keep their HTML tags as typed.
    const QString expectedOutput = QStringLiteral(
        "Text1\r\n"
        "  <div class=\"float\">\r\n"
        "    <a href=\"graphics/Guatemala_2005/gt_IMG_0041_reduced.html\">\r\n"
        "    <img src=\"graphics/Guatemala_2005/thumbnails/IMG_0041_reduced_t.jpg\" height=90 width=120 "
        "border=0 alt=\"Shore\"></a><br>\r\n"
        "    <br>\r\n"
        "    <br>\r\n"
        "  </div>\r\n"
        "\r\n"
        "  <div class=\"float\">\r\n"
        "    <a href=\"graphics/Guatemala_2005/gt_IMG_0042_reduced.html\">\r\n"
        "    <img src=\"graphics/Guatemala_2005/thumbnails/IMG_0042_reduced_t.jpg\" height=120 width=160 "
        "border=0 alt=\"Lake Atitl\u00e1n at dawn\"></a><br>\r\n"
        "    Caption <i>one</i>\r\n"
        "    \r\n"
        "  </div>\r\n"
        "\r\n"
        "  <div class=\"float\">\r\n"
        "    <a href=\"graphics/Guatemala_2005/gt_IMG_0043_reduced.html\">\r\n"
        "    <img src=\"graphics/Guatemala_2005/thumbnails/IMG_0043_reduced_t.jpg\" height=32768 width=33000 "
        "border=0 alt=\"Volcano\"></a><br>\r\n"
        "    a\r\n"
        "    b\r\n"
        "  </div>\r\n"
        "\r\n"
        "End\r\n"
        " Number Images =  3");
    QCOMPARE(window.output(), expectedOutput);
    QCOMPARE(form.TextCurrentPhoto->text(), QStringLiteral("IMG_0043_reduced.jpg"));
}

void PhotoPagesRunTest::oneEntryWithAMissingPhoto()
{
    PagesRunWindow window;
    // GIF data under a .jpeg name: the 100 x 75 found in the output shows that the size is read
    // from the content, whatever the extension says.
    window.addThumb(QStringLiteral("a_t.jpeg"), gifHeader(100, 75));
    Form1 &form = *window.form;
    form.TextIndexLink->setText(QStringLiteral("index.html"));
    form.TextPhotoPageTitle->setText(QStringLiteral("Photo"));
    form.TextIndentValue->setText(QStringLiteral("0"));
    form.TextCaptionLines->setText(QStringLiteral("0"));
    // Even with an empty box the output starts with a line break, which the expected text below
    // includes.
    form.TextDebug->setText(QString());
    window.setList({listBlock("a.jpeg", "a_t.jpeg", "")});
    window.run();

    // The four-letter extension is dropped whole; the photo, missing,
    // measures 0 x 0 and still gets its page.
    QCOMPARE(window.photoDirectory(), QStringList{"a.html"});
    COMPARE_PAGE(window.page("a.html"), goldenPage("only_plain.html"));
    QCOMPARE(window.output(),
             QStringLiteral("\r\n<div class=\"float\">\r\n"
                            "  <a href=\"graphics/Guatemala_2005/a.html\">\r\n"
                            "  <img src=\"graphics/Guatemala_2005/thumbnails/a_t.jpeg\" height=75 width=100 "
                            "border=0 alt=\"\"></a><br>\r\n"
                            "</div>\r\n\r\nEnd\r\n Number Images =  1"));
    QCOMPARE(window.dialogs.messages.size(), 1);
    const QString message = window.dialogs.messages.first();
    QVERIFY2(message.startsWith(QStringLiteral("1 photo could not be measured")), qPrintable(message));
    QVERIFY2(message.contains(window.photos() + QStringLiteral("a.jpeg")), qPrintable(message));
    // The thumbnail was measured, so only the photo may be named.
    QVERIFY2(!message.contains(QStringLiteral("a_t.jpeg")), qPrintable(message));
}

void PhotoPagesRunTest::twoEntriesReplaceOldPagesAndAppendTwice()
{
    PagesRunWindow window;
    window.addPhoto(QStringLiteral("x.gif"), gifHeader(800, 600));
    window.addPhoto(QStringLiteral("y.gif"), gifHeader(300, 200));
    window.addThumb(QStringLiteral("x.gif"), gifHeader(80, 60));
    // An old page, longer than the new one, and left over from another run.
    PhotoPage old;
    old.imageName = QStringLiteral("x.gif");
    // The long alt text makes the old page much larger than the new one, so any tail left by a
    // write that did not cut the file would fail the comparison.
    old.altText = QString(20000, QLatin1Char('z'));
    window.addPhoto(QStringLiteral("x.html"), photoPageBytes(old));
    Form1 &form = *window.form;
    form.TextCaptionLines->setText(QStringLiteral("0"));
    form.TextGraphicsPath->setText(QString());
    form.TextThumbnailPath->setText(QStringLiteral("t/"));
    window.setList({listBlock("x.gif", "x.gif", "X"), listBlock("y.gif", "y.gif", "Y")});
    // The second run meets the pages of the first one and must replace them, while its output is
    // added after the earlier text.
    window.run();
    window.run();

    // Title and index link were left at the window's own starting values, so they are read from
    // the boxes. The previous page stays unset because x comes first in the list.
    PhotoPage x;
    x.title = form.TextPhotoPageTitle->text();
    x.indexLink = form.TextIndexLink->text();
    x.imageName = QStringLiteral("x.gif");
    x.altText = QStringLiteral("X");
    x.width = 800;
    x.height = 600;
    x.nextPage = QStringLiteral("y.html");
    COMPARE_PAGE(window.page("x.html"), photoPageBytes(x));
    const QStringList y = pageFileLines(window.page("y.html"));
    QCOMPARE(y.size(), 151);
    QCOMPARE(y.at(30), QStringLiteral("    heightAvail = winHeight - 85;"));
    QCOMPARE(y.at(136),
             QStringLiteral("  <img src=\"y.gif\" width=300 height=200 alt=\"Y\" name=\"PhotoImage\" "
                            "onLoad=\"ResizeImage()\"><br>"));
    QCOMPARE(y.at(140), QStringLiteral("  <a href=\"x.html\">&lt;Prev</a> Next&gt;<br>"));
    QCOMPARE(window.photoDirectory(), QStringList({"x.gif", "x.html", "y.gif", "y.html"}));

    const QString indent(18, QLatin1Char(' '));
    // With an empty graphics path the link is the bare page name. The missing thumbnail of y still
    // gets its img line, with 0 for both sides. The text starts with a line break and ends without
    // one, so two runs can simply be joined below.
    const QString oneRun = QLatin1String("\r\n") + indent + QLatin1String("<div class=\"float\">\r\n") + indent
        + QLatin1String("  <a href=\"x.html\">\r\n") + indent
        + QLatin1String("  <img src=\"t/x.gif\" height=60 width=80 border=0 alt=\"X\"></a><br>\r\n") + indent
        + QLatin1String("</div>\r\n\r\n") + indent + QLatin1String("<div class=\"float\">\r\n") + indent
        + QLatin1String("  <a href=\"y.html\">\r\n") + indent
        + QLatin1String("  <img src=\"t/y.gif\" height=0 width=0 border=0 alt=\"Y\"></a><br>\r\n") + indent
        + QLatin1String("</div>\r\n\r\nEnd\r\n Number Images =  2");
    QCOMPARE(window.output(), QLatin1String("Text1") + oneRun + oneRun);
    // The one thumbnail missing is told about after each run.
    QCOMPARE(window.dialogs.messages.size(), 2);
    QVERIFY(window.dialogs.messages.at(1).startsWith(QStringLiteral("1 thumbnail could not be measured")));
}

void PhotoPagesRunTest::siteTemplatesAreUsedAndNamed()
{
    // The site's folder is the current folder, where FVNDefault.ini is read.
    QTemporaryDir site;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(site.path()));
    // Declared after the temporary folder and so destroyed before it: the old current folder is
    // back before the site folder is removed, also when a failed check leaves the test early.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    // The names are relative, so the current folder has to be switched first. The if and end lines
    // stand alone here to show that they vanish with their line breaks: page a has two lines, and
    // page b, which has no next page, has one.
    QVERIFY(writeFileBytes("FVNPage.html",
                           "<title>{{title}} \xe2\x80\x94 {{number}}/{{count}}</title>\n"
                           "{{if next}}\n<link rel=\"next\" href=\"{{nextPage}}\">\n{{end}}\n"));
    QVERIFY(writeFileBytes("FVNIndex.html",
                           "<a href=\"{{pageLink}}\"><img src=\"{{thumbLink}}\" "
                           "width={{thumbWidth}}></a>\n"));

    PagesRunWindow window;
    window.addPhoto(QStringLiteral("a.jpg"), gifHeader(640, 480));
    window.addThumb(QStringLiteral("a_t.jpg"), gifHeader(100, 75));
    window.addPhoto(QStringLiteral("b.jpg"), gifHeader(640, 480));
    window.addThumb(QStringLiteral("b_t.jpg"), gifHeader(100, 75));
    Form1 &form = *window.form;
    form.TextPhotoPageTitle->setText(QStringLiteral("Lake"));
    form.TextCaptionLines->setText(QStringLiteral("0"));
    form.TextGraphicsPath->setText(QStringLiteral("g/"));
    form.TextThumbnailPath->setText(QStringLiteral("t/"));
    form.TextDebug->setText(QString());
    window.setList({listBlock("a.jpg", "a_t.jpg", "A"), listBlock("b.jpg", "b_t.jpg", "B")});
    window.run();

    QCOMPARE(window.dialogs.messages, QStringList());
    // Compared as bytes: the template's plain LF endings and the UTF-8 dash must reach the page
    // unchanged.
    QCOMPARE(window.page("a.html"),
             QByteArray("<title>Lake \xe2\x80\x94 1/2</title>\n<link rel=\"next\" href=\"b.html\">\n"));
    QCOMPARE(window.page("b.html"), QByteArray("<title>Lake \xe2\x80\x94 2/2</title>\n"));
    const QString pageTemplate = QDir::toNativeSeparators(QDir(site.path()).absoluteFilePath("FVNPage.html"));
    const QString indexTemplate = QDir::toNativeSeparators(QDir(site.path()).absoluteFilePath("FVNIndex.html"));
    // The index template replaces the built-in block completely, so there is no div, no indent and
    // no empty line between entries. Its LF becomes CR LF in the box, unlike in the pages. The
    // closing sentence names both templates by full path with the platform's separators.
    QCOMPARE(window.output(),
             QStringLiteral("\r\n<a href=\"g/a.html\"><img src=\"t/a_t.jpg\" width=100></a>\r\n"
                            "<a href=\"g/b.html\"><img src=\"t/b_t.jpg\" width=100></a>\r\n"
                            "End\r\n Number Images =  2\r\n"
                            "Photo pages from the template %1, index code from the template %2.")
                 .arg(pageTemplate, indexTemplate));

    // A template the run cannot use: one message box, naming the file, the
    // line and the slot, and no page or line written.
    QVERIFY(writeFileBytes("FVNPage.html", "<title>{{title}}</title>\n<img src=\"{{image}}\">\n"));
    // Removing one page and emptying the box make the refusal visible: b.html would come back if
    // the run wrote pages, while a.html is merely left from the first run. The window is the same,
    // so the changed template has to be read again at the click.
    QVERIFY(QFile::remove(window.photos() + "b.html"));
    form.TextDebug->setText(QString());
    window.run();
    // The first run recorded no message, so the list holds the refusal alone.
    QCOMPARE(window.dialogs.messages,
             QStringList{QStringLiteral("The template FVNPage.html, line 2: there is no slot \"image\". No page was "
                                        "written.")});
    QCOMPARE(window.photoDirectory(), (QStringList{"a.html", "a.jpg", "b.jpg"}));
    QCOMPARE(window.output(), QString());
}

// QTEST_MAIN creates the QApplication that the real window needs. The moc include has to follow
// the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(PhotoPagesRunTest)
#include "app_photopages_test.moc"
