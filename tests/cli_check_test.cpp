// folvane check as a process: a clean gallery gives nothing and status 0; a
// gallery seeded with one of each problem gives one line per problem, the
// file it is about first, and status 1; a list that cannot be read gives the
// parser's message.
#include "decodablejpeg.h"
#include "folvaneprocess.h"
#include "generate_fakephotos.h"
#include "metadata_fixtures.h"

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
    void photosOfAKindFileTypeLeavesOutAreNamed();
    void aListedPhotoThatFileTypeLeavesOutIsNamed();
    void whatAPngOrWebpPhotosMetadataGivesAwayIsNamed_data();
    void whatAPngOrWebpPhotosMetadataGivesAwayIsNamed();
    void filesLeftByPhotosThatAreGoneAreNamed();
    void aRecordNamingFilesOutsideTheSiteNamesNone();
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
                 "photos/thumbnails/IMG_0002_t.jpg: the thumbnail of entry 2, whose photo is missing, left behind "
                 "to be published; Folvane cannot show that it made this file, so build --prune leaves it: remove "
                 "it by hand",
                 "",
             }));
}

void CheckCommandTest::aPageThePagesRunWouldRefuseAndANameTheListCannotHold()
{
    // The page of entry 1 would be the photo of a new entry 7.
    QString text = listText();
    text.replace("\nEND", "\nimage=\"p_IMG_0001.html\"\nthumb=\"IMG_0001_t.jpg\"\nalt=\"Seven\"\n<br>\nEND");
    writeList(text);
    QVERIFY(writeFileBytes(path("photos/say \"hi\".jpg"), decodableJpeg(64, 48)));

    const Finished done = folvane({"check", "photos.txt", "--set", "HTMLPrefix=p_"});
    QCOMPARE(done.status, 1);
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    QCOMPARE(QString::fromUtf8(done.out).split('\n'),
             (QStringList{"photos/p_IMG_0001.html: the photo of entry 7 is missing",
                          "photos/IMG_0001.jpg: the page of entry 1 would be photos/p_IMG_0001.html, the photo of "
                          "entry 7, and replace it",
                          "photos/say \"hi\".jpg: in the folder, but the list cannot hold its name", ""}));
}

// The pages and thumbnails of a photo gone while its block stays, and of one
// gone with its block, are named; the site's other files are not: a page of
// no photo, pictures in the thumbnail folder that no photo's thumbnail name
// gives, a thumbnail of a photo that is in the folder.
void CheckCommandTest::filesLeftByPhotosThatAreGoneAreNamed()
{
    QCOMPARE(folvane({"pages", "photos.txt", "-o", "index.txt"}).status, 0);
    QVERIFY(QFile::remove(path("photos/IMG_0002.jpg")));
    QVERIFY(QFile::remove(path("photos/IMG_0005.jpg")));
    QString text = listText();
    const qsizetype block = text.indexOf("image=\"IMG_0005.jpg\"");
    text.remove(block, text.indexOf("image=", block + 1) - block);
    writeList(text);
    QVERIFY(writeFileBytes(path("photos/thumbnails/IMG_0005_t@2x.jpg"), decodableJpeg(128, 96)));
    QVERIFY(writeFileBytes(path("photos/about.html"), "<p>About</p>\n"));
    QVERIFY(writeFileBytes(path("photos/thumbnails/logo_t.png"), decodablePicture(16, 16, "PNG")));
    QVERIFY(writeFileBytes(path("photos/thumbnails/banner.jpg"), decodableJpeg(16, 16)));
    QVERIFY(writeFileBytes(path("photos/IMG_0009.jpg"), decodableJpeg(64, 48)));
    QVERIFY(writeFileBytes(path("photos/thumbnails/IMG_0009_t.jpg"), decodableJpeg(16, 12)));

    const Finished done = folvane({"check", "photos.txt"});
    QCOMPARE(done.status, 1);
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    const QString missing = ", whose photo is missing, left behind to be published; Folvane cannot show that it "
                            "made this file, so build --prune leaves it: remove it by hand";
    const QString gone = " of IMG_0005.jpg, a photo that neither the list nor the folder holds, left behind to be "
                         "published; remove it by hand";
    QCOMPARE(
        QString::fromUtf8(done.out).split('\n'),
        (QStringList{"photos/IMG_0002.jpg: the photo of entry 2 is missing",
                     "photos/IMG_0009.jpg: in the folder but not in the list",
                     "photos/IMG_0002.html: the page of entry 2" + missing,
                     "photos/thumbnails/IMG_0002_t.jpg: the thumbnail of entry 2" + missing,
                     "photos/IMG_0005.html: the page" + gone, "photos/thumbnails/IMG_0005_t.jpg: the thumbnail" + gone,
                     "photos/thumbnails/IMG_0005_t@2x.jpg: the @2x thumbnail" + gone, ""}));
}

void CheckCommandTest::aListThatCannotBeReadGivesTheParsersMessage()
{
    writeList(listText().remove("END"));
    const Finished done = folvane({"check", "photos.txt"});
    QCOMPARE(done.status, 1);
    QCOMPARE(done.out, QByteArray());
    QVERIFY2(done.err.startsWith("folvane: The file list cannot be read: "), done.err.constData());
}

// A .png and a .webp among the .jpg photos, FileType *.jpg: each is a line
// with the FileType that takes it in; a .png that the list names is none.
void CheckCommandTest::photosOfAKindFileTypeLeavesOutAreNamed()
{
    QVERIFY(writeFileBytes(path("photos/IMG_0007.png"), decodablePicture(64, 48, "PNG")));
    QVERIFY(writeFileBytes(path("photos/IMG_0008.webp"), decodablePicture(64, 48, "WEBP")));
    QVERIFY(writeFileBytes(path("photos/IMG_0009.png"), decodablePicture(64, 48, "PNG")));
    QVERIFY(writeFileBytes(path("photos/thumbnails/IMG_0009_t.png"), decodablePicture(32, 24, "PNG")));
    writeList(
        listText().replace("\nEND", "\nimage=\"IMG_0009.png\"\nthumb=\"IMG_0009_t.png\"\nalt=\"Nine\"\n<br>\nEND"));

    const Finished done = folvane({"check", "photos.txt"});
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    QCOMPARE(done.status, 1);
    const QString leftOut = ": a photo in the folder of a kind that FileType leaves out; to take it in, "
                            "FileType=*.jpg;*.png;*.webp";
    // The one the list names is its entry's finding.
    QCOMPARE(QString::fromUtf8(done.out).split('\n'),
             (QStringList{"photos/IMG_0007.png" + leftOut, "photos/IMG_0008.webp" + leftOut,
                          "photos/IMG_0009.png: the photo of entry 7, in the folder, is one that FileType leaves out; "
                          "its block is kept as the list has it; to take it in, FileType=*.jpg;*.png",
                          ""}));

    // Taken in, they are photos that the list lacks.
    const Finished taken = folvane({"check", "photos.txt", "--set", "FileType=*.jpg;*.png;*.webp"});
    QCOMPARE(taken.status, 1);
    QCOMPARE(QString::fromUtf8(taken.out).split('\n'),
             (QStringList{"photos/IMG_0007.png: in the folder but not in the list",
                          "photos/IMG_0008.webp: in the folder but not in the list", ""}));
}

void CheckCommandTest::aListedPhotoThatFileTypeLeavesOutIsNamed()
{
    const Finished done = folvane({"check", "photos.txt", "--set", "FileType=IMG_0001.jpg;IMG_0002.jpg;*.png"});
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    QCOMPARE(done.status, 1);
    QStringList told;
    for (int k = 3; k <= 6; ++k)
        told.append(QString("photos/IMG_000%1.jpg: the photo of entry %1, in the folder, is one that FileType leaves "
                            "out; its block is kept as the list has it; to take it in, "
                            "FileType=IMG_0001.jpg;IMG_0002.jpg;*.png;IMG_000%1.jpg")
                        .arg(k));
    QCOMPARE(QString::fromUtf8(done.out).split('\n'), told + QStringList{""});
}

void CheckCommandTest::whatAPngOrWebpPhotosMetadataGivesAwayIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QString>("told");

    const auto asBytes = [](const Bytes &photo) {
        return QByteArray(reinterpret_cast<const char *>(photo.data()), qsizetype(photo.size()));
    };
    const Bytes gps = exifTiff({{"Exif.GPSInfo.GPSLatitudeRef", "N"}, {"Exif.GPSInfo.GPSLatitude", "48/1 51/1 30/1"}});
    const Bytes makerSerial = exifTiff(
        {{"Exif.Image.Make", "NIKON CORPORATION"}, {"Exif.Nikon3.SerialNumber", "2004587"}});
    const std::string xmpGps = xmpPacket({{"Xmp.exif.GPSLatitude", "48,51.5N"}});
    const QString site = ", which reaches the published site: the photo pages link this file";
    QTest::newRow("PNG eXIf") << "IMG_0010.png" << asBytes(pngWithChunks(pngChunk("eXIf", gps)))
                              << "its EXIF holds a GPS position" + site;
    QTest::newRow("PNG iTXt") << "IMG_0010.png" << asBytes(pngWithChunks(pngXmpChunk(xmpGps)))
                              << "its XMP holds a GPS position" + site;
    const Bytes webp =
        webpWithChunks(kWebpExifFlag | kWebpXmpFlag, riffChunk("EXIF", makerSerial) + riffChunk("XMP ", textBytes(xmpGps)));
    QTest::newRow("WebP EXIF and XMP")
        << "IMG_0010.webp" << asBytes(webp)
        << "its XMP holds a GPS position and its maker notes hold a camera serial number" + site;
    // XMP that the XMP toolkit refuses: a property given twice.
    const std::string twice = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                              "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\">";
    const std::string end = "</rdf:Description></rdf:RDF></x:xmpmeta>";
    QTest::newRow("PNG XMP refused") << "IMG_0010.png"
                                     << asBytes(pngWithChunks(pngXmpChunk(twice + "<dc:format>a</dc:format>"
                                                                          "<dc:format>b</dc:format>" + end)))
                                     << "its XMP cannot be read, so whether it gives away a GPS position or a "
                                        "serial number is not known";
    const std::string gpsTwice = "<exif:GPSLatitude>48,51.5N</exif:GPSLatitude>";
    QTest::newRow("PNG XMP refused, GPS in its text")
        << "IMG_0010.png" << asBytes(pngWithChunks(pngXmpChunk(twice + gpsTwice + gpsTwice + end)))
        << "its XMP holds a GPS position" + site + "; its XMP cannot be read whole, so what else it gives away is "
                                                   "not known";
    // Sized from its header, its chunks cut off.
    const Bytes png = pngWithChunks(pngChunk("eXIf", gps));
    QTest::newRow("PNG cut short") << "IMG_0010.png" << asBytes(cutAt(png, 60))
                                   << "its metadata cannot be read (Failed to read image data), so whether it gives "
                                      "away a GPS position or a serial number is not known";
}

// A PNG or WebP photo that the list names, beside the .jpg photos, FileType taking it in.
void CheckCommandTest::whatAPngOrWebpPhotosMetadataGivesAwayIsNamed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, photo);
    QFETCH(QString, told);
    QVERIFY(writeFileBytes(path("photos/" + name), photo));
    QVERIFY(writeFileBytes(path("photos/thumbnails/IMG_0010_t.png"), decodablePicture(32, 24, "PNG")));
    writeList(
        listText().replace("\nEND", "\nimage=\"" + name + "\"\nthumb=\"IMG_0010_t.png\"\nalt=\"Ten\"\n<br>\nEND"));

    const Finished done = folvane({"check", "photos.txt", "--set", "FileType=*.jpg;*.png;*.webp"});
    QVERIFY2(done.err.isEmpty(), done.err.constData());
    QCOMPARE(done.status, 1);
    QCOMPARE(QString::fromUtf8(done.out).split('\n'), (QStringList{"photos/" + name + ": " + told, ""}));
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
// Record lines edited to name files beside the site or by an absolute path,
// as made for a photo that is gone: check never has the user remove them.
void CheckCommandTest::aRecordNamingFilesOutsideTheSiteNamesNone()
{
    const QTemporaryDir beside;
    QVERIFY(beside.isValid());
    const QString absolute = beside.filePath("precious.html");
    QVERIFY(writeFileBytes(path("../precious-h4.html"), "<p>Mine</p>\n"));
    QVERIFY(writeFileBytes(absolute, "<p>Mine</p>\n"));
    const QByteArray digest = QByteArray(64, 'a');
    QVERIFY(writeFileBytes(path(".folvane-made"), "folvane-made 1\n" + digest + "\tIMG_0077.jpg\t../precious-h4.html\n"
                                                      + digest + "\tIMG_0077.jpg\t" + absolute.toUtf8() + "\n"));
    const Finished done = folvane({"check", "photos.txt"});
    QFile::remove(path("../precious-h4.html"));
    QVERIFY2(!done.out.contains("precious"), done.out.constData());
}

#include "cli_check_test.moc"
