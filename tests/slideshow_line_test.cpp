/*
 * Compares the text of slideshowOptionLine and runClosingLines with exact expected strings, blanks
 * included. Each test takes its rows from the _data slot of the same name and touches no files.
 * The option rows fix what is escaped: the image name is, while the web path and alt text go in as
 * given.
 */
#include "generate/runclosinglines.h"
#include "generate/slideshowline.h"

#include <QTest>

class SlideshowLineTest : public QObject
{
    Q_OBJECT

private slots:
    void optionLine_data();
    void optionLine();
    void closingLines_data();
    void closingLines();
};

void SlideshowLineTest::optionLine_data()
{
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QString>("graphicsPath");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("altText");
    QTest::addColumn<QString>("line");

    QTest::newRow("indented, with a web path")
        << "   "
        << "graphics/Guatemala_2005/"
        << "IMG_0042_Lake_at_dawn.jpg"
        << "Lake at dawn"
        << "   <option value=\"graphics/Guatemala_2005/IMG_0042_Lake_at_dawn.jpg\">Lake at dawn</option>";
    QTest::newRow("no indent, no web path") << ""
                                            << ""
                                            << "a.jpg"
                                            << "A"
                                            << "<option value=\"a.jpg\">A</option>";
    QTest::newRow("empty alt text") << ""
                                    << "p/"
                                    << "a.jpg"
                                    << ""
                                    << "<option value=\"p/a.jpg\"></option>";
    // Just the & of the name becomes &amp;. Callers must pass a path and alt text that are already
    // fit for HTML.
    QTest::newRow("markup and quotes unchanged in the path and alt text, the name as its URL")
        << " "
        << "x\"/"
        << "a&b.jpg"
        << "<b>\"big\"</b> & small"
        << " <option value=\"x\"/a&amp;b.jpg\"><b>\"big\"</b> & small</option>";
    // # and ? become %23 and %3F, since they would end the path part of a URL. The entities in the
    // alt text are not escaped twice.
    QTest::newRow("markup in a name is no markup")
        << ""
        << "p/"
        << "<img src=x onerror=alert(1)>#?.jpg"
        << "&lt;img&gt;"
        << "<option value=\"p/&lt;img src=x onerror=alert(1)&gt;%23%3F.jpg\">&lt;img&gt;</option>";
    // Browsers skip leading blanks and ignore case in a scheme, so "./" is put in front to make
    // the value a relative path.
    QTest::newRow("a name that would begin a scheme, no web path")
        << ""
        << ""
        << " JaVaScRiPt:alert(1).jpg"
        << "A"
        << "<option value=\"./ JaVaScRiPt:alert(1).jpg\">A</option>";
    // Neither part is a scheme alone, so the check has to see them joined. Here the colon is
    // encoded as %3A.
    QTest::newRow("a scheme that the web path and the name make")
        << ""
        << "java"
        << "script:alert(1).jpg"
        << "A"
        << "<option value=\"javascript%3Aalert(1).jpg\">A</option>";
    // The path already has its scheme, so a later colon cannot begin another and stays.
    QTest::newRow("an absolute web path kept")
        << ""
        << "https://example.com/photos/"
        << "javascript:alert(1).jpg"
        << "A"
        << "<option value=\"https://example.com/photos/javascript:alert(1).jpg\">A</option>";
}

void SlideshowLineTest::optionLine()
{
    QFETCH(QString, indent);
    QFETCH(QString, graphicsPath);
    QFETCH(QString, imageName);
    QFETCH(QString, altText);
    QTEST(slideshowOptionLine(indent, graphicsPath, imageName, altText), "line");
}

void SlideshowLineTest::closingLines_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<QString>("countLine");

    QTest::newRow("none") << qsizetype(0) << " Number Images =  0";
    QTest::newRow("three") << qsizetype(3) << " Number Images =  3";
    // 100000 is above 65535, so a 16-bit count would print another number.
    QTest::newRow("beyond 16 bits") << qsizetype(100000) << " Number Images =  100000";
}

void SlideshowLineTest::closingLines()
{
    QFETCH(qsizetype, count);
    QFETCH(QString, countLine);
    QCOMPARE(runClosingLines(count), QStringList({"End", countLine}));
}

QTEST_GUILESS_MAIN(SlideshowLineTest)
#include "slideshow_line_test.moc"
