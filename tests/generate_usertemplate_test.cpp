// A user's own template: read as UTF-8, written with its own line breaks,
// every slot filled, and every template it cannot use refused with its line.
#include "generate/templateentry.h"
#include "generate/templatefile.h"
#include "messages/faulttext.h"

#include <QTest>

namespace {

// An entry with every value set, its names needing no escape but where the
// case says.
TemplateEntry sampleEntry()
{
    // Text is given here as Unicode and expected in the rows as UTF-8 bytes, so the á of the title
    // must come out as C3 A1. The title, alt text and captions carry markup or accents that must
    // reach the page unchanged.
    TemplateEntry entry;
    entry.title = QStringLiteral("Lac d'Atitl\u00e1n");
    entry.indexLink = QStringLiteral("../index.html");
    entry.indent = QStringLiteral("  ");
    entry.imageName = QStringLiteral("IMG_2.jpg");
    entry.altText = QStringLiteral("Boats <i>at dawn</i>");
    entry.fullSizeName = QStringLiteral("big/IMG_2.jpg");
    entry.width = 1600;
    entry.height = 1200;
    entry.thumbName = QStringLiteral("IMG_2_t.jpg");
    entry.thumbWidth = 150;
    entry.thumbHeight = 113;
    entry.captions = {QStringLiteral("Caf\u00e9 \u03a9<br>"), QStringLiteral("second line")};
    entry.pageName = QStringLiteral("IMG_2.html");
    entry.graphicsPath = QStringLiteral("graphics/");
    entry.thumbnailPath = QStringLiteral("graphics/thumbs/");
    entry.number = 2;
    entry.count = 3;
    entry.previousPage = QStringLiteral("IMG_1.html");
    entry.nextPage = QStringLiteral("IMG_3.html");
    entry.previousImage = QStringLiteral("IMG_1.jpg");
    entry.nextImage = QStringLiteral("IMG_3.jpg");
    return entry;
}

// The first entry of a list of one: no neighbours, no full-size photo.
TemplateEntry loneEntry()
{
    // Resetting the optional names and clearing the captions makes the conditions fullSize,
    // previous, next and captions all fail, which the rows with an else branch rely on. Number and
    // count become 1 so that the entry stays consistent with having no neighbours.
    TemplateEntry entry = sampleEntry();
    entry.fullSizeName.reset();
    entry.previousPage.reset();
    entry.nextPage.reset();
    entry.previousImage.reset();
    entry.nextImage.reset();
    entry.captions.clear();
    entry.number = 1;
    entry.count = 1;
    return entry;
}

// Compiles against the slot and condition names of a template entry, so a name outside that set is
// refused here, before any entry is filled in.
Result<PageTemplate> compiled(const QByteArray &bytes)
{
    return compileTemplateFile(bytes, templateEntryNames());
}

}  // namespace

// QTest keeps row values by meta type, so addColumn and QFETCH need TemplateEntry declared as one.
// The macro has to stand at global scope and ahead of its first use below.
Q_DECLARE_METATYPE(TemplateEntry)

class UserTemplateTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added. The pairs are tied by name alone, so rename both together.
    void filledAsWritten_data();
    void filledAsWritten();
    void refusedWithItsLine_data();
    void refusedWithItsLine();
    void refusalNamesTheFile();
    void asksForDoubleSizeThumbnails_data();
    void asksForDoubleSizeThumbnails();
};

void UserTemplateTest::filledAsWritten_data()
{
    // Column names and types must match the QFETCH lines of filledAsWritten exactly, since they
    // are looked up by string at run time.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TemplateEntry>("entry");
    QTest::addColumn<QByteArray>("page");

    QTest::newRow("every slot") << QByteArray("{{title}}|{{indexLink}}|{{indent}}|{{imageName}}|{{altText}}|"
                                              "{{if fullSize}}{{fullSizeName}}{{end}}|{{width}}x{{height}}|"
                                              "{{thumbName}} {{thumbWidth}}x{{thumbHeight}} {{thumb2xName}}|"
                                              "{{pageName}} {{pageLink}} {{thumbLink}} {{thumb2xLink}}|"
                                              "{{number}} of {{count}}|"
                                              "{{if previous}}{{previousPage}} {{previousImage}}{{end}}|"
                                              "{{if next}}{{nextPage}} {{nextImage}}{{end}}|"
                                              "{{if captions}}{{captions}}{{end}}\n")
                                << sampleEntry()
                                << QByteArray("Lac d'Atitl\xc3\xa1n|../index.html|  |IMG_2.jpg|Boats <i>at dawn</i>|"
                                              "big/IMG_2.jpg|1600x1200|"
                                              "IMG_2_t.jpg 150x113 IMG_2_t@2x.jpg|"
                                              "IMG_2.html graphics/IMG_2.html graphics/thumbs/IMG_2_t.jpg "
                                              "graphics/thumbs/IMG_2_t@2x.jpg|"
                                              "2 of 3|IMG_1.html IMG_1.jpg|IMG_3.html IMG_3.jpg|"
                                              "Caf\xc3\xa9 \xce\xa9<br>\nsecond line\n");
    // All four conditions fail for this entry, so the else branches alone are written: "-",
    // "first", "last" and "none", run together without separators.
    QTest::newRow("conditions that do not hold, else") << QByteArray("{{if fullSize}}{{fullSizeName}}{{else}}-{{end}}"
                                                                     "{{if previous}}p{{else}}first{{end}}"
                                                                     "{{if next}}n{{else}}last{{end}}"
                                                                     "{{if captions}}c{{else}}none{{end}}\n")
                                                       << loneEntry() << QByteArray("-firstlastnone\n");

    // A template saved with CR LF: its pages too, the lines of if, else and
    // end swallowed with their CR LF, the captions joined by CR LF.
    const QByteArray crLf(
        "<p>{{number}}</p>\r\n{{if next}}\r\n<link rel=\"next\" href=\"{{nextPage}}\">\r\n{{else}}\r\n"
        "<!-- last -->\r\n{{end}}\r\n{{! a note }}\r\n<p>{{captions}}</p>\r\n");
    // The condition holds, so the link line stays and the else branch goes. The lines holding only
    // a tag or the note leave no blank line behind, and the two captions are joined by the
    // template's CR LF instead of a bare LF.
    QTest::newRow("CR LF, holding") << crLf << sampleEntry()
                                    << QByteArray("<p>2</p>\r\n<link rel=\"next\" href=\"IMG_3.html\">\r\n"
                                                  "<p>Caf\xc3\xa9 \xce\xa9<br>\r\nsecond line</p>\r\n");
    // Same template, other branch. With no captions the slot writes nothing, but the paragraph
    // around it remains.
    QTest::newRow("CR LF, not holding") << crLf << loneEntry()
                                        << QByteArray("<p>1</p>\r\n<!-- last -->\r\n<p></p>\r\n");
    // The template ends without a line break, and so does the page: none is added.
    QTest::newRow("LF stays LF") << QByteArray("a\n{{if next}}\nb\n{{end}}\nc") << sampleEntry()
                                 << QByteArray("a\nb\nc");
    QTest::newRow("a byte order mark is skipped, UTF-8 text kept")
        << QByteArray("\xef\xbb\xbf<meta charset=\"utf-8\">\xe2\x86\x90 {{imageName}}\n") << sampleEntry()
        << QByteArray("<meta charset=\"utf-8\">\xe2\x86\x90 IMG_2.jpg\n");
    // Exactly the limit is still accepted. The row "more slots than a template may hold" checks
    // the first slot beyond it, so the two pin the bound from both sides.
    QTest::newRow("as many slots as a template may hold")
        << QByteArray("{{count}}").repeated(mostUserTemplateSlots) << loneEntry()
        << QByteArray("1").repeated(mostUserTemplateSlots);
    // The break after the if tag belongs to the skipped branch and goes with it. The end tag
    // shares its line with y, so the CR LF after it is kept, leaving "x " and one line break.
    QTest::newRow("a tag sharing its line keeps the line break")
        << QByteArray("x {{if next}}\r\ny{{end}}\r\n") << loneEntry() << QByteArray("x \r\n");

    // Two kinds of escaping meet in a file name. Characters with a meaning in HTML become entities
    // (& to &amp;, the quote to &quot;, < to &lt;), while those with a meaning in a URL are
    // percent-encoded (# to %23, ? to %3F, % to %25). Spaces stay as they are. The @2x suffix
    // still goes before the extension of the escaped name.
    TemplateEntry hostile = sampleEntry();
    hostile.imageName = QStringLiteral("a&b \"1\"#2.jpg");
    hostile.pageName = QStringLiteral("100%.html");
    hostile.thumbName = QStringLiteral("<t>.jpg");
    hostile.nextImage = QStringLiteral("n?.jpg");
    QTest::newRow("file names as they stand in an attribute")
        << QByteArray("{{imageName}} {{pageLink}} {{thumb2xName}} {{if next}}{{nextImage}}{{end}}") << hostile
        << QByteArray("a&amp;b &quot;1&quot;%232.jpg graphics/100%25.html &lt;t&gt;@2x.jpg n%3F.jpg");

    // Names a browser would read as a scheme: in a slot of their own and
    // after an empty web path, a path; after an absolute web path, as they are.
    TemplateEntry scheme = sampleEntry();
    // The names mix case, and one starts with a space, because browsers ignore both when they look
    // for a scheme. A leading "./" turns such a name into a relative path, with the space kept
    // after it.
    scheme.imageName = QStringLiteral("javascript:document.title='x',y.jpg");
    scheme.fullSizeName = QStringLiteral(" JaVaScRiPt:f.jpg");
    scheme.pageName = QStringLiteral("javascript:document.title='x',y.html");
    scheme.thumbName = QStringLiteral("JavaScript:t.jpg");
    scheme.nextPage = QStringLiteral("data:n.html");
    scheme.nextImage = QStringLiteral("vbscript:n.jpg");
    // With no path in front, pageLink begins with the page name itself and needs the "./" too. The
    // thumbnail links begin with https, so the colon in the name can no longer end a scheme and
    // nothing is added.
    scheme.graphicsPath.clear();
    scheme.thumbnailPath = QStringLiteral("https://example.com/t/");
    QTest::newRow("file names that would begin a scheme")
        << QByteArray("{{imageName}}|{{if fullSize}}{{fullSizeName}}{{end}}|{{pageName}}|{{pageLink}}|"
                      "{{thumbName}}|{{thumbLink}}|{{thumb2xName}}|{{thumb2xLink}}|"
                      "{{if next}}{{nextPage}}|{{nextImage}}{{end}}")
        << scheme
        << QByteArray("./javascript:document.title='x',y.jpg|./ JaVaScRiPt:f.jpg|"
                      "./javascript:document.title='x',y.html|./javascript:document.title='x',y.html|"
                      "./JavaScript:t.jpg|https://example.com/t/JavaScript:t.jpg|./JavaScript:t@2x.jpg|"
                      "https://example.com/t/JavaScript:t@2x.jpg|./data:n.html|./vbscript:n.jpg");
}

void UserTemplateTest::filledAsWritten()
{
    QFETCH(QByteArray, text);
    QFETCH(TemplateEntry, entry);
    QFETCH(QByteArray, page);
    const Result<PageTemplate> compiledText = compiled(text);
    // The message may be evaluated even when the check passes, so fault() is asked for only on
    // failure. A failed check returns from the test, which keeps the dereference below from
    // running on a refused template.
    QVERIFY2(compiledText.ok(), qPrintable(compiledText.ok() ? QString() : faultText(compiledText.fault())));
    // The buffer starts with text of its own to show that filling appends to it and does not
    // replace what is there.
    QByteArray out("kept ");
    appendTemplateEntry(*compiledText, entry, out);
    QCOMPARE(out, QByteArray("kept ") + page);
}

void UserTemplateTest::refusedWithItsLine_data()
{
    // Lines count from 1, and a CR LF counts as one break. Each error is the text for a fault
    // whose path is still empty, hence the bare "line N:" at the start.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown slot") << QByteArray("<html>\r\n<title>{{titel}}</title>\r\n")
                                  << "line 2: there is no slot \"titel\"";
    QTest::newRow("a slot of the other case")
        << QByteArray("{{ImageName}}") << "line 1: there is no slot \"ImageName\"";
    QTest::newRow("unknown condition") << QByteArray("a\nb\n{{if thumb2x}}{{end}}\n")
                                       << "line 3: there is no condition \"thumb2x\"";
    // The line reported is that of the opening if, not the end of the text where its absence is
    // noticed.
    QTest::newRow("if without end") << QByteArray("a\r\n{{if next}}\r\nb\r\n") << "line 2: this if has no end";
    QTest::newRow("else outside an if") << QByteArray("{{if next}}{{end}}\n{{else}}\n")
                                        << "line 2: this else belongs to no if";
    QTest::newRow("end without if") << QByteArray("\n{{end}}") << "line 2: this end belongs to no if";
    QTest::newRow("unclosed tag") << QByteArray("a\n<img src=\"{{imageName\">\n")
                                  << "line 2: a tag opened with {{ is not closed with }}";
    // Compiling sees no entry, so a neighbour slot is refused by where it stands, even if each
    // entry filled later would have a neighbour. The next row shows that being inside some
    // condition is not enough: it must be the matching one.
    QTest::newRow("neighbour outside its condition") << QByteArray("<link rel=\"preload\" href=\"{{nextImage}}\">")
                                                     << "line 1: \"nextImage\" stands only inside \"if next\"";
    QTest::newRow("neighbour under the other condition")
        << QByteArray("{{if next}}\n{{previousImage}}\n{{end}}\n")
        << "line 2: \"previousImage\" stands only inside \"if previous\"";
    // Byte E9 opens a three-byte sequence in UTF-8, but a line feed follows where a continuation
    // byte must stand.
    QTest::newRow("windows-1252 bytes") << QByteArray("ok\ncaf\xe9\n") << "line 2: this line is not UTF-8 text";
    // E2 announces three bytes and the text ends after two.
    QTest::newRow("a cut sequence") << QByteArray("a\r\nb\r\nc\xe2\x86") << "line 3: this line is not UTF-8 text";
    QTest::newRow("more slots than a template may hold")
        << (QByteArray("{{number}}").repeated(mostUserTemplateSlots) + "\n{{count}}\n")
        << "line 2: a template holds at most 1000 slots, and this one is past them";
    // These bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow
    // even though the byte pattern is well formed.
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << "line 1: this line is not UTF-8 text";
}

void UserTemplateTest::refusedWithItsLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const Result<PageTemplate> compiledText = compiled(text);
    QVERIFY(!compiledText.ok());
    // The fault is a variant, so its kind is checked as well as its wording.
    QVERIFY(std::holds_alternative<PageFault>(compiledText.fault()));
    QCOMPARE(faultText(compiledText.fault()), error);
}

void UserTemplateTest::refusalNamesTheFile()
{
    const Result<PageTemplate> compiledText = compiled("a\n{{nope}}\n");
    QVERIFY(!compiledText.ok());
    // Compiling gets only bytes and cannot know the file's name, so the fault is copied out and
    // given its path afterwards. With a path set, the text becomes a full sentence that also says
    // no page was written.
    PageFault fault = std::get<PageFault>(compiledText.fault());
    fault.path = QStringLiteral("site/FVNPage.html");
    QCOMPARE(faultText(fault),
             QStringLiteral("The template site/FVNPage.html, line 2: there is no slot \"nope\". No page was written."));
}

void UserTemplateTest::asksForDoubleSizeThumbnails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("asks");
    QTest::newRow("none") << QByteArray("<img src=\"{{thumbLink}}\">") << false;
    QTest::newRow("thumb2xName") << QByteArray("{{thumb2xName}}") << true;
    // The answer comes from the compiled template alone, without an entry, so a slot in either
    // branch counts.
    QTest::newRow("thumb2xLink, in a branch that may not be taken")
        << QByteArray("{{if next}}{{else}}{{thumb2xLink}}{{end}}") << true;
    // Text inside a note is no slot, even when it spells a slot's name.
    QTest::newRow("only in a note") << QByteArray("{{! thumb2xName }}") << false;
}

void UserTemplateTest::asksForDoubleSizeThumbnails()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, asks);
    const Result<PageTemplate> compiledText = compiled(text);
    QVERIFY(compiledText.ok());
    QCOMPARE(namesDoubleSizeThumbnail(*compiledText), asks);
}

// The guiless main sets up no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(UserTemplateTest)
#include "generate_usertemplate_test.moc"
