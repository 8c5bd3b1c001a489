#include "generate/pagename.h"
#include "generate/photopage.h"
#include "generate_fakephotos.h"
#include "generate_pagecompare.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(PhotoPage)

namespace {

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

} // namespace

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
    void PageName_data();
    void PageName();
};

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

    PhotoPage only;
    only.title = QStringLiteral("Photo");
    only.indexLink = QStringLiteral("index.html");
    only.imageName = QStringLiteral("a.jpeg");
    QTest::newRow("only page, empty alt text, 0 x 0") << only << "only_plain.html";

    PhotoPage first;
    first.title = QStringLiteral("\u039a\u03c1\u03ae\u03c4\u03b7 2024 ") + QString::fromUcs4(U"\U0001F305", 1);
    first.indexLink = QStringLiteral("../index.html");
    first.imageName = QStringLiteral("wide.png");
    first.altText = QStringLiteral("\u017b\u00f3\u0142w \u3068 caf\u00e9 \u20ac");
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

void PhotoPageTest::matchesGoldenPage()
{
    QFETCH(PhotoPage, page);
    QFETCH(QString, golden);
    const QByteArray expected = readFileBytes(QStringLiteral(FOLVANE_TEST_DATA "/pages/") + golden);
    QVERIFY2(!expected.isEmpty(), qPrintable(golden));
    const QByteArray actual = photoPageBytes(page);
    const QString difference = pageDifference(expected, actual);
    if (!difference.isEmpty()) {
        const QString written = QDir::temp().filePath(QStringLiteral("actual_") + golden);
        QFile out(written);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        QFAIL(qPrintable(golden + QLatin1String(": ") + difference + QLatin1String("\n  actual page in ")
                         + written));
    }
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
    QTest::newRow("only page") << "" << "" << "  &lt;Prev Next&gt;<br>";
    QTest::newRow("first of several") << "" << "p2.html" << "  &lt;Prev <a href=\"p2.html\">Next&gt;</a><br>";
    QTest::newRow("last of several") << "p1.html" << "" << "  <a href=\"p1.html\">&lt;Prev</a> Next&gt;<br>";
    QTest::newRow("middle page") << "p1.html" << "p3.html"
                                 << "  <a href=\"p1.html\">&lt;Prev</a> <a href=\"p3.html\">Next&gt;</a><br>";
}

void PhotoPageTest::navigationLine()
{
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(QString, line);
    const auto neighbour = [](const QString &name) {
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    };
    QCOMPARE(::navigationLine(neighbour(previous), neighbour(next)), line);

    PhotoPage page = plainPage();
    page.previousPage = neighbour(previous);
    page.nextPage = neighbour(next);
    // Line 142 of the page with the full-size link, line 141 of this one.
    QCOMPARE(photoPageLines(page).at(140), line);
}

void PhotoPageTest::fullSizeLinkChangesOnlyItsLines()
{
    PhotoPage plain = plainPage();
    PhotoPage linked = plain;
    linked.fullSizeName = QStringLiteral("b_full.jpg");
    QStringList plainLines = photoPageLines(plain);
    QStringList linkedLines = photoPageLines(linked);
    QCOMPARE(linkedLines.size(), 152);
    QCOMPARE(plainLines.size(), 151);

    QCOMPARE(linkedLines.at(30), QStringLiteral("    heightAvail = winHeight - 115;"));
    QCOMPARE(plainLines.at(30), QStringLiteral("    heightAvail = winHeight - 85;"));
    QCOMPARE(linkedLines.at(136), QStringLiteral("  <i>Click on image for full-res version</i><br>"));
    QCOMPARE(linkedLines.at(137),
             QStringLiteral("  <a href=\"b_full.jpg\"> <img src=\"b.jpg\" width=800 height=600 alt=\"Second\" "
                            "name=\"PhotoImage\" onLoad=\"ResizeImage()\"></a><br>"));
    QCOMPARE(plainLines.at(136),
             QStringLiteral("  <img src=\"b.jpg\" width=800 height=600 alt=\"Second\" name=\"PhotoImage\" "
                            "onLoad=\"ResizeImage()\"><br>"));

    // Apart from those three lines the two pages are the same.
    linkedLines.removeAt(137);
    linkedLines.removeAt(136);
    linkedLines.removeAt(30);
    plainLines.removeAt(136);
    plainLines.removeAt(30);
    QCOMPARE(linkedLines, plainLines);
}

void PhotoPageTest::storesWindows1252AndReferences()
{
    PhotoPage page = plainPage();
    page.altText = QStringLiteral("caf\u00e9 \u03a9 ") + QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral(" \u2013");
    const QByteArray bytes = photoPageBytes(page);
    // One byte for what windows-1252 holds, one reference per character (not
    // per UTF-16 unit) for the rest.
    const QByteArray expected = QByteArray("caf\xe9 &#937; &#128512; \x96  <br>\r\n");
    QVERIFY2(bytes.contains(expected), bytes.constData());
    QVERIFY(bytes.endsWith("</body>\r\n</html>\r\n"));
    QCOMPARE(bytes.count("\r\n"), 151);
    QCOMPARE(bytes.count('\n'), 151);
}

void PhotoPageTest::PageName_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("pageName");
    QTest::newRow("three-letter extension") << "IMG_0001.jpg" << "" << "IMG_0001.html";
    QTest::newRow("prefix") << "IMG_0001.JPG" << "gt_" << "gt_IMG_0001.html";
    QTest::newRow("four-letter extension keeps a letter") << "a.jpeg" << "" << "a.jhtml";
    QTest::newRow("no extension: last three dropped anyway") << "sunset" << "" << "sunhtml";
    QTest::newRow("exactly three characters") << "abc" << "p_" << "p_html";
    QTest::newRow("prefix holding a path piece") << "x.png" << "pages/" << "pages/x.html";
    QTest::newRow("beyond windows-1252") << "\u65e5\u672c.jpg" << "" << "\u65e5\u672c.html";
}

void PhotoPageTest::PageName()
{
    QFETCH(QString, imageName);
    QFETCH(QString, prefix);
    QFETCH(QString, pageName);
    QCOMPARE(::PageName(imageName, prefix), pageName);
}

QTEST_GUILESS_MAIN(PhotoPageTest)
#include "generate_photopage_test.moc"
