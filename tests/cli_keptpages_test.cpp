// Nothing half-done, nothing needlessly rewritten: under --strict a pages run
// that must fail writes no page at all, and --into leaves a page that would
// not change as it is, with its time.
#include "commandsite.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The modification time in nanoseconds, and the inode.
QPair<qint64, quint64> timeAndInode(const QString &path)
{
    struct stat status {
    };
    // encodeName gives the path in the bytes the file system uses, as the C call needs. A path
    // that stat cannot look up answers {-1, 0}.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {-1, 0};
    // The seconds become 64 bits wide before they are multiplied, so the product cannot overflow a
    // narrower time type; 2 s and 5 ns give 2000000005.
    return {qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, quint64(status.st_ino)};
}

// The pair of markers encloses nothing yet, so the first --into run has lines to put in. The
// strict test also compares the page against this constant to see that it was not touched.
const QByteArray indexPage = "<html>\n<!-- folvane:index -->\n<!-- /folvane:index -->\n</html>\n";
const QByteArray slideshowPage = "<select>\n<!-- folvane:slideshow -->\n<!-- /folvane:slideshow -->\n</select>\n";

}  // namespace

// Runs the program as a process in a fresh site and judges it by its exit status, its error output
// and the files it leaves. init builds three photos, their list and two marked pages; a test then
// damages or extends that site and runs the program again.
class KeptPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void strictWritesNoPageWhenAnImageCannotBeMeasured();
    void strictWritesEveryPageWhenAllAreMeasured();
    void intoLeavesAnUnchangedPageUntouched_data();
    void intoLeavesAnUnchangedPageUntouched();

private:
    Finished folvane(const QStringList &arguments);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Sorted by name, so the comparisons do not depend on the order the directory gives; no match
    // yields an empty list.
    QStringList photoPages() const { return QDir(path("photos")).entryList({"*.html"}, QDir::Files, QDir::Name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void KeptPagesTest::init()
{
    // Qt Test calls init before each test and each data row. The assignment destroys the former
    // directory object, which removes its files, so no pages carry over.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(makeCommandSite(m_dir->path()));
    for (const char *name : {"a", "b", "c"}) {
        QVERIFY(writeFileBytes(path(QString("photos/%1.jpg").arg(name)), cameraLikeJpeg(64, 48, 64)));
        QVERIFY(writeFileBytes(path(QString("photos/thumbs/%1_t.jpg").arg(name)), cameraLikeJpeg(16, 12, 64)));
    }
    // The list is made once the photos exist, so it names a, b and c; what a test removes later is
    // still listed.
    QCOMPARE(folvane({"list", "-o", "photos.txt"}).status, 0);
    QVERIFY(writeFileBytes(path("index.html"), indexPage));
    QVERIFY(writeFileBytes(path("slideshow.html"), slideshowPage));
}

Finished KeptPagesTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

void KeptPagesTest::strictWritesNoPageWhenAnImageCannotBeMeasured()
{
    // The first entry measures; the second's thumbnail is no image, the
    // third's photo is gone.
    QVERIFY(writeFileBytes(path("photos/thumbs/b_t.jpg"), "not an image"));
    // The list still names c.jpg, so the run meets an entry without a file.
    QVERIFY(QFile::remove(path("photos/c.jpg")));
    const Finished refused = folvane({"pages", "photos.txt", "--strict", "--into", "index.html"});
    QCOMPARE(refused.status, 1);
    // Not even a.html may exist, though its images measure well: the whole list has to be measured
    // before the first page is written.
    QCOMPARE(photoPages(), QStringList());
    QCOMPARE(readFileBytes(path("index.html")), indexPage);
    QVERIFY2(refused.err.contains("1 photo and 1 thumbnail could not be measured"), refused.err);
    QVERIFY2(refused.err.contains("no page was written"), refused.err);
    // The line break before the path shows that it starts a line of its own.
    QVERIFY2(refused.err.contains("\nphotos/thumbs/b_t.jpg\n"), refused.err);
    QVERIFY2(refused.err.contains("\nphotos/c.jpg"), refused.err);

    // Without --strict the pages are written, with a warning.
    const Finished warned = folvane({"pages", "photos.txt", "--into", "index.html"});
    QCOMPARE(warned.status, 0);
    // c.html is written too, although its photo is gone.
    QCOMPARE(photoPages(), QStringList({"a.html", "b.html", "c.html"}));
}

void KeptPagesTest::strictWritesEveryPageWhenAllAreMeasured()
{
    const Finished done = folvane({"pages", "photos.txt", "--strict", "--into", "index.html"});
    QCOMPARE(done.status, 0);
    QCOMPARE(done.err, QByteArray());
    QCOMPARE(photoPages(), QStringList({"a.html", "b.html", "c.html"}));
    const QByteArray index = readFileBytes(path("index.html"));
    // One thumbnail for each of the three photos.
    QCOMPARE(index.count("_t.jpg"), 3);
    QVERIFY(index.contains("height=12 width=16"));
}

void KeptPagesTest::intoLeavesAnUnchangedPageUntouched_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("page");
    QTest::newRow("pages") << "pages"
                           << "index.html";
    QTest::newRow("slideshow") << "slideshow"
                               << "slideshow.html";
}

void KeptPagesTest::intoLeavesAnUnchangedPageUntouched()
{
    QFETCH(QString, command);
    QFETCH(QString, page);
    QCOMPARE(folvane({command, "photos.txt", "--into", page}).status, 0);
    const QByteArray first = readFileBytes(path(page));
    const auto before = timeAndInode(path(page));
    // The pause lets a rewrite with the same bytes show as a later time; the inode would show a
    // file put in place of the old one.
    QTest::qSleep(20);
    QCOMPARE(folvane({command, "photos.txt", "--into", page}).status, 0);
    QCOMPARE(readFileBytes(path(page)), first);
    QCOMPARE(timeAndInode(path(page)), before);

    // A list that changes the lines changes the page.
    QVERIFY(writeFileBytes(path("photos/d.jpg"), cameraLikeJpeg(64, 48, 64)));
    QVERIFY(writeFileBytes(path("photos/thumbs/d_t.jpg"), cameraLikeJpeg(16, 12, 64)));
    QCOMPARE(folvane({"list", "--update", "photos.txt"}).status, 0);
    QCOMPARE(folvane({command, "photos.txt", "--into", page}).status, 0);
    const QByteArray second = readFileBytes(path(page));
    QVERIFY(second != first);
    // The new entry must be mentioned as often as an older one. Counting both endings serves both
    // commands, whichever of the two they write; d_t.jpg matches neither.
    QCOMPARE(second.count("d.jpg") + second.count("d.html"), first.count("c.jpg") + first.count("c.html"));
    QVERIFY(timeAndInode(path(page)) != before);
}

QTEST_GUILESS_MAIN(KeptPagesTest)
#include "cli_keptpages_test.moc"
