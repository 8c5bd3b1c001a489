// folvane list --update as a process: a gallery kept over time, whose list
// takes its new photos and never loses a caption typed into it.
#include "commandsite.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"
#include "metadata_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Zero padding to four digits makes name order the same as number order up to 9999: 2 gives
// IMG_0002.jpg and 25 gives IMG_0025.jpg, so the tests can place a photo in the list by choosing
// its number.
QString photoName(int number)
{
    return QStringLiteral("IMG_%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
}

// The blocks of a list file in LF, each from its image line to the line
// before the next image line or END, less the empty line that parts it from
// the next block.
QList<QByteArray> blocksOf(const QByteArray &list)
{
    // The list needs an END line after its last block, since the length of that block is counted
    // up to it. A remark line above an image line ends up in the block before it, as blocks are
    // cut at image lines.
    QList<QByteArray> blocks;
    // Searched without a line break in front, so that a block on the very first line of the list
    // is found too.
    qsizetype at = list.indexOf("image=\"");
    while (at >= 0) {
        // The line break in the pattern ties the match to the start of a line; a typed text
        // holding the same characters further along a line does not cut a block.
        qsizetype next = list.indexOf("\nimage=\"", at);
        if (next < 0)
            next = list.indexOf("\nEND", at);
        // next is the line break just before the following image line or END. The one added to the
        // length keeps that break in the block.
        const QByteArray block = list.sliced(at, next + 1 - at);
        // Between two blocks the text runs "<br>\n\nimage=", so the cut ends in two line breaks
        // and loses one. The last block runs "<br>\nEND", ends in one, and stays whole. Blocks
        // thus compare equal wherever they stand in the list.
        blocks.append(block.endsWith("\n\n") ? block.chopped(1) : block);
        at = list.indexOf("image=\"", next);
    }
    return blocks;
}

// The modification time in nanoseconds.
qint64 modifiedAt(const QString &path)
{
    struct stat status {
    };
    // encodeName gives the path in the bytes the file system uses. A file that cannot be looked up
    // yields -1, which no file changed since 1970 has.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // The seconds are widened to 64 bits before the multiplication, so the product does not
    // overflow where time_t is narrower. 2 s and 5 ns give 2000000005.
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

}  // namespace

// Qt Test runs init() before each test function and again before each row of its data, so a test
// starts from a new site without photos or list. The tests then add photos, run the program as a
// process and compare its exit status, its output and the bytes of the list.
class ListUpdateTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void threeNewPhotosJoinAndNoCaptionIsLost();
    void gonePhotosAreNamedOrPruned();
    void theListMayStandAnywhere_data();
    void theListMayStandAnywhere();
    void aNewListIsWrittenAsListWritesIt();
    void aListThatCannotBeReadIsLeftUntouched();
    void aBlockThatWouldNotReadBackIsRefused_data();
    void aBlockThatWouldNotReadBackIsRefused();
    void theListIsReadByMostOfItsLines_data();
    void theListIsReadByMostOfItsLines();
    void aPruneThatWouldChangeTheRestIsRefused();
    void wrongUsage_data();
    void wrongUsage();
    void newBlocksTakeThePhotosTextsAndDates();

private:
    Finished folvane(const QStringList &arguments);
    void addPhotos(int first, int last);
    // Takes a name relative to the site, with subfolders if need be, such as
    // "photos/IMG_0001.jpg".
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Owns the site's directory. Replacing or destroying the QTemporaryDir deletes the directory
    // with all that the previous test or row left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ListUpdateTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Configuration settings = commandSiteSettings();
    // Has to be set before the site is made from these settings. "IMG_" is four characters long,
    // and the alt texts the tests expect are names without them: "0001" for IMG_0001.jpg.
    settings.PrefixLength = "4";
    QVERIFY(makeCommandSite(m_dir->path(), settings));
}

// Runs in the site's directory, so a bare "photos.txt" among the arguments is the file that
// path("photos.txt") reads and writes.
Finished ListUpdateTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

// Photos numbered first to last, each with its thumbnail.
void ListUpdateTest::addPhotos(int first, int last)
{
    // Both ends are included: addPhotos(1, 3) writes three photos and addPhotos(25, 25) one.
    // QVERIFY returns from the function it stands in, so this helper has to return void.
    for (int k = first; k <= last; ++k) {
        const QString name = photoName(k);
        QVERIFY(writeFileBytes(path("photos/" + name), cameraLikeJpeg(64, 48, 64)));
        // Dropping the four characters of ".jpg" turns IMG_0001.jpg into IMG_0001_t.jpg, the
        // thumbnail name the lists are expected to carry.
        QVERIFY(writeFileBytes(path("photos/thumbs/" + name.chopped(4) + "_t.jpg"), cameraLikeJpeg(16, 12, 64)));
    }
}

void ListUpdateTest::threeNewPhotosJoinAndNoCaptionIsLost()
{
    // A 21-photo gallery, five captions typed into its list, one block's alt
    // text too, and a remark between two blocks.
    for (int k = 1; k <= 21; ++k)
        addPhotos(2 * k, 2 * k);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QByteArray list = readFileBytes(path("photos.txt"));
    QCOMPARE(blocksOf(list).size(), 21);
    // k counts the photos from 1 while the file names carry 2 * k, so photo 5 is IMG_0010.jpg. The
    // even numbers from 2 to 42 leave gaps for photos that join later.
    for (int k : {1, 5, 9, 13, 21}) {
        const QByteArray image = "image=\"" + photoName(2 * k).toLatin1() + "\"";
        // The search starts at the photo's own image line, so it finds the "<br>" that stands for
        // an empty caption in that block and not one in a block above.
        const qsizetype caption = list.indexOf("<br>", list.indexOf(image));
        list.replace(caption, 4, "Caption of photo " + QByteArray::number(k) + ", typed by hand");
    }
    // 0010 is the fifth photo, which has just been given a caption too, so one block carries both
    // kinds of typed text.
    list.replace("alt=\"0010\"", "alt=\"The pier at dawn\"");
    list.replace("image=\"IMG_0030.jpg\"", "# the second day\nimage=\"IMG_0030.jpg\"");
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    // Taken after all the typing, this is what the old blocks must still be after the update. The
    // remark counts as the end of IMG_0028.jpg's block here, and so it is checked along with it.
    const QList<QByteArray> typedBlocks = blocksOf(list);

    // Three photos join: one before all, one between two, one after all.
    addPhotos(1, 1);
    addPhotos(25, 25);
    addPhotos(50, 50);
    const Finished updated = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(updated.status, 0);
    QCOMPARE(updated.err, QByteArray());
    QCOMPARE(updated.out,
             QByteArray("added: IMG_0001.jpg\nadded: IMG_0025.jpg\nadded: IMG_0050.jpg\n"
                        "3 added, 0 missing, 21 kept\n"));
    const QByteArray merged = readFileBytes(path("photos.txt"));
    const QList<QByteArray> blocks = blocksOf(merged);
    QCOMPARE(blocks.size(), 24);
    // Every old block byte for byte, in its order, the new ones beside their neighbours.
    QList<QByteArray> oldOnes = blocks;
    // Removed from the back, so that the earlier positions still hold. Position 0 is IMG_0001, the
    // twelve photos 0002 to 0024 take 1 to 12, IMG_0025 is at 13, the nine from 0026 to 0042 take
    // 14 to 22, and IMG_0050 is at 23.
    oldOnes.removeAt(23);
    oldOnes.removeAt(13);
    oldOnes.removeAt(0);
    QCOMPARE(oldOnes, typedBlocks);
    QCOMPARE(blocks.at(0), QByteArray("image=\"IMG_0001.jpg\"\nthumb=\"IMG_0001_t.jpg\"\nalt=\"0001\"\n<br>\n"));
    QVERIFY(blocks.at(13).startsWith("image=\"IMG_0025.jpg\""));
    QVERIFY(merged.endsWith("image=\"IMG_0050.jpg\"\nthumb=\"IMG_0050_t.jpg\"\nalt=\"0050\"\n<br>\nEND\n"));

    // The pages see all 24.
    const Finished pages = folvane({"pages", "photos.txt"});
    QCOMPARE(pages.status, 0);
    // Each photo adds its thumbnail's name once to this output, so the count is the number of
    // photos.
    QCOMPARE(pages.out.count("_t.jpg"), 24);

    // Once more: nothing changes, and the list keeps its time.
    const qint64 before = modifiedAt(path("photos.txt"));
    // File times may advance in steps of some milliseconds. Without the pause, a rewrite with the
    // same bytes could get the same time and go unnoticed below.
    QTest::qSleep(20);
    const Finished again = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out, QByteArray("0 added, 0 missing, 24 kept\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), merged);
    QCOMPARE(modifiedAt(path("photos.txt")), before);
}

void ListUpdateTest::gonePhotosAreNamedOrPruned()
{
    addPhotos(1, 3);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const QByteArray list = readFileBytes(path("photos.txt"));
    // The thumbnail stays behind; the photo's own file decides whether it counts as missing.
    QVERIFY(QFile::remove(path("photos/" + photoName(2))));

    // Without --prune a gone photo is reported and the run succeeds, but its block, and any
    // caption in it, stays in the list.
    const Finished named = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(named.status, 0);
    QCOMPARE(named.out, QByteArray("missing: IMG_0002.jpg\n0 added, 1 missing, 2 kept\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), list);

    const Finished pruned = folvane({"list", "--update", "photos.txt", "--prune"});
    QCOMPARE(pruned.status, 0);
    QCOMPARE(pruned.out, QByteArray("pruned: IMG_0002.jpg\n0 added, 1 pruned, 2 kept\n"));
    const QList<QByteArray> blocks = blocksOf(list);
    // Put together from the blocks of the first list: the first block, the empty line that parts
    // two blocks, the third block, then END directly after it.
    QCOMPARE(readFileBytes(path("photos.txt")), QByteArray(blocks.at(0) + "\n" + blocks.at(2) + "END\n"));
}

void ListUpdateTest::theListMayStandAnywhere_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Here an option follows --update directly, and the list is still found behind it: "--prune"
    // must not be taken for the list's name.
    QTest::newRow("--update --prune LIST") << QStringList{"list", "--update", "--prune", "photos.txt"};
    QTest::newRow("--prune --update LIST") << QStringList{"list", "--prune", "--update", "photos.txt"};
    QTest::newRow("LIST --update --prune") << QStringList{"list", "photos.txt", "--update", "--prune"};
    QTest::newRow("--update=LIST --prune") << QStringList{"list", "--update=photos.txt", "--prune"};
}

void ListUpdateTest::theListMayStandAnywhere()
{
    QFETCH(QStringList, arguments);
    addPhotos(1, 3);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const QList<QByteArray> blocks = blocksOf(readFileBytes(path("photos.txt")));
    // A gone photo makes --prune visible in the result, so a row fails if either of the two
    // options is lost on the way.
    QVERIFY(QFile::remove(path("photos/" + photoName(2))));

    const Finished pruned = folvane(arguments);
    QCOMPARE(pruned.status, 0);
    QCOMPARE(pruned.out, QByteArray("pruned: IMG_0002.jpg\n0 added, 1 pruned, 2 kept\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), QByteArray(blocks.at(0) + "\n" + blocks.at(2) + "END\n"));
}

void ListUpdateTest::aNewListIsWrittenAsListWritesIt()
{
    addPhotos(1, 3);
    // The reference goes to a file of another name, so that photos.txt does not exist yet when
    // --update is run on it.
    QCOMPARE(folvane({"list", "-o", "expected.txt"}).status, 0);
    const Finished made = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(made.status, 0);
    QCOMPARE(made.out,
             QByteArray("added: IMG_0001.jpg\nadded: IMG_0002.jpg\nadded: IMG_0003.jpg\n"
                        "3 added, 0 missing, 0 kept\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), readFileBytes(path("expected.txt")));
}

void ListUpdateTest::aListThatCannotBeReadIsLeftUntouched()
{
    addPhotos(1, 2);
    // The block stops after its thumb line, with no alt text, no caption and no END. The second
    // photo is not in it, so there would be a block to add if the list were accepted.
    const QByteArray broken = "image=\"IMG_0001.jpg\"\nthumb=\"IMG_0001_t.jpg\"\n";
    QVERIFY(writeFileBytes(path("photos.txt"), broken));
    const Finished refused = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(refused.status, 1);
    // Nothing is announced as added when the list is refused; the message goes to the error output
    // alone.
    QCOMPARE(refused.out, QByteArray());
    QVERIFY2(refused.err.startsWith("folvane: "), refused.err);
    QCOMPARE(readFileBytes(path("photos.txt")), broken);
}

void ListUpdateTest::aBlockThatWouldNotReadBackIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    const QStringList update{"list", "--update", "photos.txt"};
    // C3 A9 in windows-1252, and three lines of it would have the list read as UTF-8 "é".
    const QString mojibake("IMG_0003_\u00c3\u00a9tude.jpg");
    QTest::newRow("list --update, bytes that form UTF-8") << update << mojibake;
    QTest::newRow("build, bytes that form UTF-8") << QStringList{"build", "photos.txt"} << mojibake;
    // None of these four characters exists in windows-1252, so here the name has no bytes to be
    // written with, while the name in the rows above has bytes that would be read as something
    // else.
    QTest::newRow("list --update, a name windows-1252 cannot hold")
        << update << QString("IMG_0003_\u6771\u4eac\u306e\u591c.jpg");
}

// A list saved in windows-1252 ("Café" as E9), and a photo whose name cannot
// be written into it so that it reads back.
void ListUpdateTest::aBlockThatWouldNotReadBackIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    addPhotos(1, 2);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // E9 before a line break is not valid UTF-8. Two photos make two such lines, fewer than the
    // three (image, thumb and alt) that the new block would bring with its name.
    const QByteArray list = readFileBytes(path("photos.txt")).replace("<br>", "Caf\xE9");
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    const qint64 before = modifiedAt(path("photos.txt"));
    QVERIFY(writeFileBytes(path("photos/" + name), cameraLikeJpeg(64, 48, 64)));

    const Finished refused = folvane(arguments);
    // Status 1 stands for a run that was refused because of the files it found; wrongUsage()
    // expects 2 for a command line that makes no sense.
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("The photo \"" + name.toUtf8() + "\" cannot be added"), refused.err);
    QVERIFY2(refused.err.contains("Save the list as UTF-8"), refused.err);
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    QCOMPARE(modifiedAt(path("photos.txt")), before);
}

// Two photos' alt texts and captions typed into the list in one encoding but
// for a stray line, and a new photo whose name's tail `written` gives as the
// list should then hold it. The pages run reads the list as the update did:
// its output (UTF-8) shows the lines typed as `shown`.
void ListUpdateTest::theListIsReadByMostOfItsLines_data()
{
    // The order is alt text 1, caption 1, alt text 2, caption 2; a "<br>" leaves that caption as
    // it was.
    QTest::addColumn<QList<QByteArray>>("typed");  // alt text and caption of each photo
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    // Always in UTF-8, whatever the list is in. A windows-1252 line in a UTF-8 list is still
    // expected with its right letters, so FC DF shows as C3 BC C3 9F.
    QTest::addColumn<QList<QByteArray>>("shown");

    // Three windows-1252 lines, and one that is also UTF-8 ("à", no-break space, "»": E0 A0 BB).
    QTest::newRow("windows-1252 French") << QList<QByteArray>{"Le march\xE9 d'Aix",
                                                              "\xAB\xA0Les ch\xE8vres du Luberon,",
                                                              "Et voil\xE0\xA0\xBB", "Cr\xEApes au caf\xE9"}
                                         << QString("IMG_0003_Cr\u00eapes_\u00e0_la_cr\u00e8me.jpg")
                                         << QByteArray("Cr\xEApes_\xE0_la_cr\xE8me")
                                         << QList<QByteArray>{"alt=\"Et voil\xC3\xA0\xC2\xA0\xC2\xBB\"",
                                                              "\xC2\xAB\xC2\xA0Les ch\xC3\xA8vres du Luberon,",
                                                              "alt=\"0003 Cr\xC3\xAApes \xC3\xA0 la cr\xC3\xA8me\""};
    // Two UTF-8 lines and one in windows-1252.
    QTest::newRow("UTF-8 German, one windows-1252 line")
        << QList<QByteArray>{"Gro\xC3\x9Fstadt K\xC3\xB6ln", "Gr\xFC\xDF Gott vom Rhein", "Schloss Br\xC3\xBChl",
                             "<br>"}
        << QString("IMG_0003_D\u00fcsseldorf.jpg") << QByteArray("D\xC3\xBCsseldorf")
        << QList<QByteArray>{"Gr\xC3\xBC\xC3\x9F Gott vom Rhein", "alt=\"Schloss Br\xC3\xBChl\"",
                             "alt=\"0003 D\xC3\xBCsseldorf\""};
    // BF cannot begin a character in UTF-8, so the first caption is the stray line against two
    // that are valid UTF-8. The new name is therefore written in UTF-8, its ñ as C3 B1.
    QTest::newRow("UTF-8 Spanish, one windows-1252 line")
        << QList<QByteArray>{"A\xC3\xB1o nuevo en M\xC3\xA1laga", "\xBFQu\xE9 tal?", "Pe\xC3\xB1\xC3\xADscola", "<br>"}
        << QString("IMG_0003_Se\u00f1ora.jpg") << QByteArray("Se\xC3\xB1ora")
        << QList<QByteArray>{"\xC2\xBFQu\xC3\xA9 tal?", "alt=\"A\xC3\xB1o nuevo en M\xC3\xA1laga\"",
                             "alt=\"0003 Se\xC3\xB1ora\""};
}

void ListUpdateTest::theListIsReadByMostOfItsLines()
{
    QFETCH(QList<QByteArray>, typed);
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    QFETCH(QList<QByteArray>, shown);
    addPhotos(1, 2);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QByteArray list = readFileBytes(path("photos.txt"));
    for (int k = 0; k < 2; ++k) {
        const QByteArray alt = "alt=\"000" + QByteArray::number(k + 1) + "\"";
        const qsizetype at = list.indexOf(alt);
        // The caption stands after the alt text, so replacing it first leaves at pointing to the
        // alt text for the next step. For k = 0 the texts are typed 1 and then 0, for k = 1 they
        // are 3 and then 2.
        list.replace(list.indexOf("<br>", at), 4, typed.at(2 * k + 1));
        list.replace(at, alt.size(), "alt=\"" + typed.at(2 * k) + "\"");
    }
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    QVERIFY(writeFileBytes(path("photos/" + name), cameraLikeJpeg(64, 48, 64)));
    QVERIFY(writeFileBytes(path("photos/thumbs/" + name.chopped(4) + "_t.jpg"), cameraLikeJpeg(16, 12, 64)));

    const Finished updated = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(updated.status, 0);
    QCOMPARE(updated.out, "added: " + name.toUtf8() + "\n1 added, 0 missing, 2 kept\n");
    // The underscores stay in the file names and become spaces in the alt text. They are replaced
    // in a copy, so that written keeps its own.
    const QByteArray block = "image=\"IMG_0003_" + written + ".jpg\"\nthumb=\"IMG_0003_" + written
        + "_t.jpg\"\nalt=\"0003 " + QByteArray(written).replace('_', ' ') + "\"\n<br>\n";
    // The four characters taken off are "END" and its line break. The new block goes there after
    // an empty line, and all bytes before it, the stray line included, must be as they were.
    QCOMPARE(readFileBytes(path("photos.txt")), QByteArray(list.chopped(4) + "\n" + block + "END\n"));

    const Finished pages = folvane({"pages", "photos.txt"});
    QCOMPARE(pages.status, 0);
    for (const QByteArray &text : shown)
        QVERIFY2(pages.out.contains(text), pages.out);
}

// A windows-1252 list of three photos, one alt text also UTF-8: without the
// block of the gone photo, a tie would have the list read as UTF-8.
void ListUpdateTest::aPruneThatWouldChangeTheRestIsRefused()
{
    addPhotos(1, 3);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    // Block 1 gets the line that is valid in both encodings, blocks 2 and 3 get lines that are not
    // UTF-8. That is two against one for windows-1252; without block 2 it would be one against
    // one.
    const QByteArray list = readFileBytes(path("photos.txt"))
                                .replace("alt=\"0001\"", "alt=\"Et voil\xE0\xA0\xBB\"")
                                .replace("alt=\"0002\"", "alt=\"Le march\xE9\"")
                                .replace("alt=\"0003\"", "alt=\"Cr\xEApes\"");
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    const qint64 before = modifiedAt(path("photos.txt"));
    QVERIFY(QFile::remove(path("photos/" + photoName(2))));

    const Finished refused = folvane({"list", "--update", "photos.txt", "--prune"});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QByteArray());
    QVERIFY2(refused.err.startsWith("folvane: The file list cannot be updated"), refused.err);
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    QCOMPARE(modifiedAt(path("photos.txt")), before);
    // The same list is accepted without --prune: no block leaves it, so the way its lines are read
    // does not change.
    QCOMPARE(folvane({"list", "--update", "photos.txt"}).out,
             QByteArray("missing: IMG_0002.jpg\n0 added, 1 missing, 2 kept\n"));
}

void ListUpdateTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // The test looks for the message as a part of the error output, so a row may give just the
    // beginning of a longer one.
    QTest::newRow("with -o") << QStringList{"list", "--update", "photos.txt", "-o", "other.txt"}
                             << QByteArray("list --update rewrites its list in place: it takes no -o or --force.");
    QTest::newRow("with --force") << QStringList{"list", "--update", "photos.txt", "--force"}
                                  << QByteArray("list --update rewrites its list in place");
    QTest::newRow("--prune alone") << QStringList{"list", "--prune"}
                                   << QByteArray("--prune goes with \"list --update LIST\" or \"build LIST\".");
    QTest::newRow("another command") << QStringList{"pages", "photos.txt", "--update", "photos.txt"}
                                     << QByteArray("Only the command \"list\" takes --update.");
    QTest::newRow("no list") << QStringList{"list", "--update"}
                             << QByteArray("The command \"list --update\" needs the list file to read.");
    // The option after --update is not taken as a list named "--prune"; the message is the same as
    // with no argument at all.
    QTest::newRow("no list, pruning") << QStringList{"list", "--update", "--prune"}
                                      << QByteArray("The command \"list --update\" needs the list file to read.");
    QTest::newRow("two lists") << QStringList{"list", "--update", "photos.txt", "other.txt"}
                               << QByteArray("Unexpected argument \"other.txt\".");
    QTest::newRow("an order there is not") << QStringList{"list", "--update", "photos.txt", "--sort", "size"}
                                           << QByteArray("--sort takes \"name\" or \"date\", not \"size\".");
    // The command pages reads a list and adds no blocks to it, so an order for new ones is refused
    // rather than ignored.
    QTest::newRow("an order for no new block")
        << QStringList{"pages", "photos.txt", "--sort", "date"}
        << QByteArray("--sort goes with \"list\", \"build\" or \"init\", the commands that list photos.");
    QTest::newRow("texts for no new block") << QStringList{"slideshow", "photos.txt", "--no-metadata-text"}
                                            << QByteArray("--no-metadata-text goes with \"list\"");
}

void ListUpdateTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Finished refused = folvane(arguments);
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(message), refused.err);
    // No list is made beforehand, so the file could exist here only if the refused command had
    // written it.
    QVERIFY(!QFileInfo::exists(path("photos.txt")));
}

void ListUpdateTest::newBlocksTakeThePhotosTextsAndDates()
{
    // Writes a photo whose Exif data holds the time it was taken and any further pairs. The IPTC
    // segment is added when there are pairs for it. The offset is the same for all photos, so the
    // order of the given times is the order of taking.
    const auto photoTaken = [&](int number, const std::string &when, const MetadataPairs &more = {},
                                const MetadataPairs &iptc = {}) {
        MetadataPairs exif{{"Exif.Photo.DateTimeOriginal", when}, {"Exif.Photo.OffsetTimeOriginal", "+02:00"}};
        exif.insert(exif.end(), more.begin(), more.end());
        const Bytes jpeg = jpegWithSegments(exifApp1(exifTiff(exif))
                                            + (iptc.empty() ? Bytes() : segment(0xED, iptcApp13Payload(iptc))));
        QVERIFY(writeFileBytes(path("photos/" + photoName(number)),
                               QByteArray(reinterpret_cast<const char *>(jpeg.data()), qsizetype(jpeg.size()))));
    };
    photoTaken(1, "2024:05:03 10:00:00");
    photoTaken(2, "2024:05:01 10:00:00",
               {{"Exif.Image.ImageDescription", "<script>alert(1)</script> Boats & <b>nets</b>"}},
               {{"Iptc.Application2.ObjectName", "<script>alert(2)</script> \"Nets\""}});
    // This photo is made without a date, and sorting by date is expected to put it last.
    QVERIFY(writeFileBytes(path("photos/" + photoName(3)), cameraLikeJpeg(64, 48, 64)));

    QCOMPARE(folvane({"list", "-o", "photos.txt", "--sort", "date"}).status, 0);
    const QByteArray written = readFileBytes(path("photos.txt"));
    QCOMPARE(blocksOf(written).size(), 3);
    // Photo 2 was taken on 1 May, photo 1 on 3 May, and photo 3 has no date: the order is 2, 1, 3,
    // unlike the order of the names.
    QVERIFY2(blocksOf(written).at(0).startsWith("image=\"IMG_0002.jpg\"\n"), written);
    // The IPTC object name becomes the alt text and the Exif description the caption. Both are
    // expected with <, >, & and quotes escaped, because the list holds HTML.
    QVERIFY2(blocksOf(written).at(0).endsWith(
                 "alt=\"&lt;script&gt;alert(2)&lt;/script&gt; &quot;Nets&quot;\"\n"
                 "&lt;script&gt;alert(1)&lt;/script&gt; Boats &amp; &lt;b&gt;nets&lt;/b&gt;\n"),
             written);
    QVERIFY2(blocksOf(written).at(1).startsWith("image=\"IMG_0001.jpg\"\n"), written);
    QVERIFY2(blocksOf(written).at(2).startsWith("image=\"IMG_0003.jpg\"\n"), written);

    // Taken between the first two, it goes between them; the list's bytes stay.
    photoTaken(4, "2024:05:02 10:00:00");
    const Finished byDate = folvane({"list", "--update", "photos.txt", "--sort", "date"});
    QCOMPARE(byDate.status, 0);
    QCOMPARE(byDate.out, QByteArray("added: IMG_0004.jpg\n1 added, 0 missing, 3 kept, by date taken\n"));
    const QList<QByteArray> blocks = blocksOf(readFileBytes(path("photos.txt")));
    QCOMPARE(blocks.size(), 4);
    QVERIFY(blocks.at(1).startsWith("image=\"IMG_0004.jpg\"\n"));
    // blocksOf() has cut off the empty line after the block, so it is put back here. Taking the
    // new block out with it must give the former list byte for byte.
    QCOMPARE(readFileBytes(path("photos.txt")).replace(blocks.at(1) + "\n", ""), written);

    // Turned off, the new block is the name's; in name order, the summary is as it always was.
    photoTaken(5, "2024:05:09 10:00:00", {{"Exif.Image.ImageDescription", "A caption"}});
    // The photo has a description and a date, yet its block must look like that of a photo without
    // either. The list now runs 2, 4, 1, 3, and number 5 joins at its end.
    const Finished plain = folvane({"list", "--update", "photos.txt", "--no-metadata-text"});
    QCOMPARE(plain.out, QByteArray("added: IMG_0005.jpg\n1 added, 0 missing, 4 kept\n"));
    QVERIFY(readFileBytes(path("photos.txt")).contains("image=\"IMG_0005.jpg\"\nthumb=\"IMG_0005_t.jpg\"\n"
                                                       "alt=\"0005\"\n<br>\nEND\n"));

    // The texts written into the pages stay text: no script of the photo's runs.
    QCOMPARE(folvane({"pages", "photos.txt", "-o", "index.txt"}).status, 0);
    const QByteArray index = readFileBytes(path("index.txt"));
    QVERIFY2(index.contains("&lt;script&gt;alert(1)&lt;/script&gt; Boats &amp; &lt;b&gt;nets&lt;/b&gt;"), index);
    QVERIFY2(index.contains("alt=\"&lt;script&gt;alert(2)&lt;/script&gt; &quot;Nets&quot;\""), index);
    // The page's full file name is left open, but exactly one page must belong to the photo; the
    // size check also keeps first() from being called on an empty list.
    const QStringList pages = QDir(path("photos")).entryList({"*IMG_0002*.html"});
    QCOMPARE(pages.size(), 1);
    const QByteArray page = readFileBytes(path("photos/" + pages.first()));
    QVERIFY2(page.contains("&lt;script&gt;alert(2)&lt;/script&gt; &quot;Nets&quot;"), page);
    // Looks for the raw tags in both outputs, since a text could appear escaped in one place and
    // unescaped in another.
    for (const QByteArray &output : {index, page})
        QVERIFY2(!output.contains("<script>alert") && !output.contains("<b>nets"), output);
}

// Gives the test a QCoreApplication, so it runs without a display. The include below it is needed
// because a class with Q_OBJECT is declared in this .cpp file, and moc's code for it has to be
// compiled along with it.
QTEST_GUILESS_MAIN(ListUpdateTest)
#include "cli_listupdate_test.moc"
