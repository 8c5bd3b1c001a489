// The long side that a list's existing thumbnails share. Which of them are
// missing is the thumbnails run's (runs_thumbnails_test).
#include "thumbnail/thumbnail.h"
#include "thumbnail_pictures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder of photos and thumbnails, each named by a letter.
struct Gallery {
    QTemporaryDir dir;
    QString photo(const QString &name) const { return dir.filePath(name + QStringLiteral(".jpg")); }
    QString thumbnail(const QString &name) const { return dir.filePath(name + QStringLiteral("_t.jpg")); }
    ThumbnailJob job(const QString &name) const { return {photo(name), thumbnail(name)}; }
};

// Each thumbnail given as "name:WIDTHxHEIGHT" is written as a JPEG of that size.
void writeThumbnails(const Gallery &gallery, const QStringList &thumbnails)
{
    for (const QString &entry : thumbnails) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        const QStringList size = parts[1].split(QLatin1Char('x'));
        QImage image(size[0].toInt(), size[1].toInt(), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(gallery.thumbnail(parts[0]), "jpeg"));
    }
}

}  // namespace

class ListTest : public QObject
{
    Q_OBJECT

private slots:
    void longSide_data();
    void longSide();
    void aThumbnailThatIsThePhotoDoesNotCount();
};

void ListTest::longSide_data()
{
    QTest::addColumn<QStringList>("thumbnails");  // name:WIDTHxHEIGHT, written as JPEGs
    QTest::addColumn<QStringList>("listed");      // the names in the list
    QTest::addColumn<int>("longSide");
    const QStringList abcde{"a", "b", "c", "d", "e"};
    QTest::newRow("none exists") << QStringList() << abcde << kDefaultThumbnailLongSide;
    QTest::newRow("empty list") << QStringList() << QStringList() << kDefaultThumbnailLongSide;
    QTest::newRow("one") << QStringList{"c:200x120"} << abcde << 200;
    QTest::newRow("portrait and landscape share the side")
        << QStringList{"a:120x90", "b:68x120", "c:200x100"} << abcde << 120;
    QTest::newRow("most common wins") << QStringList{"a:100x75", "b:160x120", "c:107x160", "d:120x60"} << abcde << 160;
    QTest::newRow("a tie goes to the first met")
        << QStringList{"a:90x60", "b:120x80", "c:80x120", "d:60x90"} << QStringList{"d", "c", "b", "a"} << 90;
    QTest::newRow("thumbnails not in the list do not count")
        << QStringList{"a:300x200", "b:300x200", "c:140x100"} << QStringList{"c", "d"} << 140;
}

void ListTest::longSide()
{
    QFETCH(QStringList, thumbnails);
    QFETCH(QStringList, listed);
    QFETCH(int, longSide);
    Gallery gallery;
    writeThumbnails(gallery, thumbnails);
    QList<ThumbnailJob> jobs;
    for (const QString &name : listed)
        jobs.append(gallery.job(name));
    QCOMPARE(thumbnailLongSide(jobs), longSide);
}

// With an empty suffix and one folder for both, the "thumbnail" is the photo
// itself; its size says nothing about the gallery's thumbnails. Nor does a
// file that cannot be measured.
void ListTest::aThumbnailThatIsThePhotoDoesNotCount()
{
    Gallery gallery;
    writeThumbnails(gallery, {QStringLiteral("a:640x480"), QStringLiteral("b:100x80")});
    QVERIFY(writeBytes(gallery.thumbnail(QStringLiteral("c")), "not an image"));
    const QString photo = gallery.thumbnail(QStringLiteral("a"));
    const QList<ThumbnailJob> jobs{{photo, photo},
                                   {photo, gallery.dir.path() + QStringLiteral("/./a_t.jpg")},
                                   gallery.job(QStringLiteral("c")),
                                   gallery.job(QStringLiteral("b"))};
    QCOMPARE(thumbnailLongSide(jobs), 100);
}

QTEST_GUILESS_MAIN(ListTest)
#include "thumbnail_list_test.moc"
