/*
 * Checks the HTML pages built for single photos, from the data of one page to the bytes stored on
 * disk. A PhotoPage goes through photoPageLines for checks on text and through photoPageBytes for
 * checks on encoding and line ends, and the golden test ties the two outputs together. The
 * template compiler is tested apart from the real page, against two small tables of slots and
 * conditions. Further tests build into a buffer that already has content, update a page on disk
 * and form a page's file name from its photo's. The tests share no state, so they don't depend on
 * their order.
 */
#include "files/placefile.h"
#include "generate/pagename.h"
#include "generate/pagetemplate.h"
#include "generate/photopage.h"
#include "generate_fakephotos.h"
#include "generate_pagecompare.h"
#include "messages/faulttext.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>

// Qt Test keeps column values in QVariants, so addColumn and QFETCH need PhotoPage to be a known
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PhotoPage)

namespace {

// Gives a page with no neighbours and no full-size copy, since those optional fields are left
// unset. Several tests expect its values literally, such as width=800 height=600, so a new value
// here means new expected text there.
PhotoPage plainPage()
{
    PhotoPage page;
    page.title = QStringLiteral("Photo");
    page.indexLink = QStringLiteral("index.html");
    page.imageName = QStringLiteral("b.jpg");
    page.altText = QStringLiteral("Second");
    page.width = 800;
    page.height = 600;
    return page;
}

// A small template's names: a title, a full-size name that only a page linking
// its photo has, and that condition.
constexpr std::array<QLatin1String, 1> sampleConditions{QLatin1String("fullSize")};
// The 0 is an index into sampleConditions and ties fullSizeName to fullSize; title has no number
// and may stand outside an if. The order here is also the order in which templateStoresItsText
// passes its values.
constexpr std::array<TemplateSlot, 2> sampleSlots{TemplateSlot{QLatin1String("title")},
                                                  TemplateSlot{QLatin1String("fullSizeName"), 0}};

// The result holds either a template or a fault, so callers check ok() before they use one or the
// other.
Result<PageTemplate> compileSample(const QString &text)
{
    return PageTemplate::compile(text, {sampleSlots, sampleConditions});
}

timespec modifiedTime(const QString &path)
{
    // Starts zeroed, so a path that can't be read gives time 0, which is neither equal to nor
    // later than the fixed time in the rerun test and fails both comparisons there.
    struct stat info {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

}  // namespace

// Qt Test runs the private slots in the order of declaration. A slot with a _data partner runs
// once for each row the partner adds; the pairing goes by name alone, so both must be renamed
// together.
class PhotoPageTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesGoldenPage_data();
    void matchesGoldenPage();
    void navigationLine_data();
    void navigationLine();
    void fullSizeLinkChangesOnlyItsLines();
    void storesWindows1252AndReferences();
    void fileNamesGoInAsTheirUrls();
    void schemeNamesGoInAsPaths_data();
    void schemeNamesGoInAsPaths();
    void templateStoresItsText_data();
    void templateStoresItsText();
    void templateFaultsNameTheirLine_data();
    void templateFaultsNameTheirLine();
    void pageBuiltInAReusedBuffer();
    void rerunLeavesAnUnchangedPageAlone();
    void PageName_data();
    void PageName();
};

// The rows cover the four neighbour cases (both, none, next only, previous only), and the first
// row alone has a full-size copy.
void PhotoPageTest::matchesGoldenPage_data()
{
    QTest::addColumn<PhotoPage>("page");
    QTest::addColumn<QString>("golden");

    PhotoPage middle;
    middle.title = QStringLiteral("Guatemala <b>2005</b> \"Photo\"");
    middle.indexLink = QStringLiteral("https://www.example.com/photos/index.html");
    middle.imageName = QStringLiteral("IMG_0042_reduced.jpg");
    middle.altText = QStringLiteral("Lake Atitl\u00e1n at dawn");
    middle.fullSizeName = QStringLiteral("IMG_0042.jpg");
    middle.width = 1600;
    middle.height = 1200;
    middle.previousPage = QStringLiteral("gt_IMG_0041_reduced.html");
    middle.nextPage = QStringLiteral("gt_IMG_0043_reduced.html");
    QTest::newRow("middle page linking the full-size photo") << middle << "middle_fullsize.html";

    // Not built from plainPage, because this row needs alt text, width and height at their
    // defaults.
    PhotoPage only;
    only.title = QStringLiteral("Photo");
    only.indexLink = QStringLiteral("index.html");
    only.imageName = QStringLiteral("a.jpeg");
    QTest::newRow("only page, empty alt text, 0 x 0") << only << "only_plain.html";

    PhotoPage first;
    // The title tries two kinds of character that windows-1252 lacks: Greek letters of one UTF-16
    // unit each, and U+1F305, which takes two. The length given to fromUcs4 is 1 because it counts
    // code points.
    first.title = QStringLiteral("\u039a\u03c1\u03ae\u03c4\u03b7 2024 ") + QString::fromUcs4(U"\U0001F305", 1);
    first.indexLink = QStringLiteral("../index.html");
    first.imageName = QStringLiteral("wide.png");
    first.altText = QStringLiteral("\u017b\u00f3\u0142w \u3068 caf\u00e9 \u20ac");
    // Neither size fits a signed 16-bit number, whose largest value is 32767; stored in one, 65535
    // would come out as -1 and 32768 as -32768.
    first.width = 65535;
    first.height = 32768;
    first.nextPage = QStringLiteral("tall.html");
    QTest::newRow("first page, sizes past 32767, text beyond windows-1252") << first << "first_unicode.html";

    PhotoPage last = plainPage();
    last.imageName = QStringLiteral("c.gif");
    last.altText = QStringLiteral("Third & last");
    last.previousPage = QStringLiteral("b.html");
    QTest::newRow("last page of several") << last << "last_plain.html";
}

// On a difference the page just built is written to the temp folder and the row ends there, so the
// checks on line count and encoding run only for a page that matches its golden file.
void PhotoPageTest::matchesGoldenPage()
{
    QFETCH(PhotoPage, page);
    QFETCH(QString, golden);
    const QByteArray expected = readFileBytes(QStringLiteral(FOLVANE_TEST_DATA "/pages/") + golden);
    // Stops at an empty golden file under its own name, instead of reporting the whole page as a
    // difference.
    QVERIFY2(!expected.isEmpty(), qPrintable(golden));
    const QByteArray actual = photoPageBytes(page);
    const QString difference = pageDifference(expected, actual);
    if (!difference.isEmpty()) {
        // The name is fixed for each golden file, such as actual_only_plain.html, so a later
        // failing run overwrites the earlier output.
        const QString written = QDir::temp().filePath(QStringLiteral("actual_") + golden);
        QFile out(written);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        QFAIL(qPrintable(golden + QLatin1String(": ") + difference + QLatin1String("\n  actual page in ") + written));
    }
    // A full-size copy adds one line, the hint above the photo: 151 + 1 = 152.
    QCOMPARE(photoPageLines(page).size(), page.fullSizeName ? 152 : 151);
    // The stored page is its lines, each in windows-1252 and ending in CR LF.
    QCOMPARE(actual, textFileBytes(photoPageLines(page), Unencodable::CharacterReference));
}

void PhotoPageTest::navigationLine_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("line");
    // An empty name here stands for a missing neighbour.
    QTest::newRow("only page") << ""
                               << ""
                               << "  &lt;Prev Next&gt;<br>";
    QTest::newRow("first of several") << ""
                                      << "p2.html"
                                      << "  &lt;Prev <a href=\"p2.html\">Next&gt;</a><br>";
    QTest::newRow("last of several") << "p1.html"
                                     << ""
                                     << "  <a href=\"p1.html\">&lt;Prev</a> Next&gt;<br>";
    QTest::newRow("middle page") << "p1.html"
                                 << "p3.html"
                                 << "  <a href=\"p1.html\">&lt;Prev</a> <a href=\"p3.html\">Next&gt;</a><br>";
}

void PhotoPageTest::navigationLine()
{
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(QString, line);
    // Turns the empty string of a row into an unset optional. An optional holding an empty name
    // would still count as set.
    const auto neighbour = [](const QString &name) {
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    };
    // The same line whether the photo links to its full-size copy or not,
    // right after the link back to the index.
    for (const bool linksFullSize : {false, true}) {
        PhotoPage page = plainPage();
        if (linksFullSize)
            page.fullSizeName = QStringLiteral("b_full.jpg");
        page.previousPage = neighbour(previous);
        page.nextPage = neighbour(next);
        const QStringList lines = photoPageLines(page);
        QCOMPARE(pageLineHolding(lines, QStringLiteral("Prev")), line);
        const qsizetype backToIndex = lines.indexOf(pageLineHolding(lines, QStringLiteral("Back To Index")));
        // indexOf gives -1 for a line that isn't there, and backToIndex + 1 would then be 0 and
        // point at the first line of the page.
        QVERIFY(backToIndex > 0);
        // value() gives an empty string past the end of the list, so a page that stopped at the
        // index link would fail the comparison instead of being read out of range.
        QCOMPARE(lines.value(backToIndex + 1), line);
    }
}

// Builds the same page with and without a full-size copy, checks the lines that should differ one
// by one, then takes them out and compares the rest. A difference in any other line shows up in
// that last comparison.
void PhotoPageTest::fullSizeLinkChangesOnlyItsLines()
{
    PhotoPage plain = plainPage();
    PhotoPage linked = plain;
    linked.fullSizeName = QStringLiteral("b_full.jpg");
    QStringList plainLines = photoPageLines(plain);
    QStringList linkedLines = photoPageLines(linked);
    QCOMPARE(linkedLines.size(), 152);
    QCOMPARE(plainLines.size(), 151);

    // Each fragment picks out one line of the page, first to read it and further down to remove
    // it.
    const QString room = QStringLiteral("heightAvail = winHeight");
    const QString hint = QStringLiteral("full-res");
    const QString image = QStringLiteral("<img ");
    // The linked page takes 30 more off the window height: with winHeight at 600, heightAvail is
    // 485 here and 515 on the plain page.
    QCOMPARE(pageLineHolding(linkedLines, room), QStringLiteral("    heightAvail = winHeight - 115;"));
    QCOMPARE(pageLineHolding(plainLines, room), QStringLiteral("    heightAvail = winHeight - 85;"));
    QCOMPARE(pageLineHolding(linkedLines, hint), QStringLiteral("  <i>Click on image for full-res version</i><br>"));
    QCOMPARE(plainLines.filter(hint), QStringList());
    QCOMPARE(pageLineHolding(linkedLines, image),
             QStringLiteral("  <a href=\"b_full.jpg\"> <img src=\"b.jpg\" width=800 height=600 alt=\"Second\" "
                            "name=\"PhotoImage\" onLoad=\"ResizeImage()\"></a><br>"));
    QCOMPARE(pageLineHolding(plainLines, image),
             QStringLiteral("  <img src=\"b.jpg\" width=800 height=600 alt=\"Second\" name=\"PhotoImage\" "
                            "onLoad=\"ResizeImage()\"><br>"));
    // The hint stands right above the photo; the plain page shows the photo
    // where the hint would be.
    const qsizetype linkedImage = linkedLines.indexOf(pageLineHolding(linkedLines, image));
    QCOMPARE(linkedLines.indexOf(pageLineHolding(linkedLines, hint)), linkedImage - 1);
    QCOMPARE(plainLines.indexOf(pageLineHolding(plainLines, image)), linkedImage - 1);

    // Apart from those three lines the two pages are the same.
    for (const QString &text : {room, hint, image})
        QVERIFY(linkedLines.removeOne(pageLineHolding(linkedLines, text)));
    // The plain page has no hint to remove. Three lines off 152 and two off 151 leave 149 on both
    // sides.
    for (const QString &text : {room, image})
        QVERIFY(plainLines.removeOne(pageLineHolding(plainLines, text)));
    QCOMPARE(linkedLines, plainLines);
}

void PhotoPageTest::storesWindows1252AndReferences()
{
    PhotoPage page = plainPage();
    // é and the dash U+2013 have a byte of their own in windows-1252, E9 and 96. Omega is U+03A9,
    // so its reference is 937 in decimal. U+1F600 takes two UTF-16 units but must give the one
    // reference 128512.
    page.altText = QStringLiteral("caf\u00e9 \u03a9 ") + QString::fromUcs4(U"\U0001F600", 1)
        + QStringLiteral(" \u2013");
    const QByteArray bytes = photoPageBytes(page);
    // One byte for what windows-1252 holds, one reference per character (not
    // per UTF-16 unit) for the rest.
    const QByteArray expected = QByteArray("caf\xe9 &#937; &#128512; \x96  <br>\r\n");
    // The expected bytes go on with two blanks, a break tag and a line end, so they match the
    // place where the alt text is shown on the page and not the alt attribute, where a quote
    // follows.
    QVERIFY2(bytes.contains(expected), bytes.constData());
    QVERIFY(bytes.endsWith("</body>\r\n</html>\r\n"));
    // As many line feeds as CR LF pairs means that no line feed stands without its carriage
    // return.
    QCOMPARE(bytes.count("\r\n"), 151);
    QCOMPARE(bytes.count('\n'), 151);
}

// File names need two kinds of escaping. Characters with a meaning in a URL are percent-encoded,
// so # becomes %23 and ? becomes %3F, while &, < and > become HTML references.
void PhotoPageTest::fileNamesGoInAsTheirUrls()
{
    // The names in src and href name their files; the alt text is the list's
    // HTML and goes in as it stands.
    PhotoPage page = plainPage();
    page.imageName = QStringLiteral("AT&T <b>#1</b>.jpg");
    // This is HTML already, so its ampersand must not be escaped a second time, or the reader
    // would see the reference instead of the sign.
    page.altText = QStringLiteral("AT&amp;T");
    page.fullSizeName = QStringLiteral("AT&T?.jpg");
    page.previousPage = QStringLiteral("a&b.html");
    page.nextPage = QStringLiteral("100%.html");
    const QStringList lines = photoPageLines(page);
    QCOMPARE(
        pageLineHolding(lines, QStringLiteral("<img ")),
        QStringLiteral("  <a href=\"AT&amp;T%3F.jpg\"> <img src=\"AT&amp;T &lt;b&gt;%231&lt;/b&gt;.jpg\" width=800 "
                       "height=600 alt=\"AT&amp;T\" name=\"PhotoImage\" onLoad=\"ResizeImage()\"></a><br>"));
    QCOMPARE(pageLineHolding(lines, QStringLiteral("Prev")),
             QStringLiteral("  <a href=\"a&amp;b.html\">&lt;Prev</a> <a href=\"100%25.html\">Next&gt;</a><br>"));
}

// A browser ignores blanks at the start of a link and the case of a scheme, so the second row
// needs the same ./ as the first. The last row keeps its name because a scheme has to begin with a
// letter.
void PhotoPageTest::schemeNamesGoInAsPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain colon name") << "javascript:document.title='x',y.html"
                                      << "./javascript:document.title='x',y.html";
    QTest::newRow("leading blank, mixed case") << " JaVaScRiPt:alert(1).html"
                                               << "./ JaVaScRiPt:alert(1).html";
    // PageName cuts jpg, adds html and puts the prefix in front, which joins the parts into
    // javascript:alert(1).html. The leading :: is needed because a slot of this class has the same
    // name and hides the function.
    QTest::newRow("HTMLPrefix with the name forms the scheme")
        << ::PageName(":alert(1).jpg", "javascript") << "./javascript:alert(1).html";
    QTest::newRow("no scheme: colon first, as it stands") << ":x.html"
                                                          << ":x.html";
}

// One name fills the four fields that end up in a link or image address, so each of the two lines
// checked holds the written form twice.
void PhotoPageTest::schemeNamesGoInAsPaths()
{
    // The photo, its full-size copy and both neighbours' pages: a click on
    // any of them opens a file, whatever its name.
    QFETCH(QString, name);
    QFETCH(QString, written);
    PhotoPage page = plainPage();
    page.imageName = name;
    page.fullSizeName = name;
    page.previousPage = name;
    page.nextPage = name;
    const QStringList lines = photoPageLines(page);
    QCOMPARE(pageLineHolding(lines, QStringLiteral("<img ")),
             "  <a href=\"" + written + "\"> <img src=\"" + written
                 + "\" width=800 height=600 alt=\"Second\" name=\"PhotoImage\" onLoad=\"ResizeImage()\"></a><br>");
    QCOMPARE(pageLineHolding(lines, QStringLiteral("Prev")),
             "  <a href=\"" + written + "\">&lt;Prev</a> <a href=\"" + written + "\">Next&gt;</a><br>");
}

void PhotoPageTest::templateStoresItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fullSize");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lines end in CR LF") << "a\n\nb\n" << false << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("a file saved with CR LF") << "a\r\nb\r\n" << false << QByteArray("a\r\nb\r\n");
    // The mark is dropped at the start of the text. As a character that windows-1252 lacks, it
    // would otherwise be written as a reference before the a.
    QTest::newRow("byte order mark") << "\uFEFFa\n" << false << QByteArray("a\r\n");
    QTest::newRow("slot") << "<title>{{title}}</title>\n" << false << QByteArray("<title>T \xe9 &#937;</title>\r\n");
    QTest::newRow("fixed text in windows-1252") << "caf\u00e9 \u03a9\n" << false << QByteArray("caf\xe9 &#937;\r\n");
    QTest::newRow("if within a line, holding") << "<{{if fullSize}}{{fullSizeName}}{{end}}>\n"
                                               << true << QByteArray("<f.jpg>\r\n");
    QTest::newRow("if within a line, not holding") << "<{{if fullSize}}{{fullSizeName}}{{end}}>\n"
                                                   << false << QByteArray("<>\r\n");
    // Each tag stands alone on its line and takes the line end with it, so seven template lines
    // give three stored ones: a, then b or c, then d.
    const QString lines = QStringLiteral("a\n{{if fullSize}}\nb\n{{else}}\nc\n{{end}}\nd\n");
    QTest::newRow("lines of if, else and end are not stored, holding")
        << lines << true << QByteArray("a\r\nb\r\nd\r\n");
    QTest::newRow("lines of if, else and end are not stored, not holding")
        << lines << false << QByteArray("a\r\nc\r\nd\r\n");
    // The first note fills its lines and goes together with the line break after it. The second
    // stands within a line, where only the note itself goes and the blank before it stays.
    QTest::newRow("note over lines") << "{{! says\nnothing }}\na {{! nor here }}b\n" << false << QByteArray("a b\r\n");
    // An else belongs to the innermost open if. With fullSize true, 1 and 2 are written, and 3 and
    // 4 are skipped.
    QTest::newRow("nested ifs") << "{{if fullSize}}1{{if fullSize}}2{{else}}3{{end}}{{else}}4{{end}}\n"
                                << true << QByteArray("12\r\n");
    // Two blanks before the tag are enough to count as sharing the line. The break after the if
    // and the y belong to the skipped part; the blanks and the break after the end tag remain.
    QTest::newRow("a tag that shares its line keeps the line break") << "x\n  {{if fullSize}}\ny{{end}}\n"
                                                                     << false << QByteArray("x\r\n  \r\n");
    // A tag begins with two opening braces in a row, so closing braces without them are text too.
    QTest::newRow("single braces are text") << "{ a } {b}}\n" << false << QByteArray("{ a } {b}}\r\n");
}

void PhotoPageTest::templateStoresItsText()
{
    QFETCH(QString, text);
    QFETCH(bool, fullSize);
    QFETCH(QByteArray, bytes);
    const Result<PageTemplate> compiled = compileSample(text);
    // The message may be built even when the check passes, so faultText is called only for a
    // result that failed.
    QVERIFY2(compiled.ok(), qPrintable(compiled.ok() ? QString() : faultText(compiled.fault())));
    // Values go by position, the first to title and the second to fullSizeName. The second is
    // passed even when fullSize is false, and the rows with false expect no f.jpg in the output.
    const std::array<QStringView, 2> values{u"T \u00e9 \u03a9", u"f.jpg"};
    const std::array<bool, 1> conditions{fullSize};
    // Text already in the buffer shows that append adds at the end and keeps what it is given.
    QByteArray out("kept ");
    compiled->append(out, values, conditions);
    QCOMPARE(out, QByteArray("kept ") + bytes);
}

void PhotoPageTest::templateFaultsNameTheirLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown slot") << "a\n{{titel}}\n"
                                  << "line 2: there is no slot \"titel\"";
    // Names are compared with their case, so fullsize doesn't match fullSize.
    QTest::newRow("unknown condition") << "{{if fullsize}}{{end}}\n"
                                       << "line 1: there is no condition \"fullsize\"";
    QTest::newRow("if without end") << "a\n{{if fullSize}}\nb\n"
                                    << "line 2: this if has no end";
    QTest::newRow("end without if") << "a\n\n{{end}}\n"
                                    << "line 3: this end belongs to no if";
    QTest::newRow("else without if") << "{{else}}\n"
                                     << "line 1: this else belongs to no if";
    // The first else uses up the if, so a second one before the end is reported like an else with
    // no if around it.
    QTest::newRow("second else") << "{{if fullSize}}{{else}}\n{{else}}{{end}}\n"
                                 << "line 2: this else belongs to no if";
    QTest::newRow("tag not closed") << "a\nb {{title\n"
                                    << "line 2: a tag opened with {{ is not closed with }}";
    QTest::newRow("slot outside its condition") << "{{fullSizeName}}\n"
                                                << "line 1: \"fullSizeName\" stands only inside \"if fullSize\"";
    // Standing between if and end isn't enough. This slot is in the else part, which is written
    // when fullSize is false.
    QTest::newRow("slot where its condition does not hold")
        << "{{if fullSize}}\n{{else}}\n{{fullSizeName}}\n{{end}}\n"
        << "line 3: \"fullSizeName\" stands only inside \"if fullSize\"";
}

void PhotoPageTest::templateFaultsNameTheirLine()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const Result<PageTemplate> compiled = compileSample(text);
    // A template that does not compile gives no page at all, only its fault.
    QVERIFY(!compiled.ok());
    QVERIFY(std::holds_alternative<PageFault>(compiled.fault()));
    QCOMPARE(faultText(compiled.fault()), error);
}

// Builds two pages into one buffer in turn and compares each with what photoPageBytes gives for
// the same data. Unlike append on a template, buildPhotoPageBytes replaces the buffer's earlier
// content.
void PhotoPageTest::pageBuiltInAReusedBuffer()
{
    PhotoPage first = plainPage();
    // Makes the first page far longer than the second, so bytes left over after the second build
    // would show in the comparison.
    first.altText = QString(2000, QLatin1Char('a'));
    PhotoPage second = plainPage();
    second.previousPage = QStringLiteral("a.html");
    QByteArray buffer("left from before");
    buildPhotoPageBytes(first, buffer);
    QCOMPARE(buffer, photoPageBytes(first));
    const char *room = buffer.constData();
    // A shorter page after a longer one: the same room, none of the old bytes.
    buildPhotoPageBytes(second, buffer);
    QCOMPARE(buffer, photoPageBytes(second));
    QCOMPARE(buffer.constData(), room);
}

// Calls updateFile four times on one path: to create the page, with the same bytes, with other
// bytes of the same length, and with a longer page. The second call must report Unchanged and
// leave the file's time alone; the last two must replace the content.
void PhotoPageTest::rerunLeavesAnUnchangedPageAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.html"));
    PhotoPage page = plainPage();
    QVERIFY(updateFile(path, photoPageBytes(page), Durability::Unsynced).ok());
    // Lies many years back, because only whole seconds are compared: with the real time, a rewrite
    // within the same second would go unnoticed.
    const timespec longAgo{1000000000, 0};
    // utimensat takes the access time first and the modification time second; the test reads back
    // only the second.
    const timespec times[2]{longAgo, longAgo};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    const Result<Placed> again = updateFile(path, photoPageBytes(page), Durability::Unsynced);
    QVERIFY(again.ok());
    QVERIFY(*again == Placed::Unchanged);
    QCOMPARE(modifiedTime(path).tv_sec, longAgo.tv_sec);

    // The photo measured anew at another size of as many digits: a page of the
    // same length with other bytes.
    const QByteArray before = photoPageBytes(page);
    // 800 and 900 both have three digits, so a comparison by length alone would take the new page
    // for the old one.
    page.width = 900;
    const QByteArray after = photoPageBytes(page);
    QCOMPARE(after.size(), before.size());
    const Result<Placed> remeasured = updateFile(path, after, Durability::Unsynced);
    QVERIFY(remeasured.ok());
    QVERIFY(*remeasured != Placed::Unchanged);
    QCOMPARE(readFileBytes(path), after);
    QVERIFY(modifiedTime(path).tv_sec > longAgo.tv_sec);

    page.altText = QStringLiteral("Second, renamed");
    const Result<Placed> changed = updateFile(path, photoPageBytes(page), Durability::Unsynced);
    QVERIFY(changed.ok());
    QVERIFY(*changed != Placed::Unchanged);
    QCOMPARE(readFileBytes(path), photoPageBytes(page));
    // Hidden files are listed as well, so a temporary file left beside the page would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"b.html"});
}

// The last three characters go and html is added, so IMG_0001.jpg keeps its dot. With a
// four-letter extension four characters go: a.jpeg becomes a.html, not a.jhtml.
void PhotoPageTest::PageName_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("pageName");
    QTest::newRow("three-letter extension") << "IMG_0001.jpg"
                                            << ""
                                            << "IMG_0001.html";
    QTest::newRow("prefix") << "IMG_0001.JPG"
                            << "gt_"
                            << "gt_IMG_0001.html";
    QTest::newRow("four-letter extension dropped whole") << "a.jpeg"
                                                         << ""
                                                         << "a.html";
    QTest::newRow("webp") << "IMG_0001.webp"
                          << "gt_"
                          << "gt_IMG_0001.html";
    // A dot as the first character starts no extension, so only three characters go: .jpeg is cut
    // to .j and becomes .jhtml.
    QTest::newRow("dot as the first character") << ".jpeg"
                                                << ""
                                                << ".jhtml";
    QTest::newRow("a dot farther in, three-letter extension") << "v1.2.jpg"
                                                              << ""
                                                              << "v1.2.html";
    // Three characters go even without a dot: sunset loses set and becomes sunhtml.
    QTest::newRow("no extension: last three dropped anyway") << "sunset"
                                                             << ""
                                                             << "sunhtml";
    QTest::newRow("exactly three characters") << "abc"
                                              << "p_"
                                              << "p_html";
    QTest::newRow("prefix holding a path piece") << "x.png"
                                                 << "pages/"
                                                 << "pages/x.html";
    QTest::newRow("beyond windows-1252") << "\u65e5\u672c.jpg"
                                         << ""
                                         << "\u65e5\u672c.html";
}

void PhotoPageTest::PageName()
{
    QFETCH(QString, imageName);
    QFETCH(QString, prefix);
    QFETCH(QString, pageName);
    QCOMPARE(::PageName(imageName, prefix), pageName);
}

// Supplies a main with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PhotoPageTest)
#include "generate_photopage_test.moc"
