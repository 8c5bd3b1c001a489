// folvane list --update as a process: a gallery kept over time, whose list
// takes its new photos and never loses a caption typed into it.
#include "commandsite.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QString photoName(int number)
{
    return QStringLiteral("IMG_%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
}

// The blocks of a list file in LF, each from its image line to the line
// before the next image line or END, less the empty line that parts it from
// the next block.
QList<QByteArray> blocksOf(const QByteArray &list)
{
    QList<QByteArray> blocks;
    qsizetype at = list.indexOf("image=\"");
    while (at >= 0) {
        qsizetype next = list.indexOf("\nimage=\"", at);
        if (next < 0)
            next = list.indexOf("\nEND", at);
        const QByteArray block = list.sliced(at, next + 1 - at);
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
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

}  // namespace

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
    void wrongUsage_data();
    void wrongUsage();

private:
    Finished folvane(const QStringList &arguments);
    void addPhotos(int first, int last);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void ListUpdateTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Configuration settings = commandSiteSettings();
    settings.PrefixLength = "4";
    QVERIFY(makeCommandSite(m_dir->path(), settings));
}

Finished ListUpdateTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

// Photos numbered first to last, each with its thumbnail.
void ListUpdateTest::addPhotos(int first, int last)
{
    for (int k = first; k <= last; ++k) {
        const QString name = photoName(k);
        QVERIFY(writeFileBytes(path("photos/" + name), cameraLikeJpeg(64, 48, 64)));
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
    for (int k : {1, 5, 9, 13, 21}) {
        const QByteArray image = "image=\"" + photoName(2 * k).toLatin1() + "\"";
        const qsizetype caption = list.indexOf("<br>", list.indexOf(image));
        list.replace(caption, 4, "Caption of photo " + QByteArray::number(k) + ", typed by hand");
    }
    list.replace("alt=\"0010\"", "alt=\"The pier at dawn\"");
    list.replace("image=\"IMG_0030.jpg\"", "# the second day\nimage=\"IMG_0030.jpg\"");
    QVERIFY(writeFileBytes(path("photos.txt"), list));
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
    QCOMPARE(pages.out.count("_t.jpg"), 24);

    // Once more: nothing changes, and the list keeps its time.
    const qint64 before = modifiedAt(path("photos.txt"));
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
    QVERIFY(QFile::remove(path("photos/" + photoName(2))));

    const Finished named = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(named.status, 0);
    QCOMPARE(named.out, QByteArray("missing: IMG_0002.jpg\n0 added, 1 missing, 2 kept\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), list);

    const Finished pruned = folvane({"list", "--update", "photos.txt", "--prune"});
    QCOMPARE(pruned.status, 0);
    QCOMPARE(pruned.out, QByteArray("pruned: IMG_0002.jpg\n0 added, 1 pruned, 2 kept\n"));
    const QList<QByteArray> blocks = blocksOf(list);
    QCOMPARE(readFileBytes(path("photos.txt")), QByteArray(blocks.at(0) + "\n" + blocks.at(2) + "END\n"));
}

void ListUpdateTest::theListMayStandAnywhere_data()
{
    QTest::addColumn<QStringList>("arguments");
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
    QVERIFY(QFile::remove(path("photos/" + photoName(2))));

    const Finished pruned = folvane(arguments);
    QCOMPARE(pruned.status, 0);
    QCOMPARE(pruned.out, QByteArray("pruned: IMG_0002.jpg\n0 added, 1 pruned, 2 kept\n"));
    QCOMPARE(readFileBytes(path("photos.txt")), QByteArray(blocks.at(0) + "\n" + blocks.at(2) + "END\n"));
}

void ListUpdateTest::aNewListIsWrittenAsListWritesIt()
{
    addPhotos(1, 3);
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
    const QByteArray broken = "image=\"IMG_0001.jpg\"\nthumb=\"IMG_0001_t.jpg\"\n";
    QVERIFY(writeFileBytes(path("photos.txt"), broken));
    const Finished refused = folvane({"list", "--update", "photos.txt"});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.out, QByteArray());
    QVERIFY2(refused.err.startsWith("folvane: "), refused.err);
    QCOMPARE(readFileBytes(path("photos.txt")), broken);
}

void ListUpdateTest::aBlockThatWouldNotReadBackIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list --update") << QStringList{"list", "--update", "photos.txt"};
    QTest::newRow("build") << QStringList{"build", "photos.txt"};
}

// A list saved in windows-1252 ("Café" as E9), and a photo whose name's
// windows-1252 bytes C3 A9 would read back as UTF-8 "é".
void ListUpdateTest::aBlockThatWouldNotReadBackIsRefused()
{
    QFETCH(QStringList, arguments);
    addPhotos(1, 2);
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    const QByteArray list = readFileBytes(path("photos.txt")).replace("<br>", "Caf\xE9");
    QVERIFY(writeFileBytes(path("photos.txt"), list));
    const qint64 before = modifiedAt(path("photos.txt"));
    const QString name = QString("IMG_0003_\u00c3\u00a9tude.jpg");
    QVERIFY(writeFileBytes(path("photos/" + name), cameraLikeJpeg(64, 48, 64)));

    const Finished refused = folvane(arguments);
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains("The photo \"" + name.toUtf8() + "\" cannot be added"), refused.err);
    QVERIFY2(refused.err.contains("Save the list as UTF-8"), refused.err);
    QCOMPARE(readFileBytes(path("photos.txt")), list);
    QCOMPARE(modifiedAt(path("photos.txt")), before);
}

void ListUpdateTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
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
    QTest::newRow("no list, pruning") << QStringList{"list", "--update", "--prune"}
                                      << QByteArray("The command \"list --update\" needs the list file to read.");
    QTest::newRow("two lists") << QStringList{"list", "--update", "photos.txt", "other.txt"}
                               << QByteArray("Unexpected argument \"other.txt\".");
}

void ListUpdateTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Finished refused = folvane(arguments);
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(message), refused.err);
    QVERIFY(!QFileInfo::exists(path("photos.txt")));
}

QTEST_GUILESS_MAIN(ListUpdateTest)
#include "cli_listupdate_test.moc"
