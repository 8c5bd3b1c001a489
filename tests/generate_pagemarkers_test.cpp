// Generated lines written between the marker lines of a user's page.
#include "generate/pagemarkers.h"

#include <QTest>

Q_DECLARE_METATYPE(PageFault::What)

class PageMarkersTest : public QObject
{
    Q_OBJECT

private slots:
    void linesReplaceWhatStoodBetween_data();
    void linesReplaceWhatStoodBetween();
    void pagesWithoutBothMarkersInOrderAreRefused_data();
    void pagesWithoutBothMarkersInOrderAreRefused();
};

void PageMarkersTest::linesReplaceWhatStoodBetween_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("LF, old lines replaced")
        << QByteArray("<p>\n  <!-- folvane:index -->\nold\nolder\n  <!-- /folvane:index -->\n</p>")
        << QStringList{"a", "b"} << QByteArray("<p>\n  <!-- folvane:index -->\na\nb\n  <!-- /folvane:index -->\n</p>");
    QTest::newRow("CR LF taken from the begin marker's line")
        << QByteArray("x\r\n<!-- folvane:index -->\r\n<!-- /folvane:index -->\r\ny") << QStringList{"a"}
        << QByteArray("x\r\n<!-- folvane:index -->\r\na\r\n<!-- /folvane:index -->\r\ny");
    QTest::newRow("no lines empties the place")
        << QByteArray("<!-- folvane:index -->\nold\n<!-- /folvane:index -->") << QStringList{}
        << QByteArray("<!-- folvane:index -->\n<!-- /folvane:index -->");
    QTest::newRow("windows-1252 bytes around are kept, text goes in as references")
        << QByteArray("caf\xE9\n<!-- folvane:index -->\n<!-- /folvane:index -->\n\xFF")
        << QStringList{"Caf\u00e9 \u03a9 \U0001F600"}
        << QByteArray("caf\xE9\n<!-- folvane:index -->\nCaf&#233; &#937; &#128512;\n<!-- /folvane:index -->\n\xFF");
    QTest::newRow("UTF-8 bytes around are kept")
        << QByteArray("\xEF\xBB\xBF<title>Caf\xC3\xA9</title>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n")
        << QStringList{"x"}
        << QByteArray("\xEF\xBB\xBF<title>Caf\xC3\xA9</title>\n<!-- folvane:index -->\nx\n<!-- /folvane:index -->\n");
}

void PageMarkersTest::linesReplaceWhatStoodBetween()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, lines);
    const Result<QByteArray> marked = replaceBetweenMarkers(page, indexMarkers(), lines);
    QVERIFY(marked.ok());
    QTEST(*marked, "expected");
}

void PageMarkersTest::pagesWithoutBothMarkersInOrderAreRefused_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<PageFault::What>("problem");
    using What = PageFault::What;
    QTest::newRow("no markers") << QByteArray("<p></p>\n") << What::MarkersMissing;
    QTest::newRow("no end marker") << QByteArray("<!-- folvane:index -->\n") << What::MarkersMissing;
    QTest::newRow("the other page's markers")
        << QByteArray("<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n") << What::MarkersMissing;
    QTest::newRow("end before begin") << QByteArray("<!-- /folvane:index -->\n<!-- folvane:index -->\n")
                                      << What::MarkersOutOfOrder;
    QTest::newRow("both on one line") << QByteArray("<!-- folvane:index --><!-- /folvane:index -->\n")
                                      << What::MarkersOutOfOrder;
}

void PageMarkersTest::pagesWithoutBothMarkersInOrderAreRefused()
{
    QFETCH(QByteArray, page);
    const Result<QByteArray> marked = replaceBetweenMarkers(page, indexMarkers(), {"a"});
    QVERIFY(!marked.ok());
    const PageFault &fault = std::get<PageFault>(marked.fault());
    QTEST(fault.what, "problem");
    // The fault names both markers, for the message.
    QCOMPARE(fault.beginMarker, indexMarkers().begin);
    QCOMPARE(fault.endMarker, indexMarkers().end);
}

QTEST_GUILESS_MAIN(PageMarkersTest)
#include "generate_pagemarkers_test.moc"
