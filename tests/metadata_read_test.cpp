// Reading a photo's metadata: the texts and the date taken that the
// photographer's tools wrote, the reason for metadata that cannot be read
// (never an exception), files opened only when regular and read within the
// cap, crafted files that would make exiv2 hold gigabytes stopped within a
// few MiB, and reads on many threads at once.
#include "metadata/metadatafilebytes.h"
#include "metadata/photometadata.h"
#include "metadata_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fstream>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(MetadataFault::What)

namespace {

bool writeBytes(const QString &path, const Bytes &content)
{
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char *>(content.data()), std::streamsize(content.size()));
    return bool(out.flush());
}

const PhotoMetadata *metadataOf(const MetadataResult &result)
{
    return std::get_if<PhotoMetadata>(&result);
}

QString faultText(const MetadataResult &result)
{
    const auto *fault = std::get_if<MetadataFault>(&result);
    return fault ? QString("fault %1: %2").arg(int(fault->what)).arg(QString::fromStdString(fault->detail)) : QString();
}

QString textOf(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QStringLiteral("(none)");
}

// A date as "2005-07-14 08:30:00 +120", the offset left out when unknown.
QString dateText(const std::optional<DateTaken> &date)
{
    if (!date)
        return QStringLiteral("(none)");
    QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date->year, date->month, date->day, date->hour,
                                     date->minute, date->second);
    if (date->utcOffsetMinutes)
        text += QString::asprintf(" %+d", *date->utcOffsetMinutes);
    return text + QString(" from %1").arg(int(date->source));
}

// What reading bytes in a forked child came to: whether it finished, the
// fault it gave, how long it took and how far the child's peak resident
// memory grew.
struct ChildRead {
    bool finished = false;
    int fault = -1;  // MetadataFault::What, -1 when read
    qint64 milliseconds = 0;
    qint64 peakGrowth = 0;
};

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

ChildRead readInChild(const Bytes &photo)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const qint64 before = peakResidentBytes();
        QElapsedTimer timer;
        timer.start();
        const MetadataResult result = readPhotoMetadata(photo.data(), photo.size());
        const auto *fault = std::get_if<MetadataFault>(&result);
        const qint64 report[3] = {fault ? qint64(fault->what) : -1, timer.elapsed(), peakResidentBytes() - before};
        const bool written = ::write(ends[1], report, sizeof report) == ssize_t(sizeof report);
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    qint64 report[3] = {};
    const bool got = child > 0 && ::read(ends[0], report, sizeof report) == ssize_t(sizeof report);
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !got)
        return {};
    return {true, int(report[0]), report[1], report[2]};
}

constexpr const char *kXmpHead = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                                 "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                                 "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:subject><rdf:Bag>";
constexpr const char *kXmpTail = "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";

// An XMP packet of about size bytes: one keyword after another, which exiv2
// holds at some forty times their size.
std::string hugeXmpPacket(std::size_t size)
{
    std::string packet = kXmpHead;
    packet.reserve(size + 200);
    while (packet.size() < size)
        packet += "<rdf:li>a</rdf:li>";
    return packet + kXmpTail;
}

// A TIFF whose IFD0 holds entries tags, each of count bytes, all of them
// pointing at the same bytes: exiv2 copies every one.
Bytes tiffOfSharedValues(int entries, std::uint32_t count)
{
    const std::uint32_t values = 8 + 2 + 12 * std::uint32_t(entries) + 4;
    Bytes tiff = bytes({'I', 'I', 42, 0}) + littleEndian32(8) + littleEndian16(std::uint32_t(entries));
    for (int k = 0; k < entries; ++k)
        tiff = tiff + littleEndian16(std::uint32_t(0x8000 + k)) + littleEndian16(1) + littleEndian32(count)
            + littleEndian32(values);
    tiff = tiff + littleEndian32(0);
    tiff.resize(tiff.size() + count, 'a');
    return tiff;
}

// A TIFF of directories chained by their next pointers, one entry each.
Bytes tiffOfChainedDirectories(int directories)
{
    Bytes tiff = bytes({'I', 'I', 42, 0}) + littleEndian32(8);
    tiff.reserve(tiff.size() + std::size_t(directories) * 18);
    for (int k = 0; k < directories; ++k) {
        const std::uint32_t next = k + 1 < directories ? std::uint32_t(tiff.size() + 18) : 0;
        const Bytes directory = littleEndian16(1) + littleEndian16(0x0100) + littleEndian16(3) + littleEndian32(1)
            + littleEndian32(1) + littleEndian32(next);
        tiff.insert(tiff.end(), directory.begin(), directory.end());
    }
    return tiff;
}

// A JPEG whose APP13 segments hold an IPTC block of size bytes of one-byte
// keywords: some fifty times their size once exiv2 holds them.
Bytes jpegOfTinyIptcDatasets(std::size_t size)
{
    Bytes records;
    records.reserve(size + 8);
    while (records.size() < size) {
        const Bytes keyword = bytes({0x1C, 2, 25, 0, 1, 'k'});
        records.insert(records.end(), keyword.begin(), keyword.end());
    }
    const Bytes resource = bytes({'8', 'B', 'I', 'M', 0x04, 0x04, 0, 0}) + bigEndian32(std::uint32_t(records.size()))
        + records;
    const std::string signature("Photoshop 3.0\0", 14);
    Bytes segments;
    for (std::size_t at = 0; at < resource.size(); at += 65000) {
        const Bytes part(resource.begin() + std::ptrdiff_t(at),
                         resource.begin() + std::ptrdiff_t(std::min(resource.size(), at + 65000)));
        const Bytes one = segment(0xED, textBytes(signature) + part);
        segments.insert(segments.end(), one.begin(), one.end());
    }
    return jpegWithSegments(segments);
}

}  // namespace

class MetadataReadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void dateTaken_data();
    void dateTaken();
    void badMetadataGivesItsReason_data();
    void badMetadataGivesItsReason();
    void onlyRegularFilesAreRead();
    void aFileIsReadWithinTheCap();
    void onlyTheMetadataOfAFileIsHeld_data();
    void onlyTheMetadataOfAFileIsHeld();
    void craftedFilesStopWithinTheHeldCap_data();
    void craftedFilesStopWithinTheHeldCap();
    void manyThreadsReadAtOnce();
};

// exiv2 made ready as the program makes it, with the XMP toolkit's lock,
// before the fixtures write their packets through it.
void MetadataReadTest::initTestCase()
{
    const MetadataResult nothing = readPhotoMetadata(nullptr, 0);
    QVERIFY(std::holds_alternative<MetadataFault>(nothing));
}

void MetadataReadTest::texts_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<QString>("altText");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("descriptions");

    // As Lightroom writes the alt text, which exiv2 knows no type of.
    const std::string xmp =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:Iptc4xmpCore=\"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/\">"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"de\">See am Morgen</rdf:li>"
        "<rdf:li xml:lang=\"x-default\">Lake at dawn</rdf:li></rdf:Alt></dc:title>"
        "<dc:description><rdf:Alt><rdf:li xml:lang=\"fr\">Le lac</rdf:li></rdf:Alt></dc:description>"
        "<Iptc4xmpCore:AltTextAccessibility><rdf:Alt><rdf:li xml:lang=\"x-default\">A lake under mist</rdf:li>"
        "</rdf:Alt></Iptc4xmpCore:AltTextAccessibility></rdf:Description></rdf:RDF></x:xmpmeta>";
    const Bytes exif = exifTiff({{"Exif.Image.ImageDescription", "OLYMPUS DIGITAL CAMERA         "},
                                 {"Exif.Photo.UserComment", "charset=Unicode Über den Wolken"}});
    const Bytes iptc = iptcApp13Payload(
        {{"Iptc.Application2.ObjectName", "Atitlan"}, {"Iptc.Application2.Caption", "Lake Atitlan at dawn"}});
    QTest::newRow("XMP, IPTC and Exif") << jpegWithSegments(exifApp1(exif) + xmpApp1(xmp) + segment(0xED, iptc))
                                        << "A lake under mist"
                                        << "Lake at dawn"
                                        << QStringList{"Le lac", "Lake Atitlan at dawn", "OLYMPUS DIGITAL CAMERA",
                                                       "Über den Wolken"};
    QTest::newRow("IPTC's title when XMP has none") << jpegWithSegments(segment(0xED, iptc)) << "(none)"
                                                    << "Atitlan" << QStringList{"Lake Atitlan at dawn"};
    // Latin-1 bytes, as older cameras write them, come out as UTF-8.
    QTest::newRow("Latin-1 in an Exif description, blanks around it")
        << jpegWithSegments(exifApp1(exifTiff({{"Exif.Image.ImageDescription", "  Caf\xe9\n"}}))) << "(none)"
        << "(none)" << QStringList{"Café"};
    // Bytes that are no UTF-8 are windows-1252, as Windows programs wrote them.
    QTest::newRow("windows-1252 in an Exif description and user comment")
        << jpegWithSegments(exifApp1(exifTiff({{"Exif.Image.ImageDescription", "Caf\xe9 \x93quoted\x94 costs \x80" "5"},
                                               {"Exif.Photo.UserComment", "charset=Ascii \x84Gru\xdf\x93 \x96 ok"}})))
        << "(none)" << "(none)" << QStringList{"Café “quoted” costs €5", "„Gruß“ – ok"};
    QTest::newRow("blank texts are none") << pngWithChunks(
        pngXmpChunk(xmpPacket({{"Xmp.dc.title", "lang=x-default    "}, {"Xmp.dc.description", "lang=x-default "}})))
                                          << "(none)"
                                          << "(none)" << QStringList{};
}

void MetadataReadTest::texts()
{
    QFETCH(Bytes, photo);
    QFETCH(QString, altText);
    QFETCH(QString, title);
    QFETCH(QStringList, descriptions);
    const MetadataResult result = readPhotoMetadata(photo.data(), photo.size());
    const PhotoMetadata *metadata = metadataOf(result);
    QVERIFY2(metadata, qPrintable(faultText(result)));
    QCOMPARE(textOf(metadata->texts.altText), altText);
    QCOMPARE(textOf(metadata->texts.title()), title);
    QStringList found;
    for (const std::string &text : metadata->texts.descriptions())
        found.append(QString::fromStdString(text));
    QCOMPARE(found, descriptions);
}

void MetadataReadTest::dateTaken_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<QString>("date");

    const auto exif = [](const MetadataPairs &tags) { return exifApp1(exifTiff(tags)); };
    QTest::newRow("DateTimeOriginal and its offset") << jpegWithSegments(
        exif({{"Exif.Photo.DateTimeOriginal", "2005:07:14 08:30:05"}, {"Exif.Photo.OffsetTimeOriginal", "-06:00"}}))
                                                     << "2005-07-14 08:30:05 -360 from 0";
    QTest::newRow("DateTimeOriginal alone")
        << jpegWithSegments(exif({{"Exif.Photo.DateTimeOriginal", "2005:07:14 08:30:05"}}))
        << "2005-07-14 08:30:05 from 0";
    QTest::newRow("a clock never set, then XMP's DateTimeOriginal")
        << jpegWithSegments(exif({{"Exif.Photo.DateTimeOriginal", "0000:00:00 00:00:00"}})
                            + xmpApp1(xmpPacket({{"Xmp.exif.DateTimeOriginal", "2005-07-14T08:30:05.25+02:00"}})))
        << "2005-07-14 08:30:05 +120 from 1";
    QTest::newRow("photoshop:DateCreated, a month only")
        << pngWithChunks(pngXmpChunk(xmpPacket({{"Xmp.photoshop.DateCreated", "2005-07"}})))
        << "2005-07-01 00:00:00 from 2";
    QTest::newRow("XMP's date in UTC") << pngWithChunks(
        pngXmpChunk(xmpPacket({{"Xmp.exif.DateTimeOriginal", "2005-07-14T14:30Z"}})))
                                       << "2005-07-14 14:30:00 +0 from 1";
    QTest::newRow("no date") << jpegWithSegments(exif({{"Exif.Photo.DateTimeOriginal", "yesterday"}})) << "(none)";
    // Only days the calendar has: the 29th of February in a leap year.
    QTest::newRow("31st of February") << jpegWithSegments(exif({{"Exif.Photo.DateTimeOriginal", "2024:02:31 10:00:00"}}))
                                      << "(none)";
    QTest::newRow("31st of April, then XMP's date")
        << jpegWithSegments(exif({{"Exif.Photo.DateTimeOriginal", "2023:04:31 10:00:00"}})
                            + xmpApp1(xmpPacket({{"Xmp.photoshop.DateCreated", "2023-04-30"}})))
        << "2023-04-30 00:00:00 from 2";
    QTest::newRow("29th of February 2023") << pngWithChunks(
        pngXmpChunk(xmpPacket({{"Xmp.exif.DateTimeOriginal", "2023-02-29T10:00:00"}}))) << "(none)";
    QTest::newRow("29th of February 2024")
        << jpegWithSegments(exif({{"Exif.Photo.DateTimeOriginal", "2024:02:29 10:00:00"}}))
        << "2024-02-29 10:00:00 from 0";
    QTest::newRow("29th of February 1900") << jpegWithSegments(
        exif({{"Exif.Photo.DateTimeOriginal", "1900:02:29 10:00:00"}})) << "(none)";
}

void MetadataReadTest::dateTaken()
{
    QFETCH(Bytes, photo);
    QFETCH(QString, date);
    const MetadataResult result = readPhotoMetadata(photo.data(), photo.size());
    const PhotoMetadata *metadata = metadataOf(result);
    QVERIFY2(metadata, qPrintable(faultText(result)));
    QCOMPARE(dateText(metadata->dateTaken), date);
}

void MetadataReadTest::badMetadataGivesItsReason_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<MetadataFault::What>("what");
    QTest::addColumn<QString>("detail");

    using What = MetadataFault::What;
    const Bytes gps = exifTiff({{"Exif.GPSInfo.GPSLatitudeRef", "N"}});
    const Bytes png = pngWithChunks(pngChunk("eXIf", gps));
    const Bytes webp = webpWithChunks(kWebpExifFlag, riffChunk("EXIF", gps));
    const Bytes jpeg = jpegWithSegments(exifApp1(gps));
    QTest::newRow("no image") << textBytes("not a picture at all") << What::UnknownFormat << "";
    QTest::newRow("nothing") << Bytes{} << What::UnknownFormat << "";
    QTest::newRow("PNG cut in its eXIf chunk") << cutAt(png, 40) << What::Unreadable << "Failed to read input data";
    QTest::newRow("WebP cut in its EXIF chunk")
        << cutAt(webp, webp.size() - 10) << What::Unreadable << "corrupted image metadata";
    QTest::newRow("TIFF whose first directory lies past its end")
        << (bytes({'I', 'I', 42, 0}) + littleEndian32(100000) + filler(64)) << What::Unreadable
        << "This does not look like a TIFF image";
    QTest::newRow("JPEG cut in its Exif block") << cutAt(jpeg, 30) << What::Unreadable << "Failed to read image data";
    QTest::newRow("JPEG of nothing but its start")
        << startOfImage() << What::Unreadable << "This does not look like a JPEG image";
}

void MetadataReadTest::badMetadataGivesItsReason()
{
    QFETCH(Bytes, photo);
    QFETCH(MetadataFault::What, what);
    QFETCH(QString, detail);
    const MetadataResult result = readPhotoMetadata(photo.data(), photo.size());
    const auto *fault = std::get_if<MetadataFault>(&result);
    QVERIFY(fault);
    QCOMPARE(fault->what, what);
    QCOMPARE(QString::fromStdString(fault->detail), detail);
}

// A folder and a pipe are never read, the pipe never waited on; a missing
// file gives its errno.
void MetadataReadTest::onlyRegularFilesAreRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pipe = dir.filePath("photo.jpg");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    using What = MetadataFault::What;
    const struct {
        QString path;
        What what;
        int error;
    } cases[] = {{pipe, What::NotRegularFile, EINVAL},
                 {dir.path(), What::NotRegularFile, EISDIR},
                 {dir.filePath("missing.jpg"), What::CannotOpen, ENOENT}};
    for (const auto &one : cases) {
        const MetadataResult result = readPhotoMetadataFile(QFile::encodeName(one.path).toStdString());
        const auto *fault = std::get_if<MetadataFault>(&result);
        QVERIFY2(fault, qPrintable(one.path));
        QCOMPARE(fault->what, one.what);
        QCOMPARE(fault->error, one.error);
    }
}

// A JPEG is read up to its scan, however far in that is; past the cap
// nothing is read, and the reason says so.
void MetadataReadTest::aFileIsReadWithinTheCap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes gps = exifApp1(exifTiff({{"Exif.GPSInfo.GPSLatitudeRef", "N"}}));
    Bytes padding;
    for (int k = 0; k < 8; ++k)
        padding = padding + segment(0xE2, filler(65533));
    const QString far = dir.filePath("far.jpg");
    QVERIFY(writeBytes(far, jpegWithSegments(padding + gps)));
    const MetadataResult farRead = readPhotoMetadataFile(far.toStdString());
    QVERIFY2(metadataOf(farRead), qPrintable(faultText(farRead)));
    QVERIFY(metadataOf(farRead)->privacy.gpsInExif);

    // 33 MiB of segments before the Exif block.
    Bytes beyond = startOfImage();
    beyond.reserve(kMetadataFileCap + (2 << 20));
    const Bytes one = segment(0xE2, filler(65533));
    while (beyond.size() < kMetadataFileCap + (1 << 20))
        beyond.insert(beyond.end(), one.begin(), one.end());
    const QString past = dir.filePath("past.jpg");
    QVERIFY(writeBytes(past, beyond + gps + frame(0xC0, 64, 48) + scanAndEnd()));
    const MetadataResult pastRead = readPhotoMetadataFile(past.toStdString());
    const auto *fault = std::get_if<MetadataFault>(&pastRead);
    QVERIFY(fault);
    QCOMPARE(fault->what, MetadataFault::What::Unreadable);
    QVERIFY(fault->cutAtCap);
}

// A PNG's or WebP's picture data is left on disk, its metadata chunks copied
// wherever they stand; a TIFF-based file is held in one buffer of its size.
void MetadataReadTest::onlyTheMetadataOfAFileIsHeld_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<qulonglong>("mostHeld");  // 0: the file's size, in a buffer of that size

    const std::string gps = xmpPacket({{"Xmp.exif.GPSLatitude", "48,51.5N"}});
    const Bytes picture = filler(std::size_t(6) << 20);
    QTest::newRow("PNG, XMP after 6 MiB of picture data")
        << pngWithChunks(pngChunk("IDAT", picture) + pngXmpChunk(gps)) << qulonglong(8192);
    QTest::newRow("WebP, XMP after 6 MiB of an animation frame")
        << webpWithChunks(kWebpXmpFlag, riffChunk("ANMF", picture) + riffChunk("XMP ", textBytes(gps)))
        << qulonglong(8192);
    const Bytes tiff = exifTiff({{"Exif.Image.Make", "Canon"}, {"Exif.GPSInfo.GPSLatitudeRef", "N"}});
    QTest::newRow("TIFF of 6 MiB") << tiff + picture << qulonglong(0);
}

void MetadataReadTest::onlyTheMetadataOfAFileIsHeld()
{
    QFETCH(Bytes, photo);
    QFETCH(qulonglong, mostHeld);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("photo");
    QVERIFY(writeBytes(path, photo));

    const auto read = readMetadataFileBytes(path.toStdString(), kMetadataFileCap);
    const auto *file = std::get_if<MetadataFileBytes>(&read);
    QVERIFY(file);
    QVERIFY(!file->cutAtCap);
    if (mostHeld == 0) {
        QCOMPARE(file->bytes.size(), photo.size());
        QCOMPARE(file->bytes.capacity(), photo.size());
    } else {
        QVERIFY2(file->bytes.capacity() <= mostHeld, qPrintable(QString::number(file->bytes.capacity())));
    }
    const MetadataResult result = readPhotoMetadataFile(path.toStdString());
    QVERIFY2(metadataOf(result), qPrintable(faultText(result)));
    QVERIFY(metadataOf(result)->privacy.gpsPosition());
}

// Files that would make exiv2 hold gigabytes, or walk a million directories,
// are read from memory in a child whose peak memory is measured: each ends
// at once, within the held cap, and the huge ones are refused for it.
void MetadataReadTest::craftedFilesStopWithinTheHeldCap_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<int>("fault");

    const int tooMuch = int(MetadataFault::What::TooMuchToHold);
    // Some 1.2 GB held, and two seconds, without the cap.
    QTest::newRow("PNG of a 30 MiB XMP packet")
        << pngWithChunks(pngXmpChunk(hugeXmpPacket(std::size_t(30) << 20))) << tooMuch;
    QTest::newRow("WebP of a 30 MiB XMP packet")
        << webpWithChunks(kWebpXmpFlag, riffChunk("XMP ", textBytes(hugeXmpPacket(std::size_t(30) << 20)))) << tooMuch;
    // 1.6 GB without the cap.
    QTest::newRow("TIFF of 200 values sharing 4 MiB") << tiffOfSharedValues(200, 4u << 20) << tooMuch;
    // 400 MB without the cap.
    QTest::newRow("JPEG of 8 MiB of one-byte IPTC keywords") << jpegOfTinyIptcDatasets(std::size_t(8) << 20) << tooMuch;
    // exiv2 follows four directories of a chain; the rest cost nothing.
    QTest::newRow("TIFF of a million chained directories") << tiffOfChainedDirectories(1000000) << -1;
}

void MetadataReadTest::craftedFilesStopWithinTheHeldCap()
{
    QFETCH(Bytes, photo);
    QFETCH(int, fault);
    const ChildRead read = readInChild(photo);
    QVERIFY(read.finished);
    qInfo("%s: %lld ms, peak memory %+.1f MiB", QTest::currentDataTag(), read.milliseconds,
          double(read.peakGrowth) / (1 << 20));
    QCOMPARE(read.fault, fault);
    QVERIFY2(read.peakGrowth < qint64(kMetadataHeldCap) + (8 << 20),
             qPrintable(QString("the peak memory grew by %1 MiB").arg(double(read.peakGrowth) / (1 << 20))));
    QVERIFY2(read.milliseconds < 10000, qPrintable(QString("%1 ms").arg(read.milliseconds)));
}

// Eight threads read photos with XMP packets (one with a namespace of its
// own, which the toolkit registers) and Exif blocks at once; every read gives
// what a read alone gives.
void MetadataReadTest::manyThreadsReadAtOnce()
{
    const std::string ownNamespace =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description xmlns:own=\"http://example.org/own/1.0/\" own:GPSLatitude=\"48,51.5N\"/>"
        "</rdf:RDF></x:xmpmeta>";
    const std::vector<Bytes> photos = {
        pngWithChunks(pngXmpChunk(ownNamespace)),
        jpegWithSegments(
            exifApp1(exifTiff({{"Exif.Image.Make", "NIKON CORPORATION"}, {"Exif.Nikon3.SerialNumber", "2004587"}}))
            + xmpApp1(xmpPacket({{"Xmp.dc.title", "lang=x-default Lake"}}))),
        webpWithChunks(kWebpXmpFlag, riffChunk("XMP ", textBytes(xmpPacket({{"Xmp.aux.SerialNumber", "77"}})))),
    };
    std::vector<MetadataResult> alone;
    for (const Bytes &photo : photos)
        alone.push_back(readPhotoMetadata(photo.data(), photo.size()));
    QVERIFY(metadataOf(alone[0]) && metadataOf(alone[0])->privacy.gpsInXmp);

    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k) {
                const std::size_t which = std::size_t(t + k) % photos.size();
                if (readPhotoMetadata(photos[which].data(), photos[which].size()) != alone[which])
                    ++differing;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(differing.load(), 0);
}

QTEST_GUILESS_MAIN(MetadataReadTest)
#include "metadata_read_test.moc"
