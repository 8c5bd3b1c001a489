/*
 * Checks the HTML block written for one thumbnail and the file names that go into it. Most tests
 * start from sampleBlock, change a few fields, pass the block to thumbnailCodeLines and compare
 * lines by position. File names are checked both through urlNameInAttribute alone and inside a
 * whole block, so the two have to agree on escaping. The names of double-size thumbnails have a
 * table of their own and use no block.
 */
#include "generate/doublesizename.h"
#include "generate/indent.h"
#include "generate/pagename.h"
#include "generate/thumbnailcode.h"
#include "generate/urlname.h"

#include <QTest>

namespace {

// The alt text holds raw quotes and tags because it goes in unchanged, and the second caption is
// empty to show that it still gets a line. captionLines is kept apart from the captions
// themselves, so tests can make the two disagree.
ThumbnailBlock sampleBlock()
{
    ThumbnailBlock block;
    block.indent = Indent(4);
    block.graphicsPath = QStringLiteral("graphics/g/");
    block.pageName = QStringLiteral("IMG_1.html");
    block.thumbnailPath = QStringLiteral("graphics/g/thumbnails/");
    block.thumbName = QStringLiteral("IMG_1_t.jpg");
    block.width = 120;
    block.height = 90;
    block.altText = QStringLiteral("A \"quoted\" <i>alt</i>");
    block.captions = {QStringLiteral("First caption"), QString()};
    block.captionLines = 2;
    return block;
}

}  // namespace

class ThumbnailCodeTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeBlock();
    void captionCount_data();
    void captionCount();
    void noIndentAndEmptyPaths();
    void fileNamesGoInAsTheirUrls_data();
    void fileNamesGoInAsTheirUrls();
    void noNameGivesItsLinkAScheme_data();
    void noNameGivesItsLinkAScheme();
    void doubleSizeNames_data();
    void doubleSizeNames();
};

// The outer lines stand at the indent of 4 and the inner ones at 6. The empty caption leaves a
// line of six blanks, while the last line is wholly empty, so two captions make seven lines.
void ThumbnailCodeTest::wholeBlock()
{
    const QStringList expected{
        QStringLiteral("    <div class=\"float\">"),
        QStringLiteral("      <a href=\"graphics/g/IMG_1.html\">"),
        QStringLiteral("      <img src=\"graphics/g/thumbnails/IMG_1_t.jpg\" height=90 width=120 border=0 "
                       "alt=\"A \"quoted\" <i>alt</i>\"></a><br>"),
        QStringLiteral("      First caption"),
        QStringLiteral("      "),
        QStringLiteral("    </div>"),
        QString(),
    };
    QCOMPARE(thumbnailCodeLines(sampleBlock()), expected);
}

// The number written is the smaller of captionLines and the entry's own captions, but not below 0:
// -3 and 2 give 0, 1 and 2 give 1, 5 and 2 give 2.
void ThumbnailCodeTest::captionCount_data()
{
    QTest::addColumn<int>("captionLines");
    QTest::addColumn<int>("entryCaptions");
    QTest::addColumn<int>("writtenCaptions");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("negative") << -3 << 2 << 0;
    QTest::newRow("as parsed") << 2 << 2 << 2;
    QTest::newRow("lowered during the run") << 1 << 2 << 1;
    QTest::newRow("raised during the run: only what the entry has") << 5 << 2 << 2;
    QTest::newRow("raised, entry has none") << 32767 << 0 << 0;
}

void ThumbnailCodeTest::captionCount()
{
    QFETCH(int, captionLines);
    QFETCH(int, entryCaptions);
    QFETCH(int, writtenCaptions);
    ThumbnailBlock block = sampleBlock();
    block.captions.clear();
    for (int j = 1; j <= entryCaptions; ++j)
        block.captions.append(QStringLiteral("caption %1").arg(j));
    block.captionLines = captionLines;
    const QStringList lines = thumbnailCodeLines(block);
    // Five lines don't depend on the captions: the opening div, the link, the image, the closing
    // div and the empty line. Captions start at index 3, so with two of them the closing div is at
    // index 5 of 7 lines.
    QCOMPARE(lines.size(), 5 + writtenCaptions);
    for (int j = 1; j <= writtenCaptions; ++j)
        QCOMPARE(lines.at(2 + j), QStringLiteral("      caption %1").arg(j));
    QCOMPARE(lines.at(3 + writtenCaptions), QStringLiteral("    </div>"));
    QCOMPARE(lines.last(), QString());
}

// The inner lines stand two blanks in even at indent 0. Empty paths leave the bare file names with
// no slash in front, and an empty alt text keeps its attribute. With captionLines at 1, the second
// caption leaves no line.
void ThumbnailCodeTest::noIndentAndEmptyPaths()
{
    ThumbnailBlock block = sampleBlock();
    block.indent = Indent(0);
    block.graphicsPath.clear();
    block.thumbnailPath.clear();
    block.width = 0;
    block.height = 0;
    block.altText.clear();
    block.captionLines = 1;
    const QStringList expected{
        QStringLiteral("<div class=\"float\">"),
        QStringLiteral("  <a href=\"IMG_1.html\">"),
        QStringLiteral("  <img src=\"IMG_1_t.jpg\" height=0 width=0 border=0 alt=\"\"></a><br>"),
        QStringLiteral("  First caption"),
        QStringLiteral("</div>"),
        QString(),
    };
    QCOMPARE(thumbnailCodeLines(block), expected);
}

// Blanks, commas, round brackets and accented letters stay as they are. What changes is a
// character that would end the attribute, start markup or make the URL point elsewhere.
void ThumbnailCodeTest::fileNamesGoInAsTheirUrls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("ordinary name unchanged") << "IMG_0042 Lake, été (2).jpg"
                                             << "IMG_0042 Lake, été (2).jpg";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ampersand as a reference, not a legacy entity") << "a&copy.jpg"
                                                                   << "a&amp;copy.jpg";
    QTest::newRow("markup is no markup") << "x<img src=x onerror=alert(1)>.jpg"
                                         << "x&lt;img src=x onerror=alert(1)&gt;.jpg";
    QTest::newRow("double quote cannot end the attribute") << "a\"b.jpg"
                                                           << "a&quot;b.jpg";
    QTest::newRow("percent, fragment and query name this file") << "100%_#1?.jpg"
                                                                << "100%25_%231%3F.jpg";
    // Browsers take a backslash in a web address for a slash, so this name would lead to the
    // parent folder; %5C keeps it one name.
    QTest::newRow("backslash is no folder separator") << "..\\index.jpg"
                                                      << "..%5Cindex.jpg";
}

void ThumbnailCodeTest::fileNamesGoInAsTheirUrls()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QCOMPARE(urlNameInAttribute(name), written);
    QString scratch;
    // The view may point into name or into scratch, so both have to outlive it.
    const QStringView view = urlNameInAttribute(name, scratch);
    QCOMPARE(view.toString(), written);
    // A name that needs nothing is given back itself, without a copy.
    if (name == written)
        QCOMPARE(view.constData(), name.constData());

    ThumbnailBlock block = sampleBlock();
    // Cuts three characters, as for a three-letter extension. qMin is there for the row with the
    // empty name, because chopped must not be asked for more than the string holds; the page name
    // is then just html.
    block.pageName = name.chopped(qMin<qsizetype>(3, name.size())) + "html";
    block.thumbName = name;
    const QStringList lines = thumbnailCodeLines(block);
    QCOMPARE(lines.at(1), "      <a href=\"graphics/g/" + urlNameInAttribute(block.pageName) + "\">");
    // The expected text goes on to the height, which shows that the attribute ends right after the
    // name.
    QVERIFY2(lines.at(2).startsWith("      <img src=\"graphics/g/thumbnails/" + written + "\" height=90"),
             qPrintable(lines.at(2)));
}

// A browser judges path and name as one text, so the rows give both. A name that makes a scheme by
// itself gets ./ in front. Where letters of the path run into the name, the colon is written %3A
// instead, since ./ between them would change the address. A path with a slash before the colon
// needs neither.
void ThumbnailCodeTest::noNameGivesItsLinkAScheme_data()
{
    QTest::addColumn<QString>("webPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");
    QTest::newRow("plain colon name") << ""
                                      << "javascript:document.title='x',y.html"
                                      << "./javascript:document.title='x',y.html";
    QTest::newRow("leading blank, mixed case") << ""
                                               << " JaVaScRiPt:alert(1).html"
                                               << "./ JaVaScRiPt:alert(1).html";
    // Browsers skip control characters at the start of a link and drop tabs and line breaks inside
    // it, so they would read this name as javascript: all the same.
    QTest::newRow("leading control, tab and newline inside") << ""
                                                             << "\x01java\tscr\nipt:x.html"
                                                             << "./\x01java\tscr\nipt:x.html";
    QTest::newRow("any scheme, with digits and signs") << ""
                                                       << "c+1.-x:y.html"
                                                       << "./c+1.-x:y.html";
    QTest::newRow("escaped, then a path") << ""
                                          << "x:&y.html"
                                          << "./x:&amp;y.html";
    QTest::newRow("HTMLPrefix with the name forms the scheme")
        << "" << PageName("script:x.jpg", "java") << "./javascript:x.html";
    QTest::newRow("a path of blanks") << "  "
                                      << "javascript:x.html"
                                      << "  ./javascript:x.html";
    QTest::newRow("path letters that the name's colon ends") << "java"
                                                             << "script:x.html"
                                                             << "javascript%3Ax.html";
    // On its own 1:x.html has no scheme, because a scheme can't begin with a digit. The v of the
    // path supplies the letter and makes v1 one.
    QTest::newRow("path letters, the name a digit and a colon") << "v"
                                                                << "1:x.html"
                                                                << "v1%3Ax.html";
    // After the first colon is escaped, a percent sign stands before the second one, and no scheme
    // can hold that character.
    QTest::newRow("only the first colon ends a scheme") << "mailto"
                                                        << ":a:b.html"
                                                        << "mailto%3Aa:b.html";
    QTest::newRow("a folder path, no scheme") << "photos/"
                                              << "javascript:x.html"
                                              << "photos/javascript:x.html";
    QTest::newRow("absolute GraphicsPath kept") << "https://example.com/photos/"
                                                << "javascript:x.html"
                                                << "https://example.com/photos/javascript:x.html";
    QTest::newRow("no scheme: colon first") << ""
                                            << ":x.html"
                                            << ":x.html";
    QTest::newRow("no scheme: digit first") << ""
                                            << "1:x.html"
                                            << "1:x.html";
    QTest::newRow("no scheme: a blank before the colon") << ""
                                                         << "java script:x.html"
                                                         << "java script:x.html";
    QTest::newRow("no scheme: an escaped character before the colon") << ""
                                                                      << "a#b:c.html"
                                                                      << "a%23b:c.html";
    // U+212A is the Kelvin sign, which Unicode rules turn into a plain k in lower case. The row
    // expects it not to count as a letter of a scheme.
    QTest::newRow("no scheme: a letter beyond ASCII") << ""
                                                      << "\u212Aey:x.html"
                                                      << "\u212Aey:x.html";
}

// One path serves for the page and for the thumbnail, so the same link is expected in both lines.
void ThumbnailCodeTest::noNameGivesItsLinkAScheme()
{
    QFETCH(QString, webPath);
    QFETCH(QString, name);
    QFETCH(QString, link);
    ThumbnailBlock block = sampleBlock();
    block.graphicsPath = webPath;
    block.pageName = name;
    block.thumbnailPath = webPath;
    block.thumbName = name;
    const QStringList lines = thumbnailCodeLines(block);
    QCOMPARE(lines.at(1), "      <a href=\"" + link + "\">");
    QVERIFY2(lines.at(2).startsWith("      <img src=\"" + link + "\" height=90"), qPrintable(lines.at(2)));
    // A name that stands alone in its attribute is written the same.
    if (webPath.isEmpty())
        QCOMPARE(urlNameInAttribute(name), link);
}

// The main needs only the class declared above, so two of its methods can still follow below.
QTEST_GUILESS_MAIN(ThumbnailCodeTest)
void ThumbnailCodeTest::doubleSizeNames_data()
{
    // The mark goes before the last dot of the file's own name, or at the end if there is none. A
    // leading dot starts no extension, and dots in a folder don't count, so small.v2/beach gets
    // the mark at its end.
    QTest::addColumn<QString>("thumbName");
    QTest::addColumn<QString>("doubleSize");
    QTest::newRow("extension") << "beach_t.jpg" << "beach_t@2x.jpg";
    QTest::newRow("last dot only") << "a.b.webp" << "a.b@2x.webp";
    QTest::newRow("no extension") << "beach" << "beach@2x";
    QTest::newRow("leading dot") << ".beach" << ".beach@2x";
    QTest::newRow("dot in a folder") << "small.v2/beach" << "small.v2/beach@2x";
    QTest::newRow("folder and extension") << "small/beach.PNG" << "small/beach@2x.PNG";
    QTest::newRow("trailing dot") << "beach." << "beach@2x.";
}

void ThumbnailCodeTest::doubleSizeNames()
{
    QFETCH(QString, thumbName);
    QFETCH(QString, doubleSize);
    QCOMPARE(doubleSizeName(thumbName), doubleSize);
}

#include "generate_thumbnailcode_test.moc"
