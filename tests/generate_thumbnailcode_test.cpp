/*
 * Compares the HTML lines of one thumbnail block, and the file names that go into it, with exact
 * expected text. The block tests change a copy of one sample block and turn it into a list of
 * lines, where captions sit between a fixed head of three lines and a fixed tail of two. The name
 * tests call the escaping function by itself first and then look for its result inside a block.
 * The names of double-size thumbnails are checked on their own.
 */
#include "generate/doublesizename.h"
#include "generate/indent.h"
#include "generate/thumbnailcode.h"
#include "generate/urlname.h"

#include <QTest>

namespace {

// The second caption is empty on purpose and captionLines counts both. The alt text carries bare
// quotes and tags, to show that it is written as given.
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
    void doubleSizeNames_data();
    void doubleSizeNames();
};

void ThumbnailCodeTest::wholeBlock()
{
    // Lines inside the div stand two spaces further in than the block's indent of 4. The empty
    // caption still gets a line, holding just those six spaces, and the block ends with an empty
    // line after the closing tag.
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

// The number written is the smaller of captionLines and the captions the entry has, and never
// below zero: 1 and 2 give 1, 5 and 2 give 2, -3 and 2 give 0.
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
    // Captions are numbered from 1, so caption j is expected at index 2 + j, right after the three
    // lines at 0 to 2.
    for (int j = 1; j <= entryCaptions; ++j)
        block.captions.append(QStringLiteral("caption %1").arg(j));
    block.captionLines = captionLines;
    const QStringList lines = thumbnailCodeLines(block);
    // Five lines are there without any caption. With two captions the list has seven, the closing
    // div at index 5 and the empty line at 6.
    QCOMPARE(lines.size(), 5 + writtenCaptions);
    for (int j = 1; j <= writtenCaptions; ++j)
        QCOMPARE(lines.at(2 + j), QStringLiteral("      caption %1").arg(j));
    QCOMPARE(lines.at(3 + writtenCaptions), QStringLiteral("    </div>"));
    QCOMPARE(lines.last(), QString());
}

// The inner step of two spaces stays even at indent 0, empty paths leave bare file names, and
// sizes of 0 are written out like any other. One of the two captions is asked for, so the second
// is left out.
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
    // Left bare, # would start the fragment and ? the query, and the browser would ask for a
    // shorter name. The % becomes %25 so that it is not read as an escape itself.
    QTest::newRow("percent, fragment and query name this file") << "100%_#1?.jpg"
                                                                << "100%25_%231%3F.jpg";
    // Browsers treat a backslash in a web address like a slash, so unescaped this name would lead
    // one folder up.
    QTest::newRow("backslash is no folder separator") << "..\\index.jpg"
                                                      << "..%5Cindex.jpg";
}

void ThumbnailCodeTest::fileNamesGoInAsTheirUrls()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QCOMPARE(urlNameInAttribute(name), written);
    QString scratch;
    // The view points either at name or at text built in scratch, so both have to outlive it.
    const QStringView view = urlNameInAttribute(name, scratch);
    QCOMPARE(view.toString(), written);
    // A name that needs nothing is given back itself, without a copy.
    if (name == written)
        QCOMPARE(view.constData(), name.constData());

    ThumbnailBlock block = sampleBlock();
    // Makes a page name by cutting up to three characters. The qMin is for the empty row, since
    // chopped() must not be asked for more than the name has; that row gives html.
    block.pageName = name.chopped(qMin<qsizetype>(3, name.size())) + "html";
    block.thumbName = name;
    const QStringList lines = thumbnailCodeLines(block);
    // The block takes raw names and escapes them while writing. A name escaped beforehand would be
    // escaped twice, with %25 turning into %2525.
    QCOMPARE(lines.at(1), "      <a href=\"graphics/g/" + urlNameInAttribute(block.pageName) + "\">");
    QVERIFY2(lines.at(2).startsWith("      <img src=\"graphics/g/thumbnails/" + written + "\" height=90"),
             qPrintable(lines.at(2)));
}

// The two methods defined after this line are still run, because the class declares them and the
// moc file at the end registers them.
QTEST_GUILESS_MAIN(ThumbnailCodeTest)
void ThumbnailCodeTest::doubleSizeNames_data()
{
    // The mark @2x goes before the last dot of the file name, or at its end if there is no such
    // dot.
    QTest::addColumn<QString>("thumbName");
    QTest::addColumn<QString>("doubleSize");
    QTest::newRow("extension") << "beach_t.jpg" << "beach_t@2x.jpg";
    QTest::newRow("last dot only") << "a.b.webp" << "a.b@2x.webp";
    QTest::newRow("no extension") << "beach" << "beach@2x";
    // A dot that opens the name starts no extension, so the mark goes to the end.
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
