#include "generate/pagenames.h"
#include "generate/photodirectory.h"
#include "generate/unmeasuredimages.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

} // namespace

class PagesRunChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void pageNames_data();
    void pageNames();
    void neighbours();
    void photoDirectory();
    void unmeasuredMessage();
};

void PagesRunChecksTest::pageNames_data()
{
    QTest::addColumn<QStringList>("imageNames");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("pageNames");
    QTest::addColumn<QString>("errorPart");   // empty: the names are fine

    QTest::newRow("none") << QStringList() << "" << QStringList() << "";
    QTest::newRow("distinct") << QStringList{"a.jpg", "b.jpg", "c.jpeg"} << "p_"
                              << QStringList{"p_a.html", "p_b.html", "p_c.jhtml"} << "";
    QTest::newRow("letter case differs: different files on Linux")
        << QStringList{"a.jpg", "A.jpg", "a.JPG"} << "" << QStringList{"a.html", "A.html", "a.html"}
        << "entry 1 (\"a.jpg\") and entry 3 (\"a.JPG\") would both be \"a.html\"";
    QTest::newRow("same base, other extension")
        << QStringList{"x.gif", "a.jpg", "a.png"} << "" << QStringList()
        << "entry 2 (\"a.jpg\") and entry 3 (\"a.png\") would both be \"a.html\"";
    QTest::newRow("the same photo twice")
        << QStringList{"a.jpg", "b.jpg", "a.jpg"} << "" << QStringList()
        << "entry 1 (\"a.jpg\") and entry 3 (\"a.jpg\")";
    QTest::newRow("name shorter than three characters")
        << QStringList{"abc.jpg", "ab"} << "" << QStringList() << "entry 2 (\"ab\") is shorter than three";
    QTest::newRow("a page named like a photo")
        << QStringList{"b.jpg", "b.html"} << "" << QStringList()
        << "The page of entry 1 (\"b.jpg\") would be \"b.html\", the photo of entry 2 (\"b.html\")";
    QTest::newRow("empty name") << QStringList{""} << "" << QStringList() << "entry 1 (\"\")";
}

void PagesRunChecksTest::pageNames()
{
    QFETCH(QStringList, imageNames);
    QFETCH(QString, prefix);
    QFETCH(QStringList, pageNames);
    QFETCH(QString, errorPart);
    const PageNames result = pageNamesOfEntries(entriesNamed(imageNames), prefix);
    if (errorPart.isEmpty()) {
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(QStringList(result.names.begin(), result.names.end()), pageNames);
    } else {
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(errorPart), qPrintable(result.error));
        QVERIFY(result.names.empty());
    }
}

void PagesRunChecksTest::neighbours()
{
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
    QVERIFY(checkPhotoDirectory(path + QLatin1Char('/')).ok());
    QVERIFY(checkPhotoDirectory(QString()).ok());

    const FileResult missing = checkPhotoDirectory(path + QStringLiteral("/gone/"));
    QVERIFY(!missing.ok());
    QVERIFY2(missing.error.contains(path + QStringLiteral("/gone/")), qPrintable(missing.error));
    QVERIFY(missing.error.contains(QStringLiteral("does not exist")));

    const FileResult noSeparator = checkPhotoDirectory(path);
    QVERIFY(!noSeparator.ok());
    QVERIFY2(noSeparator.error.contains(QStringLiteral("does not end in \"/\"")), qPrintable(noSeparator.error));

    // A backslash path as another system writes it names no directory here.
    QVERIFY(!checkPhotoDirectory(QStringLiteral("C:\\Photos\\")).ok());
}

void PagesRunChecksTest::unmeasuredMessage()
{
    UnmeasuredImages none;
    QVERIFY(none.isEmpty());
    QCOMPARE(none.message(), QString());

    UnmeasuredImages one;
    one.noteThumbnail(QStringLiteral("/t/a_t.jpg"));
    QVERIFY(!one.isEmpty());
    QVERIFY2(one.message().startsWith(QStringLiteral("1 thumbnail could not be measured")), qPrintable(one.message()));
    QVERIFY(one.message().endsWith(QStringLiteral("\n/t/a_t.jpg")));

    UnmeasuredImages many;
    for (int i = 1; i <= 6; ++i)
        many.notePhoto(QStringLiteral("/p/%1.jpg").arg(i));
    many.noteThumbnail(QStringLiteral("/t/7.jpg"));
    const QString text = many.message();
    QVERIFY2(text.startsWith(QStringLiteral("6 photos and 1 thumbnail could not be measured")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("/p/1.jpg\n/p/2.jpg\n/p/3.jpg\n/p/4.jpg\n/p/5.jpg\nand 2 more.")));
    QVERIFY(!text.contains(QStringLiteral("/p/6.jpg")));
}

QTEST_GUILESS_MAIN(PagesRunChecksTest)
#include "generate_pagesrunchecks_test.moc"
