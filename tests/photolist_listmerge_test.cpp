// A photo list merged with its folder: every byte the user wrote stays, new
// photos join beside their name neighbours, and gone ones are named or pruned.
#include "faults/listfault.h"
#include "photolist/listmerge.h"

#include <QTest>

namespace {

// A block as a list file holds it with LF line ends: the image, thumbnail and
// alt lines and one caption line.
QByteArray block(const QByteArray &name, const QByteArray &caption = "<br>", const QByteArray &alt = {})
{
    // The last four bytes are taken as the extension, so a name needs a dot and three letters:
    // "b.jpg" gives the base "b" and the thumbnail "b_t.jpg". Cutting from the end works whatever
    // encoding the name's bytes are in.
    const QByteArray base = name.first(name.size() - 4);
    return "image=\"" + name + "\"\nthumb=\"" + base + "_t" + name.last(4) + "\"\nalt=\"" + (alt.isEmpty() ? base : alt)
        + "\"\n" + caption + "\n";
}

// The blocks of names, as `list` writes them.
QByteArray listOf(const QList<QByteArray> &blocks)
{
    // A block ends with its own line end, so joining with LF puts one blank line between two
    // blocks and none before END. No blocks give just "END\n".
    return blocks.join("\n") + "END\n";
}

// These settings must agree with block(): one caption line, the suffix "_t", and no prefix cut
// from the name, so that the alt text is the whole base name. Otherwise the expected bytes would
// not match a new block.
ListMergeSettings mergeSettings(bool prune)
{
    return {.parse = {.captionLines = 1}, .block = {.prefixLength = 0, .thumbnailSuffix = "_t"}, .prune = prune};
}

}  // namespace

// Runs mergePhotoList on lists built by block() and listOf(), with the folder given as a list of
// names, so no photo files are needed. Three tables cover where blocks go and which are pruned,
// new names that would not read back, and prunes that would change the encoding. The other tests
// cover refusal, untouched bytes and the sort order that placing relies on.
class ListMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void merges_data();
    void merges();
    void refusesAListItCannotRead();
    void keepsTheBytesWhenNothingChanged();
    void keepsAWindowsList();
    void addsOnlyABlockThatReadsBack_data();
    void addsOnlyABlockThatReadsBack();
    void prunesOnlyWhatLeavesTheRestReadAsBefore_data();
    void prunesOnlyWhatLeavesTheRestReadAsBefore();
    void ordersAsTheListingSorts();
};

void ListMergeTest::merges_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("folder");
    QTest::addColumn<bool>("prune");
    QTest::addColumn<QByteArray>("merged");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("pruned");
    // QTest checks a value's type against its column's, which is why the rows write qsizetype(3)
    // and not 3.
    QTest::addColumn<qsizetype>("kept");

    // The captions, and the alt text "Rex", differ from what a new block would get, so a block
    // written anew in place of the user's would show.
    const QByteArray b = block("b.jpg", "A bridge at dusk");
    const QByteArray d = block("d.jpg", "The dog", "Rex");
    const QByteArray f = block("f.jpg", "Fog");
    const QStringList all{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg"};
    QTest::newRow("sorted, new first, middle and last")
        << listOf({b, d, f}) << all << false
        << listOf({block("a.jpg"), b, block("c.jpg"), d, block("e.jpg"), f, block("g.jpg")})
        << QStringList{"a.jpg", "c.jpg", "e.jpg", "g.jpg"} << QStringList() << QStringList() << qsizetype(3);
    // c.jpg goes after b.jpg; g.jpg goes after d.jpg, the last block in the list that sorts before
    // it, and not after f.jpg, its nearest name.
    QTest::newRow("hand-ordered: the new photo beside its name neighbour")
        << listOf({f, b, d}) << QStringList{"b.jpg", "c.jpg", "d.jpg", "f.jpg", "g.jpg"} << false
        << listOf({f, b, block("c.jpg"), d, block("g.jpg")}) << QStringList{"c.jpg", "g.jpg"} << QStringList()
        << QStringList() << qsizetype(3);
    // Both d.jpg and b.jpg sort before e.jpg. The place in the list decides, not the nearness of
    // the name, so e.jpg follows b.jpg.
    QTest::newRow("hand-ordered: after the furthest block that sorts before")
        << listOf({d, b, f}) << QStringList{"b.jpg", "d.jpg", "e.jpg", "f.jpg"} << false
        << listOf({d, b, block("e.jpg"), f}) << QStringList{"e.jpg"} << QStringList() << QStringList() << qsizetype(3);
    QTest::newRow("hand-ordered: before the first block when none sorts before")
        << listOf({f, b}) << QStringList{"a.jpg", "b.jpg", "f.jpg"} << false << listOf({block("a.jpg"), f, b})
        << QStringList{"a.jpg"} << QStringList() << QStringList() << qsizetype(2);
    // The block of d.jpg begins in the middle of the line "# see ...". Though pruning is on, its
    // photo is reported as missing and the bytes stay.
    QTest::newRow("a block found inside a line is named, never pruned")
        << QByteArray(b + "\n# see " + d + "END\n") << QStringList{"b.jpg"} << true
        << QByteArray(b + "\n# see " + d + "END\n") << QStringList() << QStringList{"d.jpg"} << QStringList()
        << qsizetype(1);
    // By plain byte order "C" (43) would come before "b" (62), and the new block would land first.
    QTest::newRow("letter case ignored, as the listing sorts")
        << listOf({b, d}) << QStringList{"b.jpg", "C.jpg", "d.jpg"} << false << listOf({b, block("C.jpg"), d})
        << QStringList{"C.jpg"} << QStringList() << QStringList() << qsizetype(2);
    // A block whose photo is gone does not count as kept: three blocks stay in the list, but kept
    // is 2.
    QTest::newRow("a gone photo stays and is named")
        << listOf({b, d, f}) << QStringList{"b.jpg", "f.jpg"} << false << listOf({b, d, f}) << QStringList()
        << QStringList{"d.jpg"} << QStringList() << qsizetype(2);
    // One of the two blank lines around the block must go with it, or b.jpg and f.jpg would end up
    // two blank lines apart.
    QTest::newRow("pruned in the middle")
        << listOf({b, d, f}) << QStringList{"b.jpg", "f.jpg"} << true << listOf({b, f}) << QStringList()
        << QStringList() << QStringList{"d.jpg"} << qsizetype(2);
    // For the last block it is the blank line before it that goes, so that END follows d.jpg
    // directly.
    QTest::newRow("pruned first and last")
        << listOf({b, d, f}) << QStringList{"d.jpg"} << true << listOf({d}) << QStringList() << QStringList()
        << QStringList{"b.jpg", "f.jpg"} << qsizetype(1);
    QTest::newRow("the first two pruned")
        << listOf({b, d, f}) << QStringList{"f.jpg"} << true << listOf({f}) << QStringList() << QStringList()
        << QStringList{"b.jpg", "d.jpg"} << qsizetype(1);
    QTest::newRow("the last two pruned") << listOf({b, d, f}) << QStringList{"b.jpg"} << true << listOf({b})
                                         << QStringList() << QStringList() << QStringList{"d.jpg", "f.jpg"}
                                         << qsizetype(1);
    // With no old block left between the new ones, the result must still have a single blank line
    // between blocks and none before END.
    QTest::newRow("all pruned, new ones in their place")
        << listOf({b, d}) << QStringList{"a.jpg", "c.jpg"} << true << listOf({block("a.jpg"), block("c.jpg")})
        << QStringList{"a.jpg", "c.jpg"} << QStringList() << QStringList{"b.jpg", "d.jpg"} << qsizetype(0);
    // The furthest block that sorts before e.jpg is d.jpg, which is pruned in the same merge; the
    // new block still lands between b.jpg and f.jpg.
    QTest::newRow("pruned beside a new photo")
        << listOf({b, d, f}) << QStringList{"b.jpg", "e.jpg", "f.jpg"} << true << listOf({b, block("e.jpg"), f})
        << QStringList{"e.jpg"} << QStringList() << QStringList{"d.jpg"} << qsizetype(2);
    const QByteArray comment = "# summer 2024, by the lake\n";
    // The new block goes right after b.jpg's caption, ahead of the blank lines and the comment,
    // which so remain attached to d.jpg.
    QTest::newRow("comments and blank lines between blocks stay with the block after them")
        << QByteArray(comment + b + "\n\n" + comment + d + "END\n") << QStringList{"b.jpg", "c.jpg", "d.jpg"} << false
        << QByteArray(comment + b + "\n" + block("c.jpg") + "\n\n" + comment + d + "END\n") << QStringList{"c.jpg"}
        << QStringList() << QStringList() << qsizetype(2);
    // With no block to follow, the new one goes where the first block begins, below the heading
    // and not at the top of the file.
    QTest::newRow("a new first photo after a heading")
        << QByteArray(comment + b + "END\n") << QStringList{"a.jpg", "b.jpg"} << false
        << QByteArray(comment + block("a.jpg") + "\n" + b + "END\n") << QStringList{"a.jpg"} << QStringList()
        << QStringList() << qsizetype(1);
    QTest::newRow("an empty list") << QByteArray("END\n") << QStringList{"a.jpg", "b.jpg"} << false
                                   << listOf({block("a.jpg"), block("b.jpg")}) << QStringList{"a.jpg", "b.jpg"}
                                   << QStringList() << QStringList() << qsizetype(0);
    QTest::newRow("what follows END stays") << QByteArray(b + "END\nnotes\n") << QStringList{"b.jpg", "c.jpg"} << false
                                            << QByteArray(b + "\n" + block("c.jpg") + "END\nnotes\n")
                                            << QStringList{"c.jpg"} << QStringList() << QStringList() << qsizetype(1);
    // chopped(2) takes off the final CR LF. The merge must write the new block with CR LF and yet
    // add no line end after END.
    QTest::newRow("CR LF, no line end after END")
        << QByteArray(listOf({b}).replace("\n", "\r\n").chopped(2)) << QStringList{"b.jpg", "c.jpg"} << false
        << QByteArray(listOf({b, block("c.jpg")}).replace("\n", "\r\n").chopped(2)) << QStringList{"c.jpg"}
        << QStringList() << QStringList() << qsizetype(1);
    QTest::newRow("CR only, pruned") << QByteArray(listOf({b, d}).replace("\n", "\r")) << QStringList{"d.jpg"} << true
                                     << QByteArray(listOf({d}).replace("\n", "\r")) << QStringList() << QStringList()
                                     << QStringList{"b.jpg"} << qsizetype(1);
    // The mark stays at the front and is not repeated. The new name sorts last, as U+00E9 lies
    // above the ASCII letters, and is written as UTF-8.
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xEF\xBB\xBF" + listOf({block("b.jpg", "Caf\xC3\xA9")}))
        << QStringList{"b.jpg", QString("\u00e9t\u00e9.jpg")} << false
        << QByteArray("\xEF\xBB\xBF" + listOf({block("b.jpg", "Caf\xC3\xA9"), block("\xC3\xA9t\xC3\xA9.jpg")}))
        << QStringList{QString("\u00e9t\u00e9.jpg")} << QStringList() << QStringList() << qsizetype(1);
}

void ListMergeTest::merges()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, folder);
    QFETCH(bool, prune);
    const Result<ListMerge> merge = mergePhotoList(list, folder, mergeSettings(prune));
    // QVERIFY returns from the test when it fails, so the merge is read below only when there is
    // one.
    QVERIFY(merge.ok());
    QFETCH(QByteArray, merged);
    QFETCH(QStringList, added);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, pruned);
    QFETCH(qsizetype, kept);
    QCOMPARE(merge->bytes, merged);
    QCOMPARE(merge->added, added);
    QCOMPARE(merge->missing, missing);
    QCOMPARE(merge->pruned, pruned);
    QCOMPARE(merge->kept, kept);
    // Merged again with the same folder, the list is as it is.
    const Result<ListMerge> again = mergePhotoList(merge->bytes, folder, mergeSettings(prune));
    QVERIFY(again.ok());
    // The first merge's new blocks must now match their photos; were they not recognised, each run
    // would add them again.
    QVERIFY(!again->changed());
    QCOMPARE(again->bytes, merge->bytes);
}

void ListMergeTest::refusesAListItCannotRead()
{
    // The list breaks off after the thumbnail line: no alt line, no caption and no END. Adding
    // c.jpg to it would mean guessing where the block ends.
    const QByteArray list = "image=\"b.jpg\"\nthumb=\"b_t.jpg\"\n";
    const Result<ListMerge> merge = mergePhotoList(list, {"b.jpg", "c.jpg"}, mergeSettings(false));
    QVERIFY(!merge.ok());
    QVERIFY(std::holds_alternative<ListFault>(merge.fault()));
}

void ListMergeTest::keepsTheBytesWhenNothingChanged()
{
    // A comment, CR LF line ends and a missing line end after END are details that a list rebuilt
    // from its blocks could lose.
    const QByteArray list = "# mine\r\n" + block("b.jpg", "x").replace("\n", "\r\n") + "END";
    const Result<ListMerge> merge = mergePhotoList(list, {"b.jpg"}, mergeSettings(false));
    QVERIFY(merge.ok());
    QVERIFY(!merge->changed());
    QCOMPARE(merge->bytes, list);
    QCOMPARE(merge->kept, 1);
}

// A list from a Windows editor: windows-1252 with CR LF. Its bytes stay, and a
// new photo's block is written the same way.
void ListMergeTest::keepsAWindowsList()
{
    // E9 and 96 are "é" and an en dash in windows-1252, and the line is not valid UTF-8, so it
    // decides the encoding.
    const QByteArray list = listOf({block("b.jpg", "Caf\xE9 \x96 lake")}).replace("\n", "\r\n");
    const Result<ListMerge> merge = mergePhotoList(list, {"b.jpg", QString("\u00e9t\u00e9.jpg")}, mergeSettings(false));
    QVERIFY(merge.ok());
    // The new name's "é" must be the single byte E9, and the new block's lines must end in CR LF
    // too.
    QCOMPARE(merge->bytes, listOf({block("b.jpg", "Caf\xE9 \x96 lake"), block("\xE9t\xE9.jpg")}).replace("\n", "\r\n"));
}

// A new block is written in the list's encoding, and the merged list is read
// by the encoding of most of its lines: a new block that would then read back
// as another name, and never match its photo, is refused, its photo named.
void ListMergeTest::addsOnlyABlockThatReadsBack_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");  // the name's bytes in the new block; empty when refused

    // Only the caption line holds a byte above 127, so one line speaks for windows-1252 here; the
    // rows below turn on that count.
    const QByteArray windows = listOf({block("b.jpg", "Caf\xE9")});
    // Six windows-1252 lines, one of them also UTF-8 ("à", no-break space, "»").
    const QByteArray french = listOf({block("b.jpg", "\xAB\xA0Le caf\xE9 du march\xE9,", "Cr\xEApes"),
                                      block("c.jpg", "et voil\xE0\xA0\xBB", "Th\xE9"),
                                      block("d.jpg", "Fromages de ch\xE8vre", "Ch\xE8vre")});
    const QByteArray utf8 = listOf({block("b.jpg", "Caf\xC3\xA9")});
    // As many UTF-8 lines as windows-1252 ones.
    const QByteArray germanTie = listOf({block("b.jpg", "Gr\xFC\xDF Gott aus K\xF6ln", "Gro\xC3\x9Fstadt")});
    const QString mojibake("\u00c3\u00a9tude.jpg");  // "Ã©tude.jpg": C3 A9 in windows-1252, "é" in UTF-8
    const QString accented("\u00e9tude.jpg");
    // The name's bytes C3 A9 stand in the image, thumbnail and alt lines. Three UTF-8 lines
    // against one would turn the file to UTF-8, and the block would then name "étude.jpg".
    QTest::newRow("windows-1252, bytes that form UTF-8 and outnumber it") << windows << mojibake << QByteArray();
    // Five lines here are windows-1252 only and one is also UTF-8. The new block's three make it
    // four against five, so the encoding holds and the name reads back.
    QTest::newRow("windows-1252, bytes that form UTF-8, outnumbered")
        << french << mojibake << QByteArray("\xC3\xA9tude.jpg");
    // E9 followed by "t" is not UTF-8, so the new lines add to the windows-1252 count.
    QTest::newRow("windows-1252, bytes that do not") << windows << accented << QByteArray("\xE9tude.jpg");
    QTest::newRow("windows-1252 French, a line that is also UTF-8")
        << french << QString("\u00eele.jpg") << QByteArray("\xEEle.jpg");
    // C3 A9 alone would pass as UTF-8, but the E9 after it makes the whole line invalid, and lines
    // are judged whole.
    QTest::newRow("windows-1252, UTF-8 bytes and one more")
        << windows << QString("\u00c3\u00a9\u00e9.jpg") << QByteArray("\xC3\xA9\xE9.jpg");
    // windows-1252 has no bytes for these characters, so the image name cannot be written at all.
    QTest::newRow("windows-1252 cannot hold it") << windows << QString("\u5199\u771f.jpg") << QByteArray();
    QTest::newRow("windows-1252 French cannot hold it") << french << QString("\u6771\u4eac.jpg") << QByteArray();
    // In a UTF-8 list each of the two characters takes two bytes of its own, so the name cannot be
    // mistaken for "étude.jpg".
    QTest::newRow("UTF-8, bytes that would form UTF-8 in windows-1252")
        << utf8 << mojibake << QByteArray("\xC3\x83\xC2\xA9tude.jpg");
    QTest::newRow("UTF-8, accented") << utf8 << accented << QByteArray("\xC3\xA9tude.jpg");
    QTest::newRow("UTF-8 German with a windows-1252 line")
        << germanTie << QString("\u00d6lberg.jpg") << QByteArray("\xC3\x96lberg.jpg");
    // The tie makes the list UTF-8, which can hold any name; the one windows-1252 line does not
    // limit what a new block may use.
    QTest::newRow("UTF-8 with a windows-1252 line, a name it cannot hold")
        << germanTie << QString("\u5199\u771f.jpg") << QByteArray("\xE5\x86\x99\xE7\x9C\x9F.jpg");
}

void ListMergeTest::addsOnlyABlockThatReadsBack()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    const QStringList folder{"b.jpg", name};
    const Result<ListMerge> merge = mergePhotoList(list, folder, mergeSettings(false));
    if (written.isEmpty()) {
        QVERIFY(!merge.ok());
        // get_if gives null when the fault is of another kind, so the pointer is checked before it
        // is used.
        const auto *fault = std::get_if<ListFault>(&merge.fault());
        QVERIFY(fault != nullptr);
        QCOMPARE(fault->what, ListFault::What::NewBlockReadsBackChanged);
        QCOMPARE(fault->imageName, name);
        return;
    }
    QVERIFY(merge.ok());
    // chopped(4) takes off "END\n". Each name in the table starts with a character above ASCII and
    // so sorts after the old blocks, which puts the new block last. The French list's c.jpg and
    // d.jpg are not in the folder, but stay because pruning is off.
    QCOMPARE(merge->bytes, QByteArray(list.chopped(4) + "\n" + block(written) + "END\n"));
    // The new block names its photo: the next update finds nothing to add.
    const Result<ListMerge> again = mergePhotoList(merge->bytes, folder, mergeSettings(false));
    QVERIFY(again.ok());
    QVERIFY(!again->changed());
}

// The blocks pruned take their lines' evidence of the list's encoding with
// them: a list that would then be read in the other encoding is left as it
// is when a line it keeps would read as other text; else the new blocks take
// the encoding of the lines that stay.
void ListMergeTest::prunesOnlyWhatLeavesTheRestReadAsBefore_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("folder");
    QTest::addColumn<QByteArray>("merged");  // empty when refused

    const QByteArray strasse = block("b.jpg", "<br>", "Gro\xC3\x9Fstadt");
    const QByteArray gruesse = block("d.jpg", "Gr\xFC\xDF Gott");
    // Two lines of each kind tie, so the list is UTF-8. Without c.jpg it is one against two,
    // windows-1252, and the alt text of b.jpg would read as other characters.
    QTest::newRow("UTF-8 lines pruned, a UTF-8 line kept")
        << listOf({strasse, block("c.jpg", "<br>", "K\xC3\xB6ln"), gruesse, block("e.jpg", "Caf\xE9")})
        << QStringList{"b.jpg", "d.jpg", "e.jpg"} << QByteArray();
    // One line against two makes the list windows-1252. Without c.jpg it is a tie, so UTF-8, and
    // E0 A0 BB would turn from three characters into one.
    QTest::newRow("windows-1252 lines pruned, a line that is also UTF-8 kept")
        << listOf({block("b.jpg", "et voil\xE0\xA0\xBB"), block("c.jpg", "<br>", "March\xE9"),
                   block("d.jpg", "<br>", "Cr\xEApes")})
        << QStringList{"b.jpg", "d.jpg"} << QByteArray();
    // The encoding changes here too, but the line that stays is read as windows-1252 either way,
    // so nothing is lost. The new name's "Ö" is then the byte D6 and not C3 96.
    QTest::newRow("UTF-8 lines pruned, only windows-1252 ones kept")
        << listOf({strasse, gruesse}) << QStringList{"d.jpg", QString("\u00d6lberg.jpg")}
        << listOf({gruesse, block("\xD6lberg.jpg")});
}

void ListMergeTest::prunesOnlyWhatLeavesTheRestReadAsBefore()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, folder);
    QFETCH(QByteArray, merged);
    const Result<ListMerge> merge = mergePhotoList(list, folder, mergeSettings(true));
    if (merged.isEmpty()) {
        QVERIFY(!merge.ok());
        const auto *fault = std::get_if<ListFault>(&merge.fault());
        QVERIFY(fault != nullptr);
        // The fault's kind matters: a refusal over a new block would be another matter, and these
        // two lists get no new blocks.
        QCOMPARE(fault->what, ListFault::What::KeptLinesReadChanged);
        // Without the prune, the list keeps its encoding.
        QVERIFY(mergePhotoList(list, folder, mergeSettings(false)).ok());
        return;
    }
    QVERIFY(merge.ok());
    QCOMPARE(merge->bytes, merged);
}

// The listing sorts by name with letter case ignored, ties broken by the
// exact name; the merge's order must be the same for every pair.
void ListMergeTest::ordersAsTheListingSorts()
{
    // The names sit where orders tend to part: "[", "_" and "`" lie between "Z" and "a" in ASCII,
    // so folding to upper case would put them after the letters and folding to lower case before.
    // Others differ in case alone, begin with one another, have special case rules, or would
    // change places if numbers were sorted by value.
    const QStringList names{"a.jpg",  "A.jpg",      "a.JPG",      "ab.jpg",  "a_b.jpg",    "a-b.jpg",  "Z.jpg",
                            "[.jpg",  "_.jpg",      "`.jpg",      "img.jpg", "IMG.jpg",    "IMGa.jpg", "\u00e9.jpg",
                            "E.jpg",  "\u00c9.jpg", "\u0130.jpg", "i.jpg",   "\u00df.jpg", "ss.jpg",   "a",
                            "a.jpgx", "10.jpg",     "9.jpg",      "~.jpg"};
    for (const QString &a : names) {
        for (const QString &b : names) {
            const int order = a.compare(b, Qt::CaseInsensitive);
            // "a.jpg" and "A.jpg" compare as equal when case is ignored, so the exact names decide
            // and "A.jpg" comes first.
            const bool before = order != 0 ? order < 0 : a < b;
            // All 625 pairs are checked, both ways round and each name with itself, where the
            // answer must be false for the order to be a strict one.
            QVERIFY2(comesBeforeInListing(a, b) == before, qPrintable(a + " / " + b));
        }
    }
}

QTEST_GUILESS_MAIN(ListMergeTest)
#include "photolist_listmerge_test.moc"
