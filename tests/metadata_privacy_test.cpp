// What a photo's metadata gives away, read through exiv2 in every container a
// gallery publishes: a GPS position in Exif or XMP, and a camera's or lens's
// serial number in Exif, in the maker's note or in XMP; in a JPEG wherever its
// Exif block stands, a PNG's eXIf and iTXt chunks, a WebP's EXIF and XMP
// chunks, and a TIFF.
#include "metadata/photometadata.h"
#include "metadata_fixtures.h"

#include <QTest>

// Feeds readPhotoMetadata with photos built in memory and checks the privacy part of its result:
// GPS flags, serial numbers and the mark for XMP that was not read. The blocks below are encoded
// through exiv2 once, before main runs; the data functions wrap them, or blocks written by hand,
// in a container and add each photo beside its expected findings. The test functions read the
// bytes, rule out a fault and compare. Many rows expect nothing to be found, which guards against
// false alarms as the others guard against misses.
Q_DECLARE_METATYPE(Bytes)

namespace {

// The latitude is three fractions: 48 degrees, 51 minutes and 30 seconds, the same as "48,51.5N"
// in the XMP packet below.
const Bytes kGpsExif = exifTiff({{"Exif.GPSInfo.GPSVersionID", "2 2 0 0"},
                                 {"Exif.GPSInfo.GPSLatitudeRef", "N"},
                                 {"Exif.GPSInfo.GPSLatitude", "48/1 51/1 30/1"}});
const Bytes kBodySerialExif = exifTiff({{"Exif.Image.Make", "Canon"}, {"Exif.Photo.BodySerialNumber", "083024001234"}});
// There is no Exif.Photo.BodySerialNumber here, so the number can be found in the maker note
// alone.
const Bytes kMakerNoteSerial = exifTiff({{"Exif.Image.Make", "NIKON CORPORATION"},
                                         {"Exif.Image.Model", "NIKON D700"},
                                         {"Exif.Nikon3.SerialNumber", "2004587"}});
// The GPS directory holds just the hemisphere letter and no coordinate, and the rows still expect
// it to count as GPS.
const Bytes kEverythingExif = exifTiff({{"Exif.Image.Make", "NIKON CORPORATION"},
                                        {"Exif.Nikon3.SerialNumber", "2004587"},
                                        {"Exif.Photo.LensSerialNumber", "31415"},
                                        {"Exif.GPSInfo.GPSLatitudeRef", "S"}});
// The serial number consists of zeros, which the rows expect to be treated as no number.
const Bytes kNoPrivacyExif = exifTiff(
    {{"Exif.Image.Make", "Canon"}, {"Exif.Image.Orientation", "6"}, {"Exif.Photo.BodySerialNumber", "0000000"}});
const std::string kGpsXmp = xmpPacket({{"Xmp.exif.GPSLatitude", "48,51.5N"}, {"Xmp.exif.GPSLongitude", "2,17.4E"}});
const std::string kSerialXmp = xmpPacket({{"Xmp.aux.SerialNumber", "2004587"}, {"Xmp.aux.Lens", "50 mm"}});
// The latitude is present but empty, so looking for the property's name is not enough: its value
// must be checked.
const std::string kPlainXmp = xmpPacket({{"Xmp.dc.title", "lang=x-default Lake"}, {"Xmp.exif.GPSLatitude", ""}});

// APPn segments of 64 KiB each, before the Exif block.
Bytes otherSegments(int count)
{
    // A payload of 65,533 bytes and the two bytes of the length field make 65,535, the largest
    // length a segment can state. The codes count up from 0xE2, so more than 14 segments would
    // leave the APPn range, which ends at 0xEF.
    Bytes out;
    for (int k = 0; k < count; ++k)
        out = out + segment(0xE2 + k, filler(65533));
    return out;
}

// An XMP packet written by hand around the given properties of rdf:Description.
std::string handXmp(const std::string &properties, const std::string &attributes = {})
{
    // The texts are pasted in without escaping or checks, so a row can write XML that an encoder
    // would not produce, such as a repeated property or an undeclared prefix.
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
        + attributes + ">" + properties + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// The APP1 segments of a JPEG's Extended XMP: packet cut into parts of at
// most partSize bytes, each with its GUID, the full length and its offset.
Bytes extendedXmpApp1s(const std::string &packet, std::size_t partSize, std::size_t skipPart = SIZE_MAX)
{
    // The main packet in xmpLeftUnreadNamed_data repeats these 32 digits to point at the parts, so
    // change both together.
    const std::string guid = "0123456789ABCDEF0123456789ABCDEF";
    Bytes out;
    // The part size must be above 0, or the offset would never move. A part can have at most
    // 65,458 bytes, because 75 bytes of signature, GUID, length and offset and the two length
    // bytes share the segment's 65,535.
    for (std::size_t offset = 0, k = 0; offset < packet.size(); offset += partSize, ++k) {
        // A skipped part still moves the offset on. With part 0 of 1,000 bytes left out, the first
        // segment states offset 1,000 and the full length is unchanged, so the gap can be noticed.
        if (k == skipPart)
            continue;
        const std::string part = packet.substr(offset, partSize);
        // The explicit length 35 keeps the null byte that ends the signature; without it the
        // string would stop before that byte.
        out = out
            + segment(0xE1, textBytes(std::string("http://ns.adobe.com/xmp/extension/\0", 35) + guid)
                          + bigEndian32(std::uint32_t(packet.size())) + bigEndian32(std::uint32_t(offset))
                          + textBytes(part));
    }
    return out;
}

}  // namespace

class MetadataPrivacyTest : public QObject
{
    Q_OBJECT

private slots:
    void foundInEveryContainer_data();
    void foundInEveryContainer();
    void xmpLeftUnreadNamed_data();
    void xmpLeftUnreadNamed();
};

void MetadataPrivacyTest::foundInEveryContainer_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<bool>("gpsInExif");
    QTest::addColumn<bool>("gpsInXmp");
    QTest::addColumn<QString>("serialNumbers");  // "key place lens", joined by ","

    // Each text has the form in which the test function prints a find. Rows with two finds also
    // fix their order: the maker note before the lens, and Exif before XMP.
    const QString body = "Exif.Photo.BodySerialNumber exif camera";
    const QString maker = "Exif.Nikon3.SerialNumber maker camera";
    const QString aux = "Xmp.aux.SerialNumber xmp camera";
    const QString lens = "Exif.Photo.LensSerialNumber exif lens";

    QTest::newRow("JPEG GPS in Exif") << jpegWithSegments(exifApp1(kGpsExif)) << true << false << "";
    QTest::newRow("JPEG body serial in Exif") << jpegWithSegments(exifApp1(kBodySerialExif)) << false << false << body;
    QTest::newRow("JPEG serial in the maker note")
        << jpegWithSegments(exifApp1(kMakerNoteSerial)) << false << false << maker;
    QTest::newRow("JPEG maker note, lens and GPS")
        << jpegWithSegments(exifApp1(kEverythingExif)) << true << false << maker + "," + lens;
    QTest::newRow("JPEG GPS in XMP") << jpegWithSegments(xmpApp1(kGpsXmp)) << false << true << "";
    QTest::newRow("JPEG aux:SerialNumber in XMP") << jpegWithSegments(xmpApp1(kSerialXmp)) << false << false << aux;
    // Two segments of 65,537 bytes, markers included, come first, so a reader that takes in just
    // the first 128 KiB would miss the Exif block.
    QTest::newRow("JPEG Exif after 128 KiB of other segments")
        << jpegWithSegments(otherSegments(2) + exifApp1(kGpsExif)) << true << false << "";
    // Exif and XMP both use APP1, so the signature must tell them apart and the search must go on
    // after the first one.
    QTest::newRow("JPEG Exif in the APP1 after the XMP one")
        << jpegWithSegments(xmpApp1(kPlainXmp) + exifApp1(kBodySerialExif)) << false << false << body;
    // Stopping at the first Exif block would lose the position, since that block holds the
    // orientation alone.
    QTest::newRow("JPEG GPS in a second Exif block, after one that tells only the turn")
        << jpegWithSegments(exifApp1(exifTiff({{"Exif.Image.Orientation", "6"}})) + exifApp1(kGpsExif)) << true << false
        << "";
    QTest::newRow("JPEG Exif after the frame header, before the scan")
        << (startOfImage() + frame(0xC0, 64, 48) + exifApp1(kGpsExif) + scanAndEnd()) << true << false << "";
    // The Exif segment is the same as in the row above, but here it follows the scan, where the
    // search for segments must have ended.
    QTest::newRow("JPEG Exif after the scan is picture data")
        << (plainJpeg(64, 48) + exifApp1(kGpsExif)) << false << false << "";
    // Both kinds of metadata are present, but the zero serial number and the empty latitude must
    // not count.
    QTest::newRow("JPEG with neither") << jpegWithSegments(exifApp1(kNoPrivacyExif) + xmpApp1(kPlainXmp)) << false
                                       << false << "";

    // A PNG's eXIf chunk holds the bare TIFF structure, without the "Exif" signature that a JPEG
    // puts before it.
    QTest::newRow("PNG eXIf") << pngWithChunks(pngChunk("eXIf", kEverythingExif)) << true << false
                              << maker + "," + lens;
    QTest::newRow("PNG iTXt XMP GPS") << pngWithChunks(pngXmpChunk(kGpsXmp)) << false << true << "";
    QTest::newRow("PNG iTXt XMP serial") << pngWithChunks(pngXmpChunk(kSerialXmp)) << false << false << aux;
    QTest::newRow("PNG with neither") << pngWithChunks(pngXmpChunk(kPlainXmp)) << false << false << "";

    QTest::newRow("WebP EXIF") << webpWithChunks(kWebpExifFlag, riffChunk("EXIF", kGpsExif)) << true << false << "";
    // The six signature bytes, two nulls included, shift the TIFF structure, so the reader has to
    // step over them before it follows offsets.
    QTest::newRow("WebP EXIF with its Exif signature")
        << webpWithChunks(kWebpExifFlag, riffChunk("EXIF", textBytes(std::string("Exif\0\0", 6)) + kMakerNoteSerial))
        << false << false << maker;
    QTest::newRow("WebP XMP") << webpWithChunks(kWebpXmpFlag, riffChunk("XMP ", textBytes(kGpsXmp))) << false << true
                              << "";
    QTest::newRow("WebP EXIF and XMP") << webpWithChunks(
        kWebpExifFlag | kWebpXmpFlag, riffChunk("EXIF", kBodySerialExif) + riffChunk("XMP ", textBytes(kSerialXmp)))
                                       << false << false << body + "," + aux;

    // Exif blocks written by hand, in either byte order: a GPS directory with
    // one entry counts, an empty one or one out of the block does not; a DNG's
    // camera serial number counts, one without a value does not.
    constexpr int kGpsPointer = 0x8825;
    constexpr int kCameraSerialNumber = 0xC62F;
    // Where data after a directory of one entry begins: 8 bytes of TIFF header, 2 of entry count,
    // 12 for the entry and 4 for the next directory's offset, 26 in all. A second entry in IFD0
    // would move it to 38.
    const std::uint32_t tail = 8 + 2 + 12 + 4;
    for (const bool motorola : {false, true}) {
        const char *order = motorola ? "MM" : "II";
        const TiffWriter tiff{motorola};
        // One entry with tag 0, type 1 (byte) and count 4: its four bytes fit into the entry
        // itself, so the directory needs no data outside it.
        const Bytes versionOnly = tiff.directory({{0x0000, 1, 4, 0x02020000}});
        QTest::addRow("%s GPS directory of one entry", order)
            << jpegWithSegments(exifSegment(motorola, {{kGpsPointer, kLong, 1, tail}}, versionOnly)) << true << false
            << "";
        // The pointer is good but leads to a directory of no entries, so the pointer alone must
        // not count as a position.
        QTest::addRow("%s empty GPS directory", order)
            << jpegWithSegments(exifSegment(motorola, {{kGpsPointer, kLong, 1, tail}}, tiff.directory({}))) << false
            << false << "";
        // Offset 60,000 lies far past the end of this small block. The row asks for no find and
        // also for no fault, since the test function refuses a fault first.
        QTest::addRow("%s GPS pointer out of the block", order)
            << jpegWithSegments(exifSegment(motorola, {{kGpsPointer, kLong, 1, 60000}})) << false << false << "";
        // Type 2 is text, and count 4 is "123" with its closing null, short enough to stand in the
        // entry itself. The number is written in the block's byte order, so the bytes 31 32 33 00
        // come from 0x31323300 for MM and from 0x00333231 for II.
        QTest::addRow("%s camera serial number in IFD0", order)
            << jpegWithSegments(
                   exifSegment(motorola, {{kCameraSerialNumber, 2, 4, motorola ? 0x31323300u : 0x00333231u}}))
            << false << false << "Exif.Image.CameraSerialNumber exif camera";
        QTest::addRow("%s serial number without a value", order)
            << jpegWithSegments(exifSegment(motorola, {{kCameraSerialNumber, 2, 0, 0}})) << false << false << "";
    }
    // RDF lets a simple property be an attribute or a child element; here the latitude is an
    // element.
    QTest::newRow("XMP as elements") << jpegWithSegments(xmpApp1(
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"><exif:GPSLatitude>48,51.5N"
        "</exif:GPSLatitude></rdf:Description></rdf:RDF></x:xmpmeta>"))
                                     << false << true << "";
    // The segment lacks the XMP signature, so a plain search of the whole file for the property's
    // name would wrongly report a position.
    QTest::newRow("XMP words in an APP1 that is no XMP packet")
        << jpegWithSegments(segment(0xE1, textBytes("exif:GPSLatitude=\"1\""))) << false << false << "";

    // The encoded Exif block is itself a TIFF file, so it is passed with no container around it.
    QTest::newRow("TIFF") << kEverythingExif << true << false << maker + "," + lens;
    QTest::newRow("TIFF without either") << kNoPrivacyExif << false << false << "";
}

void MetadataPrivacyTest::foundInEveryContainer()
{
    QFETCH(Bytes, photo);
    QFETCH(bool, gpsInExif);
    QFETCH(bool, gpsInXmp);
    QFETCH(QString, serialNumbers);

    const MetadataResult result = readPhotoMetadata(photo.data(), photo.size());
    // The result holds either a fault or the metadata. QVERIFY2 leaves the function on a fault, so
    // the std::get below it is reached when metadata is there and cannot throw.
    const auto *fault = std::get_if<MetadataFault>(&result);
    QVERIFY2(fault == nullptr, fault ? fault->detail.c_str() : "");
    const MetadataPrivacy &privacy = std::get<PhotoMetadata>(result).privacy;
    QCOMPARE(privacy.gpsInExif, gpsInExif);
    QCOMPARE(privacy.gpsInXmp, gpsInXmp);
    QStringList found;
    for (const SerialNumberFound &serial : privacy.serialNumbers) {
        // A place other than Exif and MakerNote is printed as "xmp", so a new place would need a
        // case of its own here.
        const char *place = serial.place == MetadataPlace::Exif ? "exif"
            : serial.place == MetadataPlace::MakerNote          ? "maker"
                                                                : "xmp";
        found.append(
            QString("%1 %2 %3").arg(QString::fromStdString(serial.key), place, serial.lens ? "lens" : "camera"));
    }
    // Comparing one joined text checks the number of finds, their order and each one's key, place
    // and kind at once.
    QCOMPARE(found.join(','), serialNumbers);
}

// XMP that exiv2 leaves unread still names the photo: a packet the XMP
// toolkit refuses, read as text for a GPS position, and a JPEG's Extended XMP,
// put together from its parts.
void MetadataPrivacyTest::xmpLeftUnreadNamed_data()
{
    QTest::addColumn<Bytes>("photo");
    QTest::addColumn<bool>("gpsInXmp");
    QTest::addColumn<bool>("xmpNotRead");
    QTest::addColumn<bool>("serialInXmp");

    const std::string gps = "<exif:GPSLatitude>48,51.5N</exif:GPSLatitude>";
    // The latitude stands twice in one description, which the toolkit refuses, yet the position
    // must still be found in the text.
    const std::string repeated = handXmp(gps + gps);
    // XML 1.0 does not allow this control byte, so the packet cannot be parsed.
    const std::string controlByte = handXmp("<exif:GPSLongitude>2,17\x01E</exif:GPSLongitude>");
    // The prefix n is never declared, which makes the packet unreadable as XML with namespaces.
    // The latitude is an attribute here, so the search in the text must know that spelling as well
    // as the element.
    const std::string undeclared = handXmp("<n:x>1</n:x>", "exif:GPSLatitude=\"48,51.5N\"");
    // Refused for its undeclared prefix too, but the latitude holds a single space: the packet
    // counts as unread and gives no position.
    const std::string refusedNoGps = handXmp("<exif:GPSLatitude> </exif:GPSLatitude><n:x>1</n:x>");
    QTest::newRow("PNG repeated GPS property") << pngWithChunks(pngXmpChunk(repeated)) << true << true << false;
    QTest::newRow("PNG control byte in a GPS value") << pngWithChunks(pngXmpChunk(controlByte)) << true << true
                                                     << false;
    QTest::newRow("PNG GPS attribute beside an undeclared prefix") << pngWithChunks(pngXmpChunk(undeclared))
                                                                   << true << true << false;
    QTest::newRow("JPEG refused packet, GPS blank") << jpegWithSegments(xmpApp1(refusedNoGps)) << false << true
                                                    << false;
    QTest::newRow("JPEG repeated GPS property") << jpegWithSegments(xmpApp1(repeated)) << true << true << false;
    // A packet that holds no properties must not be mistaken for one that was refused.
    QTest::newRow("JPEG packet without properties") << jpegWithSegments(xmpApp1(handXmp(""))) << false << false
                                                    << false;

    // Extended XMP: the main packet points at it, the parts may come in any order.
    const std::string main = handXmp("", "xmlns:xmpNote=\"http://ns.adobe.com/xmp/note/\" "
                                         "xmpNote:HasExtendedXMP=\"0123456789ABCDEF0123456789ABCDEF\"");
    // The 3,000 letters push the position past offset 3,000, into the fourth part of 1,000 bytes,
    // while the opening tags stay in the first.
    const std::string padding = "<exif:UserComment>" + std::string(3000, 'p') + "</exif:UserComment>";
    const std::string extension = handXmp(padding + gps);
    const std::string serial = xmpPacket({{"Xmp.aux.SerialNumber", "2004587"}});
    QTest::newRow("JPEG Extended XMP with GPS") << jpegWithSegments(xmpApp1(main) + extendedXmpApp1s(extension, 1000))
                                                << true << false << false;
    // Parts of 100 bytes can cut a name or value in two, so they have to be joined before the
    // packet is read.
    QTest::newRow("JPEG Extended XMP with a serial number")
        << jpegWithSegments(xmpApp1(main) + extendedXmpApp1s(serial, 100)) << false << false << true;
    // Without the opening tags of part 0 the rest is no XML. The position is then found as text,
    // and the packet still counts as unread.
    QTest::newRow("JPEG Extended XMP without its first part, GPS in the rest")
        << jpegWithSegments(xmpApp1(main) + extendedXmpApp1s(extension, 1000, 0)) << true << true << false;
    // No main packet points at these parts, and their latitude is blank, so the mark for unread
    // XMP is all that is expected.
    QTest::newRow("JPEG Extended XMP refused") << jpegWithSegments(extendedXmpApp1s(refusedNoGps, 50)) << false
                                               << true << false;
    // The same padding without the position shows that Extended XMP by itself raises no flag.
    QTest::newRow("JPEG Extended XMP without privacy")
        << jpegWithSegments(xmpApp1(main) + extendedXmpApp1s(handXmp(padding), 1000)) << false << false << false;
}

void MetadataPrivacyTest::xmpLeftUnreadNamed()
{
    QFETCH(Bytes, photo);
    QFETCH(bool, gpsInXmp);
    QFETCH(bool, xmpNotRead);
    QFETCH(bool, serialInXmp);

    const MetadataResult result = readPhotoMetadata(photo.data(), photo.size());
    const auto *fault = std::get_if<MetadataFault>(&result);
    QVERIFY2(fault == nullptr, fault ? fault->detail.c_str() : "");
    const MetadataPrivacy &privacy = std::get<PhotoMetadata>(result).privacy;
    QCOMPARE(privacy.gpsInXmp, gpsInXmp);
    QCOMPARE(privacy.xmpNotRead, xmpNotRead);
    // Asks whether XMP gave a serial number at all, not under which key, unlike the joined text of
    // the first test.
    QCOMPARE(privacy.serialNumberIn(MetadataPlace::Xmp, false), serialInXmp);
}

QTEST_GUILESS_MAIN(MetadataPrivacyTest)
#include "metadata_privacy_test.moc"
