/*
 * Checks wildcard matching of file names, the listing of a directory by such a pattern, and a form
 * of that listing which hands out one name per call. That last form keeps its place between calls,
 * so the order of its calls matters. The listing tests work on real files in a temporary
 * directory, which is deleted when its QTemporaryDir goes out of scope.
 */
#include "text/listfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opening for writing creates the empty file, and the QFile destructor closes it.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class ListFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void patternsMatchLetterCaseIgnored_data();
    void patternsMatchLetterCaseIgnored();
    void listsFilesOnlySortedByName();
    void listingOneNameAtATime();
    void missingDirectoryIsAnError();
};

void ListFilesTest::patternsMatchLetterCaseIgnored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("extension") << "a.jpg" << "*.jpg" << true;
    QTest::newRow("upper-case extension") << "A.JPG" << "*.jpg" << true;
    QTest::newRow("other extension") << "a.jpeg" << "*.jpg" << false;
    QTest::newRow("star matches none") << ".jpg" << "*.jpg" << true;
    QTest::newRow("question mark is one") << "ab.gif" << "a?.gif" << true;
    QTest::newRow("question mark is not none") << "a.gif" << "a?.gif" << false;
    QTest::newRow("star in the middle") << "IMG_0001_x.jpg" << "img*_x.JPG" << true;
    // The second star has to grow past "b" and the second X before the final c fits: "a", X, "bX",
    // c.
    QTest::newRow("two stars backtrack") << "aXbXc" << "*X*c" << true;
    QTest::newRow("no wildcards names one file") << "Photo.PNG" << "photo.png" << true;
    QTest::newRow("no wildcards other file") << "Photo2.PNG" << "photo.png" << false;
    QTest::newRow("star alone") << "anything" << "*" << true;
    // Read as a character class, [a] would match the single letter a, and this name would fail.
    QTest::newRow("brackets are plain") << "[a].jpg" << "[a].jpg" << true;
    QTest::newRow("empty pattern") << "a" << "" << false;
}

void ListFilesTest::patternsMatchLetterCaseIgnored()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(matchesFilePattern(name, pattern), matches);
}

void ListFilesTest::listsFilesOnlySortedByName()
{
    QTemporaryDir dir;
    // Needs a file system that tells letter case apart, as A.JPG and a.jpg must be two files. The
    // hidden file and, below, the directory both fit the pattern yet must be left out.
    for (const char *name : {"b.jpg", "A.JPG", "a.jpg", "c.Jpg", ".hidden.jpg", "notes.txt", "B.jpg"})
        touch(dir.filePath(name));
    QVERIFY(QDir(dir.path()).mkdir("folder.jpg"));

    const FileListing listing = listMatchingFiles(dir.path() + "/*.jpg");
    QVERIFY(listing.ok());
    // Names sort with case ignored, and the capital goes first between equals; plain code order
    // would put B.jpg before a.jpg. The outer parentheses keep the macro from splitting the list
    // at its commas.
    QCOMPARE(listing.names, (QStringList{"A.JPG", "a.jpg", "B.jpg", "b.jpg", "c.Jpg"}));

    const FileListing none = listMatchingFiles(dir.path() + "/*.png");
    // Finding no match is a success with an empty list, unlike a directory that does not exist.
    QVERIFY(none.ok());
    QVERIFY(none.names.isEmpty());
}

void ListFilesTest::listingOneNameAtATime()
{
    QTemporaryDir dir;
    touch(dir.filePath("2.gif"));
    touch(dir.filePath("1.gif"));
    // A call with a pattern starts a listing and returns its first name; calls without one
    // continue it. Once the names run out, the result is an empty string, and stays so on further
    // calls.
    QCOMPARE(ListFiles(dir.path() + "/*.GIF"), QStringLiteral("1.gif"));
    QCOMPARE(ListFiles(), QStringLiteral("2.gif"));
    QCOMPARE(ListFiles(), QString());
    QCOMPARE(ListFiles(), QString());
    // A new listing ends the one in progress.
    QCOMPARE(ListFiles(dir.path() + "/1.*"), QStringLiteral("1.gif"));
    QCOMPARE(ListFiles(dir.path() + "/*.png"), QString());
}

void ListFilesTest::missingDirectoryIsAnError()
{
    QTemporaryDir dir;
    const FileListing listing = listMatchingFiles(dir.filePath("none/*.jpg"));
    QVERIFY(!listing.ok());
    QVERIFY(listing.names.isEmpty());
}

QTEST_GUILESS_MAIN(ListFilesTest)
#include "text_listfiles_test.moc"
