/*
 * Checks ParsePhotoList from both sides: which entries it reads from a text, and which exact
 * message belongs to a text it refuses. A slot whose name ends in _data fills a table, and QTest
 * then runs the slot of the same name without that ending once for each row. Input comes from
 * block(), which writes one block by hand, from photoListText(), which lists file names, or from
 * literal text. Results are flattened by fieldsOf() or turned into words by faultText(), so that
 * plain values can be compared. The class holds no data, so no row depends on another.
 */
#include "messages/faulttext.h"
#include "photolist/parsephotolist.h"
#include "photolist/photoblock.h"

#include <QTest>

namespace {

// One block as a hand-written list holds it, each line ending in CR LF.
QString block(const QString &image, const QString &thumb, const QString &alt, const QStringList &captions = {})
{
    // Values go in unescaped, so a test can put quotes or control characters into a line. The
    // block has 3 lines plus one for each caption, and neither an empty line nor END after it:
    // each test adds those itself, and the line numbers in the messages follow from that.
    QString text = "image=\"" + image + "\"\r\nthumb=\"" + thumb + "\"\r\nalt=\"" + alt + "\"\r\n";
    for (const QString &caption : captions)
        text += caption + "\r\n";
    return text;
}

// An entry as the tests write it: image, thumbnail, alt, then the captions.
QStringList fieldsOf(const PhotoEntry &entry)
{
    return QStringList{entry.ImageName, entry.ThumbName, entry.AltText} + entry.Captions;
}

QList<QStringList> fieldsOf(const PhotoList &list)
{
    QList<QStringList> all;
    for (const PhotoEntry &entry : list.entries)
        all.append(fieldsOf(entry));
    return all;
}

// The message of a parse that failed, or the empty text.
QString messageOf(const Result<PhotoList> &parse)
{
    return parse.ok() ? QString() : faultText(parse.fault());
}

}  // namespace

class ParsePhotoListTest : public QObject
{
    Q_OBJECT

private slots:
    void listsFromDirectoryReadingReadBack_data();
    void listsFromDirectoryReadingReadBack();
    void readingRules_data();
    void readingRules();
    void fullSizeNames_data();
    void fullSizeNames();
    void unreadableLists_data();
    void unreadableLists();
    void everyCutShortListIsRejected();
    void noSixteenBitLimits();
};

void ParsePhotoListTest::listsFromDirectoryReadingReadBack_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("captionLines");

    // These names hold what could mislead a parser: the words "image" and "END", markup, letters
    // beyond ASCII and a name that is all extension. ".jpg" is also shorter than the prefix of 9
    // that is cut off for the alt text.
    const QStringList names{"IMG_0042_Lake_at_dawn.jpg",       "IMG_0043 volcano.JPG", ".jpg",          "IMG_1.jpeg",
                            "P_\u00e9t\u00e9 <b>&amp;<i>.gif", "imageimage.jpg",       "END_of_day.jpg"};
    QTest::newRow("four captions") << names << 4;
    QTest::newRow("one caption") << names << 1;
    QTest::newRow("no captions") << names << 0;
    QTest::newRow("one photo") << QStringList{"IMG_0001_x.jpg"} << 2;
    QTest::newRow("no photo") << QStringList{} << 4;
}

void ParsePhotoListTest::listsFromDirectoryReadingReadBack()
{
    QFETCH(QStringList, names);
    QFETCH(int, captionLines);
    const PhotoBlockSettings written{9, "_t"};
    // The list does not say how many caption lines a block has, so the same number must go to the
    // writer and to the parser. Expected names come from thumbNameOf() and altTextOf(): this
    // checks that reading undoes writing, not what those two return.
    const Result<PhotoList> parse = ParsePhotoList(photoListText(names, written, captionLines), {captionLines});

    QVERIFY2(parse.ok(), qPrintable(messageOf(parse)));
    QCOMPARE(parse->EntryCount(), names.size());
    for (qsizetype k = 0; k < names.size(); ++k) {
        const PhotoEntry &entry = parse->entries[k];
        QCOMPARE(entry.ImageName, names[k]);
        QCOMPARE(entry.ThumbName, thumbNameOf(names[k], written.thumbnailSuffix));
        QCOMPARE(entry.AltText, altTextOf(names[k], written.prefixLength));
        QCOMPARE(entry.Captions, QStringList(captionLines, "<br>"));
        QVERIFY(!entry.hasFullSizeName);
    }
}

void ParsePhotoListTest::readingRules_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("captionLines");
    QTest::addColumn<QList<QStringList>>("entries");

    const QString a = block("a.jpg", "a_t.jpg", "Lake", {"<br>"});
    const QString b = block("b.jpg", "b_t.jpg", "Hill", {"<br>"});
    const QStringList entryA{"a.jpg", "a_t.jpg", "Lake", "<br>"};
    const QStringList entryB{"b.jpg", "b_t.jpg", "Hill", "<br>"};

    QTest::newRow("END alone") << "END" << 1 << QList<QStringList>{};
    QTest::newRow("text after the end marker is never read") << "END\r\n" + a + "END" << 1 << QList<QStringList>{};
    QTest::newRow("only three characters of END compared") << a + "ENDING, and more" << 1 << QList<QStringList>{entryA};
    QTest::newRow("End in other letter case ends nothing")
        << a + "End\r\nend\r\n" + b + "END" << 1 << QList<QStringList>{entryA, entryB};
    QTest::newRow("capitalised Image keyword is not found")
        << block("x.jpg", "x_t.jpg", "X", {"<br>"}).replace("image=", "Image=") + "\r\n" + b + "END" << 1
        << QList<QStringList>{entryB};
    // The text does not begin with "image", so its first line is dropped whole. From there on the
    // keyword may stand anywhere in a line, so "see: " is passed over.
    QTest::newRow("first search drops a whole line, then moves into a line")
        << "Notes on the gallery\r\nsee: " + a + "END" << 1 << QList<QStringList>{entryA};
    // Two blanks keep the text from beginning with "image", and the image line is dropped as the
    // first line. The rest of x has no keyword left, so the first entry is b.
    QTest::newRow("indented first image line is dropped with its line")
        << "  " + block("x.jpg", "x_t.jpg", "X", {"<br>"}) + "\r\n" + b + "END" << 1 << QList<QStringList>{entryB};
    QTest::newRow("indented later image line is found after its blanks")
        << a + "\r\n   " + b + "END" << 1 << QList<QStringList>{entryA, entryB};
    QTest::newRow("empty lines and notes between blocks are skipped")
        << a + "\r\n\r\n\r\nsome notes\r\n\r\n" + b + "END" << 1 << QList<QStringList>{entryA, entryB};
    QTest::newRow("thumbnail and alt lines taken by position, cut at fixed places")
        << "image=\"a.jpg\"\r\nnothing=\"q.jpg\"\r\nwhatever\r\n<br>\r\nEND" << 1
        << QList<QStringList>{{"a.jpg", "=\"q.jpg", "ve", "<br>"}};
    QTest::newRow("the image keyword's equals sign is not compared")
        << "image:\"a.jpg\"\r\nthumb=\"a_t.jpg\"\r\nalt=\"Lake\"\r\n<br>\r\nEND" << 1 << QList<QStringList>{entryA};
    QTest::newRow("alt text holding double quotes taken whole") << block("a.jpg", "a_t.jpg", "say \"hi\" now", {"<br>"})
            + "END" << 1 << QList<QStringList>{{"a.jpg", "a_t.jpg", "say \"hi\" now", "<br>"}};
    // Cutting 5 characters in front and one behind takes "Lake" down to "Lak". The image line is
    // stricter and is refused without its closing quote.
    QTest::newRow("alt line without closing quote loses its last character")
        << "image=\"a.jpg\"\r\nthumb=\"a_t.jpg\"\r\nalt=\"Lake\r\n<br>\r\nEND" << 1
        << QList<QStringList>{{"a.jpg", "a_t.jpg", "Lak", "<br>"}};
    // These are the least lengths: 8 for the image and thumbnail lines, 6 for the alt line. A
    // caption may be empty, as its line end alone makes it a line.
    QTest::newRow("empty values in the shortest lines")
        << "image=\"\"\r\nthumb=\"\"\r\nalt=\"\"\r\n\r\nEND" << 1 << QList<QStringList>{{"", "", "", ""}};
    QTest::newRow("captions edited with markup and quotes")
        << block("a.jpg", "a_t.jpg", "Lake", {"At <i>dawn</i>", "\"calm\"", ""}) + "END" << 3
        << QList<QStringList>{{"a.jpg", "a_t.jpg", "Lake", "At <i>dawn</i>", "\"calm\"", ""}};
    // c and d share their captions, and e goes back to those of a, so an entry that took over
    // captions from a neighbour would show.
    QTest::newRow("captions that differ from entry to entry")
        << block("a.jpg", "a", "A", {"<br>", "<br>"}) + "\r\n" + block("b.jpg", "b", "B", {"<br>", "x"}) + "\r\n"
            + block("c.jpg", "c", "C", {"y", "<br>"}) + "\r\n" + block("d.jpg", "d", "D", {"y", "<br>"}) + "\r\n"
            + block("e.jpg", "e", "E", {"<br>", "<br>"}) + "END"
        << 2
        << QList<QStringList>{{"a.jpg", "a", "A", "<br>", "<br>"},
                              {"b.jpg", "b", "B", "<br>", "x"},
                              {"c.jpg", "c", "C", "y", "<br>"},
                              {"d.jpg", "d", "D", "y", "<br>"},
                              {"e.jpg", "e", "E", "<br>", "<br>"}};
    QTest::newRow("no caption lines") << block("a.jpg", "a_t.jpg", "Lake") + "\r\n" + block("b.jpg", "b_t.jpg", "Hill")
            + "END" << 0 << QList<QStringList>{{"a.jpg", "a_t.jpg", "Lake"}, {"b.jpg", "b_t.jpg", "Hill"}};
    QTest::newRow("negative caption count reads none")
        << block("a.jpg", "a_t.jpg", "Lake") + "END" << -2 << QList<QStringList>{{"a.jpg", "a_t.jpg", "Lake"}};
    // "second" stands between the blocks like a note and is skipped because an image line follows.
    // After the last block the same surplus is a fault, as unreadableLists_data() shows.
    QTest::newRow("fewer caption lines asked: the surplus is skipped")
        << block("a.jpg", "a_t.jpg", "Lake", {"first", "second"}) + "\r\n" + b + "END" << 1
        << QList<QStringList>{{"a.jpg", "a_t.jpg", "Lake", "first"}, entryB};
    // a takes its own caption, the empty line and b's image line as its three captions. What is
    // left of b has no image keyword, so the search runs on to c, and b is gone without a fault.
    QTest::newRow("more caption lines asked: the next block is taken and lost")
        << a + "\r\n" + b + "\r\n" + block("c.jpg", "c_t.jpg", "Sea", {"1", "2", "3"}) + "END" << 3
        << QList<QStringList>{{"a.jpg", "a_t.jpg", "Lake", "<br>", "", "image=\"b.jpg\""},
                              {"c.jpg", "c_t.jpg", "Sea", "1", "2", "3"}};
    // Of path forms, "/" and the whole names "." and ".." are refused, so a backslash and leading
    // dots pass. "~" (U+007E) and U+00A0 stand on either side of the refused range from DEL to the
    // end of C1.
    QTest::newRow("names inside their folder: dots, a backslash, C1's neighbours")
        << block("...jpg", "a..b_t.jpg", "Dots") + "\r\n" + block("..\\x.jpg", ".hidden.jpg", "Back") + "\r\n"
            + block("\u00a0\u00ff~.jpg", "\u20ac.jpg", "Marks") + "END"
        << 0
        << QList<QStringList>{{"...jpg", "a..b_t.jpg", "Dots"},
                              {"..\\x.jpg", ".hidden.jpg", "Back"},
                              {"\u00a0\u00ff~.jpg", "\u20ac.jpg", "Marks"}};
    QTest::newRow("control characters stand in the alt text and the captions")
        << block("a.jpg", "a_t.jpg", "tab\there", {"\x1b[31mred"}) + "END" << 1
        << QList<QStringList>{{"a.jpg", "a_t.jpg", "tab\there", "\x1b[31mred"}};
    // A CR ends the line, and the next character is passed over as its LF without a look. Here
    // that is the X, and the thumbnail line then starts at "thumb".
    QTest::newRow("the character after a CR is dropped whatever it is")
        << "image=\"a.jpg\"\rXthumb=\"a_t.jpg\"\r\nalt=\"Lake\"\r\n<br>\r\nEND" << 1 << QList<QStringList>{entryA};
}

void ParsePhotoListTest::readingRules()
{
    QFETCH(QString, list);
    QFETCH(int, captionLines);
    const Result<PhotoList> parse = ParsePhotoList(list, {captionLines});
    QVERIFY2(parse.ok(), qPrintable(messageOf(parse)));
    QTEST(fieldsOf(*parse), "entries");
}

void ParsePhotoListTest::fullSizeNames_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<int>("suffixLength");
    QTest::addColumn<QString>("fullSizeName");

    QTest::newRow("suffix taken out") << "IMG_0042_reduced.jpg" << 8 << "IMG_0042.jpg";
    // Position alone decides: of "IMG_0042_lake" the last 8 characters, "042_lake", go and "IMG_0"
    // stays.
    QTest::newRow("removed characters are not compared") << "IMG_0042_lake.jpg" << 8 << "IMG_0.jpg";
    // 12 characters are the least for a suffix of 8, since the suffix and the last four must both
    // fit. One fewer would be a fault.
    QTest::newRow("just long enough") << "_reduced.jpg" << 8 << ".jpg";
    QTest::newRow("empty suffix keeps the name") << "a.jpg" << 0 << "a.jpg";
}

void ParsePhotoListTest::fullSizeNames()
{
    QFETCH(QString, imageName);
    QFETCH(int, suffixLength);
    const QString list = block(imageName, "t.jpg", "alt") + "END";

    const Result<PhotoList> checked = ParsePhotoList(list, {0, true, suffixLength});
    QVERIFY2(checked.ok(), qPrintable(messageOf(checked)));
    QVERIFY(checked->entries.at(0).hasFullSizeName);
    QTEST(checked->entries.at(0).FullSizeName, "fullSizeName");

    const Result<PhotoList> unchecked = ParsePhotoList(list, {0, false, suffixLength});
    QVERIFY(unchecked.ok());
    QVERIFY(!unchecked->entries.at(0).hasFullSizeName);
    QVERIFY(unchecked->entries.at(0).FullSizeName.isEmpty());
}

void ParsePhotoListTest::unreadableLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("captionLines");
    QTest::addColumn<int>("suffixLength");
    QTest::addColumn<QString>("message");

    const QString a = block("a.jpg", "a_t.jpg", "Lake", {"<br>"});
    const QString b = block("b.jpg", "b_t.jpg", "Hill", {"<br>"});
    const QString cannot = "The file list cannot be read: ";

    QTest::newRow("empty box") << "" << 1 << 0
                               << cannot + "it is empty. Even a list without photos holds the end marker \"END\".";
    QTest::newRow("no image line and no end marker") << "Some notes\r\nabout nothing" << 1 << 0
                                                     << cannot
            + "it holds no image line, and it does not begin with the end marker \"END\" "
              "(its first line is \"Some notes\").";
    // There is no line end to stop at, so the first line has to end with the text.
    QTest::newRow("one line without a line end") << "hello" << 1 << 0
                                                 << cannot
            + "it holds no image line, and it does not begin with the end marker \"END\" "
              "(its first line is \"hello\").";
    QTest::newRow("no end marker") << a + "\r\n" + b << 1 << 0
                                   << cannot + "it ends after entry 2 without the end marker \"END\".";
    QTest::newRow("empty line before the end marker") << a + "\r\n" + b + "\r\nEND" << 1 << 0
                                                      << cannot
            + "no image line follows entry 2, and the end marker \"END\" does not stand directly after "
              "that entry (line 10 is \"\"). Each entry is read with 1 caption line.";
    QTest::newRow("fewer caption lines asked than the last block has")
        << a + "\r\n" + block("b.jpg", "b_t.jpg", "Hill", {"<br>", "<br>", "<br>"}) + "END" << 2 << 0
        << cannot
            + "no image line follows entry 2, and the end marker \"END\" does not stand directly after "
              "that entry (line 11 is \"<br>\"). Each entry is read with 2 caption lines.";
    QTest::newRow("more caption lines asked than the last block has") << a + "\r\n" + b + "END" << 2 << 0
                                                                      << cannot
            + "the caption line 2 of entry 2 (line 10, \"END\") runs into the end of the list without a "
              "line end. Each entry is read with 2 caption lines.";
    QTest::newRow("last block cut short") << a + "\r\nimage=\"b.jpg\"\r\nthumb=\"b_t.jpg\"" << 1 << 0
                                          << cannot
            + "the thumbnail line of entry 2 (line 7, \"thumb=\"b_t.jpg\"\") runs into the end of the "
              "list without a line end.";
    // The image line counts as whole here, although no character follows the CR. The parser must
    // not step over an LF that is not there and read past the end.
    QTest::newRow("CR as the last character") << "image=\"a.jpg\"\r" << 1 << 0
                                              << cannot
            + "it ends after the image line of entry 1 (line 1, \"image=\"a.jpg\"\") without the end "
              "marker \"END\".";
    QTest::newRow("image line shorter than eight")
        << a + "\r\nimage=\"\r\nthumb=\"b_t.jpg\"\r\nalt=\"Hill\"\r\n<br>\r\nEND" << 1 << 0
        << cannot
            + "the image line of entry 2 (line 6, \"image=\"\") is too short: it has 7 characters, and it "
              "needs at least 8.";
    QTest::newRow("thumbnail line shorter than eight")
        << "image=\"a.jpg\"\r\nthumb\r\nalt=\"Lake\"\r\n<br>\r\nEND" << 1 << 0
        << cannot
            + "the thumbnail line of entry 1 (line 2, \"thumb\") is too short: it has 5 characters, and it "
              "needs at least 8.";
    QTest::newRow("alt line shorter than six")
        << "image=\"a.jpg\"\r\nthumb=\"a_t.jpg\"\r\nalt=\"\r\n<br>\r\nEND" << 1 << 0
        << cannot
            + "the alt line of entry 1 (line 3, \"alt=\"\") is too short: it has 5 characters, and it needs "
              "at least 6.";
    // The message keeps 40 characters of the line, the 7 of thumb=" and 33 of the 100 x, and puts
    // an ellipsis for the rest.
    QTest::newRow("long line shortened in the message") << "image=\"a.jpg\"\r\nthumb=\"" + QString(100, 'x') << 1 << 0
                                                        << cannot + "the thumbnail line of entry 1 (line 2, \"thumb=\""
            + QString(33, 'x') + "\u2026\") runs into the end of the list without a line end.";
    const QString threeBlocks = photoListText({"IMG_00000.jpg", "IMG_00001.jpg", "IMG_00002.jpg"}, {4, ""}, 2);
    const QString unquoted = " does not hold the image name between two double quotes, as in "
                             "image=\"IMG_0001.jpg\" (the name itself cannot hold one).";
    // Cut at fixed places alone, this line would give the name "MG_00001.jp". The image line
    // therefore has its quotes checked, unlike the thumbnail line.
    QTest::newRow("image line without its quotes")
        << QString(threeBlocks).replace("image=\"IMG_00001.jpg\"", "image=IMG_00001.jpg") << 2 << 0
        << cannot + "the image line of entry 2 (line 7, \"image=IMG_00001.jpg\")" + unquoted;
    QTest::newRow("image line without its opening quote")
        << "image=a.jpg\"\r\nthumb=\"a_t.jpg\"\r\nalt=\"Lake\"\r\nEND" << 0 << 0
        << cannot + "the image line of entry 1 (line 1, \"image=a.jpg\"\")" + unquoted;
    QTest::newRow("image line without its closing quote")
        << a + "\r\nimage=\"b.jpg\r\nthumb=\"b_t.jpg\"\r\nalt=\"Hill\"\r\n<br>\r\nEND" << 1 << 0
        << cannot + "the image line of entry 2 (line 6, \"image=\"b.jpg\")" + unquoted;
    QTest::newRow("image line with a blank after its closing quote")
        << "image=\"a.jpg\" \r\nthumb=\"a_t.jpg\"\r\nalt=\"Lake\"\r\nEND" << 0 << 0
        << cannot + "the image line of entry 1 (line 1, \"image=\"a.jpg\" \")" + unquoted;
    QTest::newRow("image name holding a double quote")
        << "image=\"a\".jpg\"\r\nthumb=\"a_t.jpg\"\r\nalt=\"Lake\"\r\nEND" << 0 << 0
        << cannot + "the image line of entry 1 (line 1, \"image=\"a\".jpg\"\")" + unquoted;
    const QString control = " in its name: a name in the list cannot hold one.";
    // The NUL goes in as a QChar because a string literal turned into a QString would end at it.
    // In the message it shows as \x00, so the name can be read in full.
    QTest::newRow("NUL in the image name")
        << a + "\r\n" + block(QString("Fossa.jpg") + QChar(0) + ".jpg", "b_t.jpg", "Hill", {"<br>"}) + "END" << 1 << 0
        << cannot
            + "the image line of entry 2 (line 6, \"image=\"Fossa.jpg\\x00.jpg\"\") holds the control "
              "character U+0000"
            + control;
    // Two control characters stand in the name, ESC and BEL. The message shows both in escaped
    // form and names the first, U+001B.
    QTest::newRow("escape sequence in the thumbnail name")
        << block("a.jpg", "a\x1b]0;owned\x07_t.jpg", "Lake") + "END" << 0 << 0
        << cannot
            + "the thumbnail line of entry 1 (line 2, \"thumb=\"a\\x1b]0;owned\\x07_t.jpg\"\") holds the "
              "control character U+001B"
            + control;
    QTest::newRow("tab in the image name") << block("a\tb.jpg", "t.jpg", "Lake") + "END" << 0 << 0
                                           << cannot
            + "the image line of entry 1 (line 1, \"image=\"a\\x09b.jpg\"\") "
              "holds the control character U+0009"
            + control;
    QTest::newRow("DEL in the image name") << block("a\x7f.jpg", "t.jpg", "Lake") + "END" << 0 << 0
                                           << cannot
            + "the image line of entry 1 (line 1, \"image=\"a\\x7f.jpg\"\") "
              "holds the control character U+007F"
            + control;
    QTest::newRow("C1 CSI in the thumbnail name") << block("a.jpg", "a\u009b2J.jpg", "Lake") + "END" << 0 << 0
                                                  << cannot
            + "the thumbnail line of entry 1 (line 2, \"thumb=\"a\\u009b2J.jpg\"\") holds the control "
              "character U+009B"
            + control;
    QTest::newRow("NUL found before a later line's fault")
        << QString("image=\"a") + QChar(0) + ".jpg\"\r\nthumb" << 0 << 0
        << cannot
            + "the image line of entry 1 (line 1, \"image=\"a\\x00.jpg\"\") holds the control character "
              "U+0000"
            + control;
    const QString outside = " does not name a file inside its folder: a name in the list cannot hold \"/\", nor "
                            "be \".\" or \"..\".";
    QTest::newRow("image name into the parent folder")
        << a + "\r\n" + block("../index.htm", "b_t.jpg", "Hill", {"<br>"}) + "END" << 1 << 0
        << cannot + "the image line of entry 2 (line 6, \"image=\"../index.htm\"\")" + outside;
    QTest::newRow("thumbnail name two folders up")
        << block("x.jpg", "../../x_t.jpg", "X") + "END" << 0 << 0
        << cannot + "the thumbnail line of entry 1 (line 2, \"thumb=\"../../x_t.jpg\"\")" + outside;
    QTest::newRow("image name in a subfolder") << block("sub/x.jpg", "x_t.jpg", "X")
            + "END" << 0 << 0 << cannot + "the image line of entry 1 (line 1, \"image=\"sub/x.jpg\"\")" + outside;
    QTest::newRow("absolute thumbnail name")
        << block("x.jpg", "/etc/x_t.jpg", "X") + "END" << 0 << 0
        << cannot + "the thumbnail line of entry 1 (line 2, \"thumb=\"/etc/x_t.jpg\"\")" + outside;
    // Names made of dots are compared whole: ".." and "." are refused although neither holds a
    // "/", while "...jpg" is accepted in readingRules_data().
    QTest::newRow("thumbnail name of the parent folder") << block("x.jpg", "..", "X")
            + "END" << 0 << 0 << cannot + "the thumbnail line of entry 1 (line 2, \"thumb=\"..\"\")" + outside;
    QTest::newRow("thumbnail name of the folder itself") << block("x.jpg", ".", "X")
            + "END" << 0 << 0 << cannot + "the thumbnail line of entry 1 (line 2, \"thumb=\".\"\")" + outside;
    // The suffix and the last four need 2 + 4 = 6 characters, and "b.jpg" has 5. The first entry's
    // name is long enough, so the fault falls on entry 2.
    QTest::newRow("name too short for the intermediate suffix")
        << block("long_name.jpg", "t.jpg", "Lake", {"<br>"}) + "\r\n" + b + "END" << 1 << 2
        << cannot
            + "the image name \"b.jpg\" of entry 2 (line 6) has 5 characters, too few to take an "
              "intermediate suffix of 2 characters out of it before its last four.";
}

void ParsePhotoListTest::unreadableLists()
{
    QFETCH(QString, list);
    QFETCH(int, captionLines);
    QFETCH(int, suffixLength);
    const Result<PhotoList> parse = ParsePhotoList(list, {captionLines, suffixLength > 0, suffixLength});
    QVERIFY(!parse.ok());
    QVERIFY(std::holds_alternative<ListFault>(parse.fault()));
    QTEST(faultText(parse.fault()), "message");
}

void ParsePhotoListTest::everyCutShortListIsRejected()
{
    // Whatever point a list is cut at, the parser stops inside the text and says so.
    const QString list = photoListText({"IMG_0001_a.jpg", "IMG_0002_b.jpg", "IMG_0003_c.jpg"}, {9, "_t"}, 2);
    // Length 0 is tried, the full length is not. The text must end in END itself: with a line end
    // after it, the cut just behind END would be a good list and fail the check.
    for (qsizetype length = 0; length < list.size(); ++length) {
        const Result<PhotoList> parse = ParsePhotoList(list.first(length), {2});
        QVERIFY2(!parse.ok(), qPrintable(QString::number(length)));
        QVERIFY(faultText(parse.fault()).startsWith("The file list cannot be read: "));
    }
    QVERIFY(ParsePhotoList(list, {2}).ok());
}

void ParsePhotoListTest::noSixteenBitLimits()
{
    QStringList names;
    // The number is padded to five digits, so k = 42 gives IMG_00042_x.jpg, and each name's place
    // in the list equals its number.
    for (int k = 0; k < 40000; ++k)
        names.append(QStringLiteral("IMG_%1_x.jpg").arg(k, 5, 10, QLatin1Char('0')));
    // 40000 is above 32767, the largest signed 16-bit number, here for the length of one text as
    // above for the number of entries.
    const QString longAlt(40000, 'w');
    names.append("IMG_" + longAlt + ".jpg");

    // The prefix of 4 cuts "IMG_" away, which leaves exactly longAlt as the alt text of the last
    // entry.
    const Result<PhotoList> parse = ParsePhotoList(photoListText(names, {4, ""}, 1), {1});
    QVERIFY(parse.ok());
    QCOMPARE(parse->EntryCount(), 40001);
    QCOMPARE(parse->entries[32767].ImageName, "IMG_32767_x.jpg");
    QCOMPARE(parse->entries.back().AltText, longAlt);
}

QTEST_GUILESS_MAIN(ParsePhotoListTest)
#include "photolist_parse_test.moc"
