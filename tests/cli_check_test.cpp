// folvane check as a process: a clean gallery gives nothing and status 0; a
// gallery seeded with one of each problem gives one line per problem, the
// file it is about first, and status 1; a list that cannot be read gives the
// parser's message.
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray bigEndian16(int value)
{
    return QByteArray(1, char(value >> 8 & 0xFF)) + QByteArray(1, char(value & 0xFF));
}

QByteArray bigEndian32(quint32 value)
{
    return bigEndian16(int(value >> 16)) + bigEndian16(int(value & 0xFFFF));
}

// One big-endian TIFF entry whose value stands in its four value bytes.
QByteArray tiffEntry(int tag, int type, quint32 count, quint32 value)
{
    return bigEndian16(tag) + bigEndian16(type) + bigEndian32(count) + bigEndian32(value);
}

// A big-endian TIFF directory of entries, no next directory.
QByteArray tiffDirectory(const QList<QByteArray> &entries)
{
    QByteArray directory = bigEndian16(int(entries.size()));
    for (const QByteArray &entry : entries)
        directory += entry;
    return directory + bigEndian32(0);
}

constexpr int kLong = 4;
constexpr int kAscii = 2;

// The APP1 Exif segment of a camera: IFD0 points to a GPS directory with a
// latitude reference in it, or to an Exif directory with a BodySerialNumber.
QByteArray exifSegment(bool gps)
{
    // The directory after IFD0 starts 8 + 2 + 12 + 4 bytes into the TIFF data.
    const quint32 next = 26;
    const QByteArray ifd0 = tiffDirectory({tiffEntry(gps ? 0x8825 : 0x8769, kLong, 1, next)});
    const QByteArray pointed = gps ? tiffDirectory({tiffEntry(0x0001, kAscii, 2, 0x4E000000)})
                                   : tiffDirectory({tiffEntry(0xA431, kAscii, 4, 0x31323300)});
    const QByteArray payload = QByteArray("Exif\0\0MM\0\x2A\0\0\0\x08", 14) + ifd0 + pointed;
    return QByteArray("\xFF\xE1", 2) + bigEndian16(int(payload.size()) + 2) + payload;
}

// A decodable JPEG with the Exif segment right after its start of image.
QByteArray jpegWithExif(bool gps)
{
    const QByteArray plain = decodableJpeg(64, 48);
    return plain.left(2) + exifSegment(gps) + plain.mid(2);
}

}  // namespace

class CheckCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aCleanGalleryGivesNothing();
    void everyProblemIsOneLine();
    void aPageThePagesRunWouldRefuseAndANameTheListCannotHold();
    void aListThatCannotBeReadGivesTheParsersMessage();
    void checkWritesNothing();

private:
    Finished folvane(const QStringList &arguments);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString listText() const { return QString::fromUtf8(readFileBytes(path("photos.txt"))); }
    void writeList(const QString &text) { QVERIFY(writeFileBytes(path("photos.txt"), text.toUtf8())); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// A site of six photos, their list and their thumbnails.
void CheckCommandTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath("photos"));
    for (int k = 1; k <= 6; ++k)
        QVERIFY(writeFileBytes(path(QString("photos/IMG_000%1.jpg").arg(k)), decodableJpeg(64, 48)));
    for (const QStringList &command :
         {QStringList{"init"}, QStringList{"list", "-o", "photos.txt"}, QStringList{"thumbnails", "photos.txt"}}) {
        const Finished done = folvane(command);
        QVERIFY2(done.status == 0, qPrintable(command.join(' ') + ": " + done.err));
    }
}

Finished CheckCommandTest::folvane(const QStringList &arguments)
{
    return runFolvaneIn(m_dir->path(), arguments);
}

void CheckCommandTest::aCleanGalleryGivesNothing()
{
    const Finished done = folvane({"check", "photos.txt"});
    QCOMPARE(done.out, QByteArray());
    QCOMPARE(done.err, QByteArray());
    QCOMPARE(done.status, 0);
}

void CheckCommandTest::everyProblemIsOneLine()
{
    // A photo the list lacks, one gone, one that is no image, one with a GPS
    // position, one with a serial number; a thumbnail gone, one that is no
    // image.
    QVERIFY(writeFileBytes(path("photos/IMG_0009.jpg"), decodableJpeg(64, 48)));
    QVERIFY(QFile::remove(path("photos/IMG_0002.jpg")));
    QVERIFY(writeFileBytes(path("photos/IMG_0003.jpg"), "not a picture at all"));
    QVERIFY(writeFileBytes(path("photos/IMG_0004.jpg"), jpegWithExif(true)));
    QVERIFY(writeFileBytes(path("photos/IMG_0005.jpg"), jpegWithExif(false)));
    QVERIFY(QFile::remove(path("photos/thumbnails/IMG_0001_t.jpg")));
    QVERIFY(writeFileBytes(path("photos/thumbnails/IMG_0005_t.jpg"), QByteArray(100, 'x')));
    QString text = listText();
    // A typed quote in an alt text, and two entries that share a page, twice.
    text.replace("\"IMG 0006\"", "\"the \"big\" lake\"");
    const QString twin = "\nimage=\"%1\"\nthumb=\"IMG_0001_t.jpg\"\nalt=\"One\"\n<br>\n";
    text.replace("\nEND", twin.arg("IMG_0001.JPG") + twin.arg("IMG_0001.Jpg") + "END");
    writeList(text);
    QVERIFY(writeFileBytes(path("photos/IMG_0001.JPG"), decodableJpeg(64, 48)));
    QVERIFY(writeFileBytes(path("photos/IMG_0001.Jpg"), decodableJpeg(64, 48)));

    const Finished done = folvane({"check", "photos.txt"});
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    QCOMPARE(done.status, 1);
    const QString site = " which reaches the published site: the photo pages link this file";
    QCOMPARE(QString::fromUtf8(done.out).split('\n'),
             (QStringList{
                 "photos/thumbnails/IMG_0001_t.jpg: the thumbnail of entry 1 is missing",
                 "photos/IMG_0002.jpg: the photo of entry 2 is missing",
                 "photos/IMG_0003.jpg: the photo of entry 3 cannot be measured: not an image Folvane can size",
                 "photos/IMG_0004.jpg: its EXIF holds a GPS position," + site,
                 "photos/IMG_0005.jpg: its EXIF holds a camera serial number," + site,
                 "photos/thumbnails/IMG_0005_t.jpg: the thumbnail of entry 5 cannot be measured: not an image "
                 "Folvane can size",
                 "photos/IMG_0006.jpg: the alt text of entry 6 holds a '\"', which ends the pages' alt=\"...\" "
                 "early; write it as &quot;",
                 "photos/thumbnails/IMG_0001_t.jpg: the thumbnail of entry 7 is missing",
                 "photos/IMG_0001.JPG: entry 7 would write the page photos/IMG_0001.html, as entry 1 "
                 "(photos/IMG_0001.jpg) does",
                 "photos/thumbnails/IMG_0001_t.jpg: the thumbnail of entry 8 is missing",
                 "photos/IMG_0001.Jpg: entry 8 would write the page photos/IMG_0001.html, as entry 1 "
                 "(photos/IMG_0001.jpg) does",
                 "photos/IMG_0009.jpg: in the folder but not in the list",
                 "",
             }));
}

void CheckCommandTest::aPageThePagesRunWouldRefuseAndANameTheListCannotHold()
{
    // The page of entry 1 would be the photo of a new entry 7.
    QString text = listText();
    text.replace("\nEND", "\nimage=\"IMG_0001.html\"\nthumb=\"IMG_0001_t.jpg\"\nalt=\"Seven\"\n<br>\nEND");
    writeList(text);
    QVERIFY(writeFileBytes(path("photos/say \"hi\".jpg"), decodableJpeg(64, 48)));

    const Finished done = folvane({"check", "photos.txt"});
    QCOMPARE(done.status, 1);
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    QCOMPARE(QString::fromUtf8(done.out).split('\n'),
             (QStringList{"photos/IMG_0001.html: the photo of entry 7 is missing",
                          "photos/IMG_0001.jpg: the page of entry 1 would be photos/IMG_0001.html, the photo of entry "
                          "7, and replace it",
                          "photos/say \"hi\".jpg: in the folder, but the list cannot hold its name", ""}));
}

void CheckCommandTest::aListThatCannotBeReadGivesTheParsersMessage()
{
    writeList(listText().remove("END"));
    const Finished done = folvane({"check", "photos.txt"});
    QCOMPARE(done.status, 1);
    QCOMPARE(done.out, QByteArray());
    QVERIFY2(done.err.startsWith("folvane: The file list cannot be read: "), done.err.constData());
}

void CheckCommandTest::checkWritesNothing()
{
    const Finished done = folvane({"check", "photos.txt", "-o", "out.txt"});
    QCOMPARE(done.status, 2);
    QCOMPARE(done.err,
             "folvane: The command \"check\" only tells what it finds: it takes no --into or -o.\n"
             "Try 'folvane --help' for more information.\n");
    QVERIFY(!QFile::exists(path("out.txt")));
}

QTEST_GUILESS_MAIN(CheckCommandTest)
#include "cli_check_test.moc"
