// Generated lines written between the marker lines of a user's page.
#include "generate/pagemarkers.h"
#include "messages/faulttext.h"

#include <QTest>

// Lets the "problem" column carry the kind of fault from a row to QFETCH and QTEST.
Q_DECLARE_METATYPE(PageFault::What)

class PageMarkersTest : public QObject
{
    Q_OBJECT

private slots:
    void linesReplaceWhatStoodBetween_data();
    void linesReplaceWhatStoodBetween();
    void pagesWithoutBothMarkersInOrderAreRefused_data();
    void pagesWithoutBothMarkersInOrderAreRefused();
    void markerFaultsSayWhereTheMarkersStand_data();
    void markerFaultsSayWhereTheMarkersStand();
};

// The expected value is the whole page, byte for byte, so a change outside the markers shows as
// well as a wrong line between them.
void PageMarkersTest::linesReplaceWhatStoodBetween_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("expected");
    // The markers may be indented and keep their indentation, while the generated lines go in as
    // they are, without any.
    QTest::newRow("LF, old lines replaced")
        << QByteArray("<p>\n  <!-- folvane:index -->\nold\nolder\n  <!-- /folvane:index -->\n</p>")
        << QStringList{"a", "b"} << QByteArray("<p>\n  <!-- folvane:index -->\na\nb\n  <!-- /folvane:index -->\n</p>");
    // The lines given have no line ends of their own. Each gets the one that ends the begin
    // marker's line, here CR LF, so the page does not end up with mixed line ends.
    QTest::newRow("CR LF taken from the begin marker's line")
        << QByteArray("x\r\n<!-- folvane:index -->\r\n<!-- /folvane:index -->\r\ny") << QStringList{"a"}
        << QByteArray("x\r\n<!-- folvane:index -->\r\na\r\n<!-- /folvane:index -->\r\ny");
    // The end marker closes the page without a line end, and none is added. With nothing to
    // insert, the two marker lines end up next to each other.
    QTest::newRow("no lines empties the place")
        << QByteArray("<!-- folvane:index -->\nold\n<!-- /folvane:index -->") << QStringList{}
        << QByteArray("<!-- folvane:index -->\n<!-- /folvane:index -->");
    // Characters outside ASCII become decimal references, U+03A9 for example &#937;. What is
    // inserted is then plain ASCII and reads the same whatever the encoding of the page, whose own
    // bytes E9 and FF are not valid UTF-8 and must come through unchanged.
    QTest::newRow("windows-1252 bytes around are kept, text goes in as references")
        << QByteArray("caf\xE9\n<!-- folvane:index -->\n<!-- /folvane:index -->\n\xFF")
        << QStringList{"Caf\u00e9 \u03a9 \U0001F600"}
        << QByteArray("caf\xE9\n<!-- folvane:index -->\nCaf&#233; &#937; &#128512;\n<!-- /folvane:index -->\n\xFF");
    // The byte order mark and the two bytes of the accented letter must not be decoded and written
    // back in another form.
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
    // QVERIFY leaves the test when it fails, so the result is not dereferenced without a value.
    QVERIFY(marked.ok());
    QTEST(*marked, "expected");
}

// Each page breaks the rule of exactly one begin marker with one end marker on a later line. The
// kinds are kept apart because each leads to its own message.
void PageMarkersTest::pagesWithoutBothMarkersInOrderAreRefused_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<PageFault::What>("problem");
    using What = PageFault::What;
    QTest::newRow("no markers") << QByteArray("<p></p>\n") << What::MarkersMissing;
    QTest::newRow("no end marker") << QByteArray("<!-- folvane:index -->\n") << What::MarkersMissing;
    // A complete pair does not help when it belongs to the slideshow: the test asks for the index
    // markers.
    QTest::newRow("the other page's markers")
        << QByteArray("<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n") << What::MarkersMissing;
    QTest::newRow("end before begin") << QByteArray("<!-- /folvane:index -->\n<!-- folvane:index -->\n")
                                      << What::MarkersOutOfOrder;
    // The end marker must stand on a later line, because the generated lines go between the two.
    // On one line there is no such place, so this counts as out of order.
    QTest::newRow("both on one line") << QByteArray("<!-- folvane:index --><!-- /folvane:index -->\n")
                                      << What::MarkersOutOfOrder;
    const QByteArray begin = "<!-- folvane:index -->";
    const QByteArray end = "<!-- /folvane:index -->";
    // Unlike "end before begin", a proper pair follows here, so the fault can point to the one
    // marker that is too many.
    QTest::newRow("stray end marker before a pair") << end + "\n" + begin + "\nold\n" + end + "\n"
                                                    << What::StrayEndMarker;
    QTest::newRow("two pairs") << begin + "\n" + end + "\n<p>\n" + begin + "\n" + end + "\n" << What::MarkersTwice;
    QTest::newRow("a second end marker after the pair") << begin + "\n" + end + "\n" + end + "\n" << What::MarkersTwice;
    // A second begin marker after the first pair has ended makes MarkersTwice. In the next row but
    // one it comes before the end marker, and that makes NestedMarkers.
    QTest::newRow("a second begin marker after the pair") << begin + "\n" + end + "\n" + begin + "\n"
                                                          << What::MarkersTwice;
    QTest::newRow("nested pairs") << begin + "\n" + begin + "\nold\n" + end + "\n" + end + "\n" << What::NestedMarkers;
    // Split at LF, this page would be a single line holding both markers. It has a fault of its
    // own, so that the message can speak of the line ends and not of the order.
    QTest::newRow("CR-only line ends") << begin + "\rold\r" + end + "\r" << What::CrOnlyLineEnds;
}

// Compares whole messages, so a changed word in faultText has to be changed here too. Line numbers
// count from 1.
void PageMarkersTest::markerFaultsSayWhereTheMarkersStand_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");
    const QByteArray begin = "<!-- folvane:index -->";
    const QByteArray end = "<!-- /folvane:index -->";
    const QString page = "The page site/index.html ";
    const QString unchanged = " The page was not changed.";
    QTest::newRow("stray end marker") << "<p>\n" + end + "\n" + begin + "\nold\n" + end + "\n"
                                      << page + "holds " + end + " on line 2, before the pair that " + begin
            + " on line 3 begins: remove that stray end marker." + unchanged;
    QTest::newRow("two pairs") << begin + "\r\n" + end + "\r\n<p>\r\n" + begin + "\r\n" + end + "\r\n"
                               << page + "holds the pair " + begin + " and " + end
            + " more than once (the first begins on line 1, and a marker stands again on line 4): it is not "
              "clear which one to fill."
            + unchanged;
    QTest::newRow("nested pairs") << begin + "\n" + begin + "\nold\n" + end + "\n" + end + "\n"
                                  << page + "holds " + begin
            + " again on line 2, inside the pair that begins on line 1: pairs of markers cannot stand inside "
              "each other."
            + unchanged;
    QTest::newRow("CR-only line ends") << begin + "\rold\r" + end + "\r"
                                       << page + "ends its lines in CR alone: the lines " + begin + " and " + end
            + " must end in LF or CR LF." + unchanged;
    // This message gives no line numbers; it says which line is looked for and that the other must
    // come later.
    QTest::newRow("out of order, as before") << end + "\n" + begin + "\n"
                                             << "The page site/index.html does not hold the line " + begin
            + " and, on a later line, " + end + "." + unchanged;
}

void PageMarkersTest::markerFaultsSayWhereTheMarkersStand()
{
    QFETCH(QByteArray, page);
    const Result<QByteArray> marked = replaceBetweenMarkers(page, indexMarkers(), {"a"});
    QVERIFY(!marked.ok());
    // A copy, because the path is filled in below. replaceBetweenMarkers gets bytes without a file
    // name, so its fault cannot name the page, while the message begins with it.
    PageFault fault = std::get<PageFault>(marked.fault());
    fault.path = "site/index.html";
    QTEST(faultText(fault), "message");
}

void PageMarkersTest::pagesWithoutBothMarkersInOrderAreRefused()
{
    QFETCH(QByteArray, page);
    const Result<QByteArray> marked = replaceBetweenMarkers(page, indexMarkers(), {"a"});
    QVERIFY(!marked.ok());
    // std::get throws if the fault is of another kind than PageFault, so the kind is tested here
    // as well.
    const PageFault &fault = std::get<PageFault>(marked.fault());
    QTEST(fault.what, "problem");
    // The fault names both markers, for the message.
    QCOMPARE(fault.beginMarker, indexMarkers().begin);
    QCOMPARE(fault.endMarker, indexMarkers().end);
}

// QCoreApplication is enough here, so the test needs no display. The .moc file has to be included
// below because the class with Q_OBJECT stands in a source file and not in a header.
QTEST_GUILESS_MAIN(PageMarkersTest)
#include "generate_pagemarkers_test.moc"
