/*
 * Checks the text of a photo list from the smallest part to the whole. A thumbnail name and an
 * alternative text are derived from an image name, both go into a block of lines, and the blocks
 * are joined and closed with END. Names that the list cannot hold are sorted out by a check of
 * their own, apart from the building of blocks. The tests share no state, and those with a data
 * function run once for each of its rows.
 */
#include "photolist/photoblock.h"

#include <QTest>

class PhotoBlockTest : public QObject
{
    Q_OBJECT

private slots:
    void derivedNames_data();
    void derivedNames();
    void blockLines_data();
    void blockLines();
    void namesTheListCanHold_data();
    void namesTheListCanHold();
    void splitKeepsListingOrder();
    void wholeList_data();
    void wholeList();
};

void PhotoBlockTest::derivedNames_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<int>("prefixLength");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("thumbName");
    QTest::addColumn<QString>("altText");

    // The prefix of 9 covers "IMG_0042_" with its last underscore. It shortens the alternative
    // text only; the thumbnail keeps the full name.
    QTest::newRow("camera prefix cut, underscores made blanks") << "IMG_0042_Lake_at_dawn.jpg" << 9 << "_t"
                                                                << "IMG_0042_Lake_at_dawn_t.jpg"
                                                                << "Lake at dawn";
    QTest::newRow("no underscores") << "DSC01234Volcano.JPG" << 8 << "-small"
                                    << "DSC01234Volcano-small.JPG"
                                    << "Volcano";
    QTest::newRow("prefix 0 keeps the whole base name") << "IMG_7_x.gif" << 0 << "_t"
                                                        << "IMG_7_x_t.gif"
                                                        << "IMG 7 x";
    // A negative length counts as 0.
    QTest::newRow("negative prefix cuts nothing") << "a_b_c.png" << -5 << "_t"
                                                  << "a_b_c_t.png"
                                                  << "a b c";
    QTest::newRow("prefix as long as the base name") << "IMG_0042.jpg" << 8 << "_t"
                                                     << "IMG_0042_t.jpg"
                                                     << "";
    // The base name "ab" has two characters, so cutting nine must end in an empty text and not run
    // into the extension.
    QTest::newRow("prefix longer than the base name") << "ab.jpg" << 9 << "_t"
                                                      << "ab_t.jpg"
                                                      << "";
    // Without a suffix the thumbnail has the same name as the image.
    QTest::newRow("empty suffix") << "IMG_1_x.jpg" << 0 << ""
                                  << "IMG_1_x.jpg"
                                  << "IMG 1 x";
    // The split is made four characters from the end, not at the dot: "IMG_1." and "jpeg". The
    // suffix therefore lands behind the dot, and the dot stays in the alternative text.
    QTest::newRow("four-letter extension split four from the end") << "IMG_1.jpeg" << 0 << "_t"
                                                                   << "IMG_1._tjpeg"
                                                                   << "IMG 1.";
    // Here the split leaves an empty base name, so the thumbnail is the suffix followed by all
    // four characters.
    QTest::newRow("name of exactly four characters") << ".jpg" << 0 << "_t"
                                                     << "_t.jpg"
                                                     << "";
    // Each of the two underscores at the end becomes a blank of its own; they are neither merged
    // nor trimmed. Quotes and angle brackets turn into references in the alternative text, while
    // the thumbnail name keeps them raw.
    QTest::newRow("other characters kept, length kept") << "P_\u00e9t\u00e9 \"x\"<b>__.jpg" << 2 << "_t"
                                                        << "P_\u00e9t\u00e9 \"x\"<b>___t.jpg"
                                                        << "\u00e9t\u00e9 &quot;x&quot;&lt;b&gt;  ";
    QTest::newRow("ampersand as its reference") << "AT&T.jpg" << 0 << "_t"
                                                << "AT&T_t.jpg"
                                                << "AT&amp;T";
    QTest::newRow("markup in a name is text, the prefix cut first")
        << "IMG_0001_<img src=x onerror=document.title='PWNED'>.jpg" << 9 << "_t"
        << "IMG_0001_<img src=x onerror=document.title='PWNED'>_t.jpg"
        << "&lt;img src=x onerror=document.title='PWNED'&gt;";
    // The ampersand of a reference already in the name is replaced as well, so a browser shows
    // "&amp;" and not "&".
    QTest::newRow("a reference in a name shows as typed") << "Tom_&amp;_Jerry.jpg" << 0 << ""
                                                          << "Tom_&amp;_Jerry.jpg"
                                                          << "Tom &amp;amp; Jerry";
}

void PhotoBlockTest::derivedNames()
{
    QFETCH(QString, imageName);
    QFETCH(int, prefixLength);
    QFETCH(QString, suffix);
    QTEST(thumbNameOf(imageName, suffix), "thumbName");
    QTEST(altTextOf(imageName, prefixLength), "altText");
}

void PhotoBlockTest::blockLines_data()
{
    QTest::addColumn<int>("captionLines");
    QTest::addColumn<QString>("block");

    // Every line ends in CR LF, the last one included. All three rows share these lines and differ
    // only in the caption lines after them.
    const QString head = "image=\"IMG_0042_Lake_at_dawn.jpg\"\r\nthumb=\"IMG_0042_Lake_at_dawn_t.jpg\"\r\n"
                         "alt=\"Lake at dawn\"\r\n";
    QTest::newRow("two captions") << 2 << head + "<br>\r\n<br>\r\n";
    QTest::newRow("no captions") << 0 << head;
    QTest::newRow("negative count writes none") << -3 << head;
}

void PhotoBlockTest::blockLines()
{
    QFETCH(int, captionLines);
    // The 9 is the prefix length and "_t" the suffix, the values behind the names in the expected
    // head.
    QTEST(photoBlock("IMG_0042_Lake_at_dawn.jpg", {9, "_t"}, captionLines), "block");
}

void PhotoBlockTest::namesTheListCanHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("canHold");

    QTest::newRow("ordinary") << "IMG_0042.jpg" << true;
    // Four is the least length, because thumbNameOf() splits off the last four characters.
    QTest::newRow("four characters") << "a.jp" << true;
    QTest::newRow("three characters") << "a.j" << false;
    QTest::newRow("empty") << "" << false;
    // The list puts a name between double quotes, so a quote inside it would end the value early.
    QTest::newRow("double quote") << "say \"cheese\".jpg" << false;
    QTest::newRow("LF") << "two\nlines.jpg" << false;
    QTest::newRow("CR") << "two\rlines.jpg" << false;
    // This character and the next also separate lines in Unicode text, so they are refused like LF
    // and CR.
    QTest::newRow("line separator") << "two\u2028lines.jpg" << false;
    QTest::newRow("paragraph separator") << "two\u2029lines.jpg" << false;
    QTest::newRow("frame mark") << QString("two") + QChar(0xFDD0) + "lines.jpg" << false;
    // Markup needs no refusal here, since altTextOf() turns it into references.
    QTest::newRow("blanks, markup and accents stay") << " l\u00e9 <b> 'x'.jpg" << true;
    QTest::newRow("tab") << "\tl\u00e9.jpg" << false;
    QTest::newRow("vertical tab and form feed") << "a\vb\fc.jpg" << false;
    // The name is joined from parts because a plain literal would end at its first NUL when made
    // into a QString.
    QTest::newRow("NUL") << QString("Fossa.jpg") + QChar(0) + ".jpg" << false;
    QTest::newRow("escape sequence") << "IMG_\x1b[2J.jpg" << false;
    QTest::newRow("DEL") << "IMG_\x7f.jpg" << false;
    QTest::newRow("C1 control") << "IMG_\u0085.jpg" << false;
    // The C1 controls end at U+009F, so U+00A0, the no-break space, is the first character allowed
    // again.
    QTest::newRow("just past the C1 controls") << "IMG_\u00a0.jpg" << true;
}

void PhotoBlockTest::namesTheListCanHold()
{
    QFETCH(QString, name);
    QTEST(listCanHoldName(name), "canHold");
}

void PhotoBlockTest::splitKeepsListingOrder()
{
    // "x" is too short and the fourth name holds a quote. The others stay in the order given,
    // "b.jpg" before "a.jpg": nothing is sorted, in either list.
    const ListableNames split = splitListableNames({"b.jpg", "x", "a.jpg", "q\"t.jpg", "c.jpg"});
    QCOMPARE(split.listed, QStringList({"b.jpg", "a.jpg", "c.jpg"}));
    QCOMPARE(split.leftOut, QStringList({"x", "q\"t.jpg"}));
}

void PhotoBlockTest::wholeList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("list");

    // END stands even in an empty list, with no line break after it.
    QTest::newRow("no photo") << QStringList() << "END";
    QTest::newRow("one photo: END right after its block")
        << QStringList{"P_a.jpg"} << "image=\"P_a.jpg\"\r\nthumb=\"P_a_t.jpg\"\r\nalt=\"a\"\r\n<br>\r\nEND";
    // The second CR LF after the first block's caption line makes the empty line. It only
    // separates blocks, so none stands before END.
    QTest::newRow("two photos: one empty line between")
        << QStringList{"P_a.jpg", "P_b.jpg"}
        << "image=\"P_a.jpg\"\r\nthumb=\"P_a_t.jpg\"\r\nalt=\"a\"\r\n<br>\r\n\r\n"
           "image=\"P_b.jpg\"\r\nthumb=\"P_b_t.jpg\"\r\nalt=\"b\"\r\n<br>\r\nEND";
}

void PhotoBlockTest::wholeList()
{
    QFETCH(QStringList, names);
    // The prefix of 2 cuts "P_", which leaves "a" and "b" as alternative texts, and the last 1
    // gives each block a single caption line.
    QTEST(photoListText(names, {2, "_t"}, 1), "list");
}

QTEST_GUILESS_MAIN(PhotoBlockTest)
#include "photolist_block_test.moc"
