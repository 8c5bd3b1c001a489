/*
 * Checks how files are listed by a path that ends in one or more name patterns, and how single
 * names are matched and shown. Each listing test fills a temporary folder of its own, lists it and
 * compares two results: the names that are valid UTF-8, and the readable forms of those that are
 * not. Names that Qt cannot express are made through system calls by a helper that also removes
 * them. The data functions hold a table of cases for the test of the same name.
 */
#include "files/listfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes an empty file, which is enough as the tests look at names and kinds of files only. A
// failed QVERIFY returns from this helper and not from the calling test, which goes on but is
// marked as failed.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Files whose names are any bytes, removed again at the end of the scope (Qt's
// own removal does not see a name that is not UTF-8).
class FilesNamedByBytes
{
public:
    // Declare an object of this class after the QTemporaryDir it is given. It is then destroyed
    // first, and its files are gone before the folder itself is removed.
    explicit FilesNamedByBytes(const QTemporaryDir &dir) : m_dir(QFile::encodeName(dir.path()) + '/') {}
    ~FilesNamedByBytes()
    {
        for (const QByteArray &name : m_names)
            ::unlink(m_dir + name);
    }

    void touch(const QByteArray &name)
    {
        // O_EXCL makes a name that already exists an error, so a repeated name in a test is
        // noticed.
        const int fd = ::open(m_dir + name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        // The name may not be printable text, so a failure shows its bytes in hex.
        QVERIFY2(fd >= 0, name.toHex().constData());
        ::close(fd);
        // Noted only once the file has been made, so the destructor does not unlink a name that
        // this object did not create.
        m_names.append(name);
    }

private:
    QByteArray m_dir;
    QList<QByteArray> m_names;
};

}  // namespace

class FilesListingTest : public QObject
{
    Q_OBJECT

private slots:
    void patternsMatchLetterCaseIgnored_data();
    void patternsMatchLetterCaseIgnored();
    void listsFilesOnlySortedByName();
    void severalPatternsListTheFilesOfAny_data();
    void severalPatternsListTheFilesOfAny();
    void linksToFilesAreFilesAndOtherKindsAreNot();
    void namesThatAreNotUtf8AreReported_data();
    void namesThatAreNotUtf8AreReported();
    void namesThatAreNotUtf8AreInListingOrder();
    void missingDirectoryIsAnError();
};

void FilesListingTest::patternsMatchLetterCaseIgnored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("extension") << "a.jpg"
                               << "*.jpg" << true;
    QTest::newRow("upper-case extension") << "A.JPG"
                                          << "*.jpg" << true;
    QTest::newRow("other extension") << "a.jpeg"
                                     << "*.jpg" << false;
    // A star may stand for nothing at all. The matcher does not treat the leading dot as special;
    // leaving out hidden files is done by the listing, as listsFilesOnlySortedByName shows.
    QTest::newRow("star matches none") << ".jpg"
                                       << "*.jpg" << true;
    QTest::newRow("question mark is one") << "ab.gif"
                                          << "a?.gif" << true;
    QTest::newRow("question mark is not none") << "a.gif"
                                               << "a?.gif" << false;
    QTest::newRow("star in the middle") << "IMG_0001_x.jpg"
                                        << "img*_x.JPG" << true;
    // The first star takes "a" and the second has to take "bX", going past the second X, before
    // the final c fits.
    QTest::newRow("two stars backtrack") << "aXbXc"
                                         << "*X*c" << true;
    QTest::newRow("no wildcards names one file") << "Photo.PNG"
                                                 << "photo.png" << true;
    QTest::newRow("no wildcards other file") << "Photo2.PNG"
                                             << "photo.png" << false;
    QTest::newRow("star alone") << "anything"
                                << "*" << true;
    // Read as a set of characters, this pattern would match a.jpg and not the name with the
    // brackets.
    QTest::newRow("brackets are plain") << "[a].jpg"
                                        << "[a].jpg" << true;
    QTest::newRow("empty pattern") << "a"
                                   << "" << false;
}

void FilesListingTest::patternsMatchLetterCaseIgnored()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(matchesFilePattern(name, pattern), matches);
}

void FilesListingTest::listsFilesOnlySortedByName()
{
    QTemporaryDir dir;
    for (const char *name : {"b.jpg", "A.JPG", "a.jpg", "c.Jpg", ".hidden.jpg", "notes.txt", "B.jpg"})
        touch(dir.filePath(name));
    QVERIFY(QDir(dir.path()).mkdir("folder.jpg"));

    const Result<FileListing> listing = listMatchingFiles(dir.path() + "/*.jpg");
    QVERIFY(listing.ok());
    // Letter case is ignored first and decides only between names that are otherwise equal, the
    // capital before the small letter: A.JPG, a.jpg, then B.jpg, b.jpg. The hidden file and the
    // folder are left out although their names match.
    QCOMPARE(listing->names, (QStringList{"A.JPG", "a.jpg", "B.jpg", "b.jpg", "c.Jpg"}));

    const Result<FileListing> none = listMatchingFiles(dir.path() + "/*.png");
    // Finding nothing is a success with an empty list, unlike a folder that does not exist.
    QVERIFY(none.ok());
    QVERIFY(none->names.isEmpty());
}

void FilesListingTest::severalPatternsListTheFilesOfAny_data()
{
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("one pattern") << "*.jpg" << QStringList{" e.jpg", "a.jpg"};
    // Without a semicolon the blank is part of the pattern, so only the name that starts with a
    // blank fits. In the row with blanks around the semicolons they are dropped.
    QTest::newRow("one pattern keeps its blanks") << " *.jpg" << QStringList{" e.jpg"};
    QTest::newRow("two patterns") << "*.jpg;*.png" << QStringList{" e.jpg", "a.jpg", "b.PNG"};
    QTest::newRow("blanks around ; ignored") << " *.png ;\t*.webp " << QStringList{"b.PNG", "c.webp"};
    QTest::newRow("empty parts left out") << ";*.gif;;" << QStringList{"d.gif"};
    QTest::newRow("nothing but ;") << " ; " << QStringList{};
    // The result is in the order of the names, not of the patterns that matched them.
    QTest::newRow("a file matched twice is listed once")
        << "*.jpg;a*;*" << QStringList{" e.jpg", "a.jpg", "b.PNG", "c.webp", "d.gif", "notes.txt"};
}

void FilesListingTest::severalPatternsListTheFilesOfAny()
{
    QFETCH(QString, fileType);
    QTemporaryDir dir;
    for (const char *name : {"a.jpg", "b.PNG", "c.webp", "d.gif", " e.jpg", "notes.txt"})
        touch(dir.filePath(name));
    const Result<FileListing> listing = listMatchingFiles(dir.path() + '/' + fileType);
    QVERIFY(listing.ok());
    QTEST(listing->names, "names");
}

void FilesListingTest::linksToFilesAreFilesAndOtherKindsAreNot()
{
    QTemporaryDir dir;
    touch(dir.filePath("photo.jpg"));
    QVERIFY(QFile::link(dir.filePath("photo.jpg"), dir.filePath("link.jpg")));
    // Links are judged by what they lead to: link.jpg counts as a file, while this one leads
    // nowhere and the next leads to a folder. Neither is listed, nor reported as an invalid name.
    QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("nowhere.jpg")));
    QVERIFY(QFile::link(dir.path(), dir.filePath("folder.jpg")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0600), 0);

    const Result<FileListing> listing = listMatchingFiles(dir.path() + "/*.jpg");
    QVERIFY(listing.ok());
    QCOMPARE(listing->names, (QStringList{"link.jpg", "photo.jpg"}));
    QVERIFY(listing->invalidNames.isEmpty());
}

void FilesListingTest::namesThatAreNotUtf8AreReported_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9.jpg") << "caf\\xE9.jpg";
    QTest::newRow("byte FF") << QByteArray("\xff.jpg") << "\\xFF.jpg";
    // C3 A9 and E2 82 AC are complete sequences and stay as letters; only the lone E9 between them
    // is written out as an escape.
    QTest::newRow("valid parts kept") << QByteArray("\xc3\xa9t\xe9 \xe2\x82\xac.JPG") << "\u00e9t\\xE9 \u20ac.JPG";
    QTest::newRow("sequence cut short") << QByteArray("a\xe2\x82.jpg") << "a\\xE2\\x82.jpg";
    // Decoded loosely, C0 AF would give a slash, which no file name can hold. The next two rows
    // would give U+D800 and U+110000, which UTF-8 does not allow either, so each byte is shown by
    // itself.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf.jpg") << "\\xC0\\xAF.jpg";
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80.jpg") << "\\xED\\xA0\\x80.jpg";
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80.jpg") << "\\xF4\\x90\\x80\\x80.jpg";
    QTest::newRow("lone continuation byte") << QByteArray("IMG_\x80.jpg") << "IMG_\\x80.jpg";
}

void FilesListingTest::namesThatAreNotUtf8AreReported()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    FilesNamedByBytes files(dir);
    files.touch(name);
    files.touch("\xc3\xa9t\xc3\xa9.jpg");  // valid UTF-8
    files.touch("caf\xe9.txt");            // not matching
    files.touch(".caf\xe9.jpg");           // hidden

    const Result<FileListing> listing = listMatchingFiles(dir.path() + "/*.jpg");
    QVERIFY(listing.ok());
    // The names that cannot be decoded are kept apart from the valid ones. The text file and the
    // hidden file appear in neither list, so the pattern and the rule for hidden files apply to
    // invalid names too.
    QCOMPARE(listing->names, QStringList{"\u00e9t\u00e9.jpg"});
    QCOMPARE(listing->invalidNames, QStringList{shown});
    QCOMPARE(nameShowingInvalidBytes(name), shown);
}

void FilesListingTest::namesThatAreNotUtf8AreInListingOrder()
{
    QTemporaryDir dir;
    FilesNamedByBytes files(dir);
    for (const char *name : {"c\xe9.jpg", "B\xff.jpg", "a\xe9.jpg", "b\xe9.jpg", "a.jpg"})
        files.touch(name);
    // A question mark stands for the one byte that cannot be decoded.
    QCOMPARE(listMatchingFiles(dir.path() + "/b?.JPG")->invalidNames, (QStringList{"b\\xE9.jpg", "B\\xFF.jpg"}));
    const Result<FileListing> listing = listMatchingFiles(dir.path() + "/*.jpg");
    QCOMPARE(listing->names, QStringList{"a.jpg"});
    // Here b comes before B, since with case ignored the next byte decides, and E9 is less than
    // FF.
    QCOMPARE(listing->invalidNames, (QStringList{"a\\xE9.jpg", "b\\xE9.jpg", "B\\xFF.jpg", "c\\xE9.jpg"}));
}

void FilesListingTest::missingDirectoryIsAnError()
{
    QTemporaryDir dir;
    const Result<FileListing> listing = listMatchingFiles(dir.filePath("none/*.jpg"));
    QVERIFY(!listing.ok());
    // The fact names the directory as the pattern gives it, with the system's errno.
    const FileFault &fault = std::get<FileFault>(listing.fault());
    QCOMPARE(fault.what, FileFault::What::CannotList);
    QCOMPARE(fault.path, dir.filePath("none/"));
    QCOMPARE(fault.systemError, ENOENT);
}

QTEST_GUILESS_MAIN(FilesListingTest)
#include "files_listing_test.moc"
