/*
 * Checks how photo file names become page file names, which pages count as neighbours, and how a
 * photo folder path is judged. The name cases are rows of a table: each row's image names are
 * turned into entries and passed with the prefix to pageNamesOfEntries, and the outcome is held
 * against either the expected names or a part of the fault text. The other two tests need no table
 * and call their functions directly. No state is shared between the tests.
 */
#include "files/photodirectory.h"
#include "generate/pagenames.h"
#include "messages/faulttext.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only ImageName is set, and the order is kept, because the fault texts number entries by their
// place in the list, counting from one.
std::vector<PhotoEntry> entriesNamed(const QStringList &imageNames)
{
    std::vector<PhotoEntry> entries;
    for (const QString &name : imageNames) {
        PhotoEntry entry;
        entry.ImageName = name;
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

class PagesRunChecksTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with pageNames() by the _data suffix and runs that slot once for each
    // row, so the two names must change together.
    void pageNames_data();
    void pageNames();
    void neighbours();
    void photoDirectory();
};

void PagesRunChecksTest::pageNames_data()
{
    // The values of a row must follow this column order, and the types and names must match the
    // QFETCH lines in pageNames().
    QTest::addColumn<QStringList>("imageNames");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("pageNames");
    QTest::addColumn<QString>("errorPart");  // empty: the names are fine

    QTest::newRow("none") << QStringList() << "" << QStringList() << "";
    QTest::newRow("distinct") << QStringList{"a.jpg", "b.jpg", "c.jpeg"} << "p_"
                              << QStringList{"p_a.html", "p_b.html", "p_c.html"} << "";
    // Only entries 1 and 3 clash, as A.html is another name than a.html. The page names listed
    // here are not compared, since a row with an error part takes the other branch.
    QTest::newRow("letter case differs: different files on Linux")
        << QStringList{"a.jpg", "A.jpg", "a.JPG"} << "" << QStringList{"a.html", "A.html", "a.html"}
        << "entry 1 (\"a.jpg\") and entry 3 (\"a.JPG\") would both be \"a.html\"";
    QTest::newRow("same base, other extension")
        << QStringList{"x.gif", "a.jpg", "a.png"} << "" << QStringList()
        << "entry 2 (\"a.jpg\") and entry 3 (\"a.png\") would both be \"a.html\"";
    QTest::newRow("the same photo twice") << QStringList{"a.jpg", "b.jpg", "a.jpg"} << "" << QStringList()
                                          << "entry 1 (\"a.jpg\") and entry 3 (\"a.jpg\")";
    QTest::newRow("name shorter than three characters")
        << QStringList{"abc.jpg", "ab"} << "" << QStringList() << "entry 2 (\"ab\") is shorter than three";
    QTest::newRow("a page named like a photo")
        << QStringList{"b.jpg", "p_b.html"} << "p_" << QStringList()
        << "The page of entry 1 (\"b.jpg\") would be \"p_b.html\", the photo of entry 2 (\"p_b.html\")";
    QTest::newRow("empty name") << QStringList{""} << "" << QStringList() << "entry 1 (\"\")";
    // A file name has at most 255 bytes (NAME_MAX), counted in UTF-8.
    const QString x250(250, 'x');
    // 250 letters and the 5 of ".html" make exactly 255 bytes, the longest name accepted.
    QTest::newRow("page name of 255 bytes")
        << QStringList{"a.jpg", x250 + ".jpg"} << "" << QStringList{"a.html", x250 + ".html"} << "";
    QTest::newRow("page name of 256 bytes") << QStringList{"a.jpg", x250 + "x.jpg"} << "" << QStringList()
                                            << "The page of entry 2 (\"" + x250 + "x.jpg\") would be named \"" + x250
            + "x.html\", 256 bytes long: a file name can have at most 255 bytes. No page was written.";
    // 2 bytes of prefix, 249 letters and 5 bytes of ".html" make 256; without the prefix the name
    // would fit.
    QTest::newRow("the prefix counts") << QStringList{x250.first(249) + ".jpg"} << "p_" << QStringList()
                                       << "256 bytes long";
    // U+00E9 takes two bytes in UTF-8. Entry 1 gives 125 * 2 + 5 = 255 bytes and passes; entry 2
    // gives 126 * 2 + 5 = 257, though it has only 131 characters.
    const QString e(126, QChar(0xe9));
    QTest::newRow("two bytes a character")
        << QStringList{e.first(125) + ".jpg", e + ".jpg"} << "" << QStringList()
        << "entry 2 (\"" + e + ".jpg\") would be named \"" + e + ".html\", 257 bytes";
}

void PagesRunChecksTest::pageNames()
{
    QFETCH(QStringList, imageNames);
    QFETCH(QString, prefix);
    QFETCH(QStringList, pageNames);
    QFETCH(QString, errorPart);
    const Result<std::vector<QString>> result = pageNamesOfEntries(entriesNamed(imageNames), prefix);
    if (errorPart.isEmpty()) {
        // The message may be built even when the check passes, so the fault is read only when
        // there is one.
        QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : faultText(result.fault())));
        QCOMPARE(QStringList(result->begin(), result->end()), pageNames);
    } else {
        // A fault and no names: the run writes no page.
        QVERIFY(!result.ok());
        QVERIFY(std::holds_alternative<ListFault>(result.fault()));
        const QString error = faultText(result.fault());
        // A substring is enough, so a row may give just the telling part of the message.
        QVERIFY2(error.contains(errorPart), qPrintable(error));
    }
}

void PagesRunChecksTest::neighbours()
{
    // Positions count from zero here, and the ends do not wrap round: the first page has no
    // previous one and the last no next.
    const std::vector<QString> three{"a.html", "b.html", "c.html"};
    QCOMPARE(pageNeighbours(three, 0).previous, std::nullopt);
    QCOMPARE(pageNeighbours(three, 0).next, std::optional<QString>("b.html"));
    QCOMPARE(pageNeighbours(three, 1).previous, std::optional<QString>("a.html"));
    QCOMPARE(pageNeighbours(three, 1).next, std::optional<QString>("c.html"));
    QCOMPARE(pageNeighbours(three, 2).previous, std::optional<QString>("b.html"));
    QCOMPARE(pageNeighbours(three, 2).next, std::nullopt);
    const std::vector<QString> one{"a.html"};
    QCOMPARE(pageNeighbours(one, 0).previous, std::nullopt);
    QCOMPARE(pageNeighbours(one, 0).next, std::nullopt);
}

void PagesRunChecksTest::photoDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path();
    QCOMPARE(checkPhotoDirectory(FolderPath(path + QLatin1Char('/'))), PhotoDirectoryCheck::Usable);
    QCOMPARE(checkPhotoDirectory(FolderPath(QString())), PhotoDirectoryCheck::Usable);
    // The path ends in a slash, so only the absence of the folder can decide the result.
    QCOMPARE(checkPhotoDirectory(FolderPath(path + QStringLiteral("/gone/"))), PhotoDirectoryCheck::Missing);
    // The same existing folder as in the first check, which shows that the closing slash alone
    // makes the difference.
    QCOMPARE(checkPhotoDirectory(FolderPath(path)), PhotoDirectoryCheck::WithoutSlash);

    // A backslash path as another system writes it names no directory here.
    QCOMPARE(checkPhotoDirectory(FolderPath(QStringLiteral("C:\\Photos\\"))), PhotoDirectoryCheck::Missing);
}

QTEST_GUILESS_MAIN(PagesRunChecksTest)
#include "generate_pagesrunchecks_test.moc"
