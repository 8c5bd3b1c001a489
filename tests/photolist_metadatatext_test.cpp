// What a new photo's block takes from the photo itself: the alt text and the
// first caption line from its own texts, and its place in a list in the order
// the photos were taken. The photos are written here, their metadata by exiv2.
#include "metadata_fixtures.h"

#include "photolist/listfile.h"
#include "photolist/listmerge.h"
#include "photolist/metadatatext.h"
#include "photolist/photoblock.h"
#include "photolist/takenorder.h"
#include "runs/photofacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Builds JPEGs with chosen metadata in a temporary folder and checks what new list blocks take
// from them. Helpers turn key and value pairs into Exif, XMP and IPTC segments. Some tests look at
// a single step: the texts read from a photo, the block written from them, a date in a name. The
// others go the whole way: write photos, make TakenKeys for their folder, let
// fillNewBlocksFromPhotos add to the merge settings, then call mergePhotoList. All share one
// temporary directory and a time zone set before the first test.
Q_DECLARE_METATYPE(MetadataPairs)
Q_DECLARE_METATYPE(std::optional<ClockReading>)
Q_DECLARE_METATYPE(PhotoBlockTexts)

namespace {

// Escapes text for the inside of an element. Quotes are left alone, so the result does not suit an
// attribute value; bytes above 127 pass through, which keeps UTF-8 whole.
std::string xmlText(const std::string &text)
{
    // The result is built apart from the input, so the "&" of an "&lt;" just written is not
    // escaped again.
    std::string xml;
    for (const char c : text)
        xml += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return xml;
}

// An XMP packet of language alternatives, each given as "Xmp.dc.title" and
// "lang=x-default Text", written out here: exiv2 knows no
// Iptc4xmpCore:AltTextAccessibility to write one of.
std::string langAltPacket(const MetadataPairs &properties)
{
    std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                         "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
                         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                         "xmlns:Iptc4xmpCore=\"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/\">";
    for (const auto &[key, value] : properties) {
        // The 4 skips "Xmp.": in "Xmp.dc.title" the next dot is at 6, which leaves two characters,
        // "dc".
        const std::string prefix = key.substr(4, key.find('.', 4) - 4);
        // The packet declares the namespace as Iptc4xmpCore, so exiv2's short prefix is swapped
        // for it: altKey becomes the element Iptc4xmpCore:AltTextAccessibility.
        const std::string element = (prefix == "iptc" ? "Iptc4xmpCore" : prefix) + ":" + key.substr(key.rfind('.') + 1);
        // Only the first blank parts the language from the text; later ones belong to the text,
        // which lets a row pass a text of nothing but blanks.
        const std::size_t blank = value.find(' ');
        // The 5 skips "lang=": in "lang=x-default Lake" the blank is at 14, so the language is the
        // nine characters from 5 and the text starts at 15.
        packet += "<" + element + "><rdf:Alt><rdf:li xml:lang=\"" + value.substr(5, blank - 5) + "\">"
            + xmlText(value.substr(blank + 1)) + "</rdf:li></rdf:Alt></" + element + ">";
    }
    return packet + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// A JPEG whose Exif block, XMP packet and IPTC datasets hold what is given.
Bytes photoWith(const MetadataPairs &exif, const MetadataPairs &xmp = {}, const MetadataPairs &iptc = {})
{
    // A kind of metadata that is not given gets no segment at all, so a photo without metadata
    // differs from one with empty fields.
    Bytes segments;
    if (!exif.empty())
        segments = segments + exifApp1(exifTiff(exif));
    if (!xmp.empty())
        segments = segments + xmpApp1(langAltPacket(xmp));
    if (!iptc.empty())
        segments = segments + segment(0xED, iptcApp13Payload(iptc));
    return jpegWithSegments(segments);
}

bool writeBytes(const QString &path, const Bytes &bytes)
{
    QFile file(path);
    // A failed write returns -1 and a short one a smaller count, so both give false, as does a
    // file that cannot be opened.
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// A photo taken at when ("2024:05:12 10:00:00"), with offset ("+02:00") when not empty.
Bytes photoTakenAt(const std::string &when, const std::string &offset = {})
{
    // Without an offset the tag is left out rather than written empty, since the tests on the time
    // zone need a photo that has none.
    MetadataPairs exif{{"Exif.Photo.DateTimeOriginal", when}};
    if (!offset.empty())
        exif.emplace_back("Exif.Photo.OffsetTimeOriginal", offset);
    return photoWith(exif);
}

// exiv2 names the IPTC Core namespace by the prefix "iptc".
const std::string altKey = "Xmp.iptc.AltTextAccessibility";

ListMergeSettings mergeSettings()
{
    ListMergeSettings settings;
    // Two caption lines, so a block here ends in two lines after its alt line; the lists typed in
    // the tests must have as many.
    settings.parse = {2, false, 0};
    // Four characters are cut from a name to make its alt text: "IMG_0002.jpg" gives "0002" when
    // the photo offers no title.
    settings.block = {4, QStringLiteral("_t")};
    return settings;
}

}  // namespace

// QTest runs initTestCase first. The tests that need a folder of photos make a subfolder each
// under m_dir, so one test's photos never show up in another's.
class MetadataTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aNewBlockTakesThePhotosTexts_data();
    void aNewBlockTakesThePhotosTexts();
    void aLongTextIsCut();
    void theBlockKeepsItsShape_data();
    void theBlockKeepsItsShape();
    void aKeptBlockStaysByteForByteBesideANewOne();
    void aWindows1252ListGetsReferences();
    void theNameGivesADate_data();
    void theNameGivesADate();
    void photosAreOrderedByWhenTheyWereTaken();
    void aNewPhotoJoinsAListInDateOrderAfterThoseTakenBefore();
    void aNewPhotoJoinsPastTheBlockOfAPhotoThatIsGone();
    void onlyTheNewPhotosAndAFewOthersAreRead();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Ends in a slash because the tests append subfolder and file names directly.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    // Lives as long as the test object and takes its files with it when destroyed.
    QTemporaryDir m_dir;
};

void MetadataTextTest::initTestCase()
{
    // Dates without an offset are taken in this computer's time zone.
    qputenv("TZ", "UTC");
    // A failure here stops the remaining tests, which could not write their photos.
    QVERIFY(m_dir.isValid());
}

void MetadataTextTest::aNewBlockTakesThePhotosTexts_data()
{
    QTest::addColumn<MetadataPairs>("exif");
    QTest::addColumn<MetadataPairs>("xmp");
    QTest::addColumn<MetadataPairs>("iptc");
    QTest::addColumn<QString>("altText");
    QTest::addColumn<QString>("caption");

    const MetadataPairs none;
    // The texts stay empty when the photo has none; putting in the name's text is left to
    // photoBlock, checked further down.
    QTest::newRow("no metadata") << none << none << none << "" << "";
    QTest::newRow("alt text alone") << none << MetadataPairs{{altKey, "lang=x-default A lake under mist"}} << none
                                    << "A lake under mist" << "";
    QTest::newRow("XMP title alone") << none << MetadataPairs{{"Xmp.dc.title", "lang=x-default Lake at dawn"}}
                                     << none << "Lake at dawn" << "";
    QTest::newRow("IPTC title alone") << none << none << MetadataPairs{{"Iptc.Application2.ObjectName", "Atitlan"}}
                                      << "Atitlan" << "";
    QTest::newRow("XMP description alone")
        << none << MetadataPairs{{"Xmp.dc.description", "lang=x-default Mist over the water"}} << none << ""
        << "Mist over the water";
    QTest::newRow("IPTC caption alone") << none << none
                                        << MetadataPairs{{"Iptc.Application2.Caption", "Lake Atitlan at dawn"}} << ""
                                        << "Lake Atitlan at dawn";
    QTest::newRow("Exif description alone") << MetadataPairs{{"Exif.Image.ImageDescription", "The old pier"}}
                                            << none << none << "" << "The old pier";
    // The literal is split after \x9c because "b" and "e" are hex digits and would be read as part
    // of the escape.
    QTest::newRow("Exif user comment alone")
        << MetadataPairs{{"Exif.Photo.UserComment", "charset=Unicode \xc3\x9c" "ber den Wolken"}} << none << none << ""
        << QString::fromUtf8("\xc3\x9c" "ber den Wolken");
    QTest::newRow("alt text before title, title before name")
        << none
        << MetadataPairs{{altKey, "lang=x-default A lake under mist"}, {"Xmp.dc.title", "lang=x-default Lake"}}
        << MetadataPairs{{"Iptc.Application2.ObjectName", "Atitlan"}} << "A lake under mist" << "";
    QTest::newRow("XMP title before IPTC's") << none << MetadataPairs{{"Xmp.dc.title", "lang=x-default Lake"}}
                                             << MetadataPairs{{"Iptc.Application2.ObjectName", "Atitlan"}} << "Lake"
                                             << "";
    // The alt text field wins over both titles, and the XMP description over the IPTC caption and
    // both Exif fields.
    QTest::newRow("every field, most trusted first")
        << MetadataPairs{{"Exif.Image.ImageDescription", "Exif's"}, {"Exif.Photo.UserComment", "charset=Ascii Comment"}}
        << MetadataPairs{{altKey, "lang=x-default Alt"},
                         {"Xmp.dc.title", "lang=x-default Title"},
                         {"Xmp.dc.description", "lang=x-default XMP's"}}
        << MetadataPairs{{"Iptc.Application2.ObjectName", "Name"}, {"Iptc.Application2.Caption", "IPTC's"}} << "Alt"
        << "XMP's";
    // The text is padded with blanks at its end, and must be known for boilerplate in spite of
    // them.
    QTest::newRow("camera boilerplate is no caption")
        << MetadataPairs{{"Exif.Image.ImageDescription", "OLYMPUS DIGITAL CAMERA         "}} << none << none << ""
        << "";
    // Boilerplate counts as no text, so the search goes on to the next field instead of ending
    // with an empty caption.
    QTest::newRow("boilerplate passed over for the next description")
        << MetadataPairs{{"Exif.Image.ImageDescription", "SONY DSC"},
                         {"Exif.Photo.UserComment", "charset=Ascii Our boat"}}
        << none << none << "" << "Our boat";
    QTest::newRow("boilerplate title, letter case aside")
        << none << MetadataPairs{{"Xmp.dc.title", "lang=x-default konica minolta digital camera"}} << none << ""
        << "";
    // After the first blank the value still holds a blank, a tab and a blank; such a text must not
    // hide the title.
    QTest::newRow("blank alt text passed over for the title")
        << none << MetadataPairs{{altKey, "lang=x-default  \t "}, {"Xmp.dc.title", "lang=x-default Lake"}} << none
        << "Lake" << "";
    // Alt text stands between double quotes in the list, so quotes are escaped here as well; one
    // left as it is would end the attribute early.
    QTest::newRow("markup in the title stays text")
        << none << MetadataPairs{{"Xmp.dc.title", "lang=x-default <script>alert(1)</script> & \"more\""}} << none
        << "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;more&quot;" << "";
    // A caption is a line of its own, outside any quotes, so here the quotes stay while "&", "<"
    // and ">" are escaped.
    QTest::newRow("markup in the caption stays text")
        << MetadataPairs{{"Exif.Image.ImageDescription", "Tom & \"Jerry\" <b>bold</b>"}} << none << none << ""
        << "Tom &amp; \"Jerry\" &lt;b&gt;bold&lt;/b&gt;";
    QTest::newRow("non-ASCII text as it is")
        << none
        << MetadataPairs{{"Xmp.dc.title", "lang=x-default \xe6\xb9\x96\xe3\x81\xae\xe6\x9c\x9d"},
                         {"Xmp.dc.description", "lang=x-default Caf\xc3\xa9 \xe2\x80\x94 na\xc3\xafve"}}
        << none << QString::fromUtf8("\xe6\xb9\x96\xe3\x81\xae\xe6\x9c\x9d")
        << QString::fromUtf8("Caf\xc3\xa9 \xe2\x80\x94 na\xc3\xafve");
    // The run CR LF CR LF tab becomes one blank and so does U+2028 (E2 80 A8), while the control
    // character 01 goes without leaving one. A line break kept in the text would break up the
    // block's lines.
    QTest::newRow("line breaks folded, control characters dropped")
        << MetadataPairs{{"Exif.Image.ImageDescription", "First line\r\n\r\n\tsecond\x01 line\xe2\x80\xa8third"}}
        << none << none << "" << "First line second line third";
}

void MetadataTextTest::aNewBlockTakesThePhotosTexts()
{
    QFETCH(MetadataPairs, exif);
    QFETCH(MetadataPairs, xmp);
    QFETCH(MetadataPairs, iptc);
    QFETCH(QString, altText);
    QFETCH(QString, caption);
    // Every row writes the same file again, so a row reads only its own photo.
    QVERIFY(writeBytes(path("texts.jpg"), photoWith(exif, xmp, iptc)));
    const PhotoFacts facts = readPhotoFactsOf(path("texts.jpg"));
    QCOMPARE(facts.texts.altText, altText);
    QCOMPARE(facts.texts.caption, caption);
}

void MetadataTextTest::aLongTextIsCut()
{
    // A crafted photo's megabyte of title makes no megabyte line.
    const PhotoBlockTexts texts = blockTextsOf({std::nullopt, QString(5000, QLatin1Char('x')), {}});
    QCOMPARE(texts.altText.size(), 1000);
    // The last character takes two UTF-16 units, making 1001 in all. A cut at 1000 would keep half
    // of it, so the cut falls before it, at 999.
    QCOMPARE(blockTextsOf({std::nullopt, QString(999, QLatin1Char('x')) + QString::fromUtf8("\xf0\x9f\x98\x80"), {}})
                 .altText.size(),
             999);
}

void MetadataTextTest::theBlockKeepsItsShape_data()
{
    QTest::addColumn<int>("captionLines");
    QTest::addColumn<PhotoBlockTexts>("texts");
    QTest::addColumn<QString>("block");

    // The prefix of 9 takes "IMG_0042_" off the alt text only, leaving "Lake"; the image and
    // thumbnail lines keep the whole name.
    const QString head = "image=\"IMG_0042_Lake.jpg\"\r\nthumb=\"IMG_0042_Lake_t.jpg\"\r\n";
    QTest::newRow("texts of the name") << 2 << PhotoBlockTexts{}
                                       << head + "alt=\"Lake\"\r\n<br>\r\n<br>\r\n";
    // The texts arrive already escaped and are copied as they are; escaping them once more would
    // give "&amp;amp;". The caption fills the first caption line and "<br>" the second.
    QTest::newRow("alt text and caption") << 2 << PhotoBlockTexts{"A &amp; B", "Mist &lt;3"}
                                          << head + "alt=\"A &amp; B\"\r\nMist &lt;3\r\n<br>\r\n";
    QTest::newRow("caption alone") << 1 << PhotoBlockTexts{"", "Mist"} << head + "alt=\"Lake\"\r\nMist\r\n";
    // With no caption lines in the list's layout, the caption is dropped and not added as a line
    // of its own.
    QTest::newRow("no caption line to fill") << 0 << PhotoBlockTexts{"Alt", "Mist"} << head + "alt=\"Alt\"\r\n";
}

void MetadataTextTest::theBlockKeepsItsShape()
{
    QFETCH(int, captionLines);
    QFETCH(PhotoBlockTexts, texts);
    QTEST(photoBlock("IMG_0042_Lake.jpg", {9, "_t"}, captionLines, texts), "block");
}

void MetadataTextTest::aKeptBlockStaysByteForByteBesideANewOne()
{
    QDir(folder()).mkpath("kept");
    const QString photos = folder() + "kept/";
    // The kept photo has texts of its own; its block, typed over by hand, keeps every byte.
    QVERIFY(writeBytes(photos + "IMG_0001.jpg", photoWith({{"Exif.Image.ImageDescription", "Ignored"}})));
    QVERIFY(writeBytes(photos + "IMG_0002.jpg",
                       photoWith({{"Exif.Image.ImageDescription", "Boats at the pier"}},
                                 {{"Xmp.dc.title", "lang=x-default The pier"}})));
    // Double blanks, a blank before the quote, a bare "&" and a tab at a line's end: each would be
    // lost if the block were parsed and written anew.
    const QByteArray kept = "image=\"IMG_0001.jpg\"\nthumb=\"IMG_0001_t.jpg\"\nalt=\"My own  words \"\n"
                            "<b>typed</b> & kept\t\n<br>\n";
    const QByteArray list = kept + "END\n";
    ListMergeSettings settings = mergeSettings();
    TakenKeys keys(photos);
    // The settings are changed in place, so this has to come before the merge. Default choices
    // take the photo's texts, which gives the title as alt text and the description as first
    // caption line.
    fillNewBlocksFromPhotos(settings, NewBlockChoices{}, keys, photos);
    const Result<ListMerge> merge = mergePhotoList(list, {"IMG_0001.jpg", "IMG_0002.jpg"}, settings);
    QVERIFY(merge.ok());
    QCOMPARE(merge->bytes, kept + "\nimage=\"IMG_0002.jpg\"\nthumb=\"IMG_0002_t.jpg\"\nalt=\"The pier\"\n"
                                  "Boats at the pier\n<br>\nEND\n");

    // Turned off, the new block is as its name makes it.
    ListMergeSettings plain = mergeSettings();
    // With the texts off, the same photo gets the alt text "0002" from its name and two empty
    // caption lines, though its metadata has not changed.
    fillNewBlocksFromPhotos(plain, {false, ListOrder::ByName}, keys, photos);
    QCOMPARE(mergePhotoList(list, {"IMG_0001.jpg", "IMG_0002.jpg"}, plain)->bytes,
             kept + "\nimage=\"IMG_0002.jpg\"\nthumb=\"IMG_0002_t.jpg\"\nalt=\"0002\"\n<br>\n<br>\nEND\n");
}

void MetadataTextTest::aWindows1252ListGetsReferences()
{
    QDir(folder()).mkpath("latin");
    const QString photos = folder() + "latin/";
    QVERIFY(writeBytes(photos + "b.jpg", photoWith({}, {{"Xmp.dc.title", "lang=x-default Caf\xc3\xa9 \xe6\xb9\x96"}})));
    // A list typed in windows-1252: its "é" is the byte E9.
    const QByteArray list = "image=\"a.jpg\"\nthumb=\"a_t.jpg\"\nalt=\"Caf\xe9\"\n<br>\n<br>\nEND\n";
    ListMergeSettings settings = mergeSettings();
    TakenKeys keys(photos);
    fillNewBlocksFromPhotos(settings, NewBlockChoices{}, keys, photos);
    // Only b.jpg exists as a file. a.jpg is merely named to the merge, which is enough for its
    // block to be kept.
    const Result<ListMerge> merge = mergePhotoList(list, {"a.jpg", "b.jpg"}, settings);
    QVERIFY(merge.ok());
    QVERIFY2(merge->bytes.startsWith(list.chopped(4)), merge->bytes.constData());
    // The second character has no byte in windows-1252 and is written as a reference; "é" becomes
    // one too, although the byte E9 would do.
    QVERIFY2(merge->bytes.contains("alt=\"Caf&#233; &#28246;\"\n"), merge->bytes.constData());
    // References are plain ASCII, so the new block adds no line that could tip the list's
    // encoding.
    QCOMPARE(listEncodingOf(merge->bytes), ListEncoding::Windows1252);
}

void MetadataTextTest::theNameGivesADate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<ClockReading>>("reading");

    using Reading = std::optional<ClockReading>;
    const Reading none;
    QTest::newRow("IMG_") << "IMG_20240512_123456.jpg" << Reading({2024, 5, 12, 12, 34, 56});
    // Nine digits are read as six of clock time and three of milliseconds, which are dropped.
    QTest::newRow("PXL_ with milliseconds") << "PXL_20240512_123456789.jpg" << Reading({2024, 5, 12, 12, 34, 56});
    QTest::newRow("VID_") << "VID_20231231_235959.mp4" << Reading({2023, 12, 31, 23, 59, 59});
    QTest::newRow("digits alone") << "20240512_123456.jpg" << Reading({2024, 5, 12, 12, 34, 56});
    QTest::newRow("Screenshot dashed") << "Screenshot_2024-05-12-12-34-56.png" << Reading({2024, 5, 12, 12, 34, 56});
    QTest::newRow("Screenshot packed") << "Screenshot_20240512-123456.png" << Reading({2024, 5, 12, 12, 34, 56});
    QTest::newRow("signal") << "signal-2024-05-12-123456.jpg" << Reading({2024, 5, 12, 12, 34, 56});
    // With no clock time in the name, the reading is midnight of that day.
    QTest::newRow("WhatsApp, the date only") << "IMG-20240512-WA0001.jpg" << Reading({2024, 5, 12, 0, 0, 0});
    QTest::newRow("leap day") << "IMG_20240229_000000.jpg" << Reading({2024, 2, 29, 0, 0, 0});
    // 2023 has no 29 February; the name then gives no date, rather than 1 March.
    QTest::newRow("no leap day") << "IMG_20230229_000000.jpg" << none;
    QTest::newRow("month 13") << "IMG_20241301_000000.jpg" << none;
    // Hour 24 is refused and not taken as midnight of the next day.
    QTest::newRow("hour 24") << "IMG_20240512_240000.jpg" << none;
    QTest::newRow("year out of range") << "IMG_18000512_123456.jpg" << none;
    QTest::newRow("camera counter") << "IMG_1234.jpg" << none;
    // Ten digits are neither six nor nine, so the name is refused instead of its first six digits
    // being used.
    QTest::newRow("longer run of digits") << "20240512_1234567890.jpg" << none;
    QTest::newRow("date not at the start") << "Lake_20240512_123456.jpg" << none;
    QTest::newRow("lower case prefix") << "img_20240512_123456.jpg" << none;
}

void MetadataTextTest::theNameGivesADate()
{
    QFETCH(QString, name);
    QTEST(clockReadingInName(name), "reading");
}

void MetadataTextTest::photosAreOrderedByWhenTheyWereTaken()
{
    QDir(folder()).mkpath("dates");
    const QString photos = folder() + "dates/";
    // 08:00 UTC by its offset, though its clock read 10:00.
    QVERIFY(writeBytes(photos + "d.jpg", photoTakenAt("2024:05:12 10:00:00", "+02:00")));
    // 09:00 UTC.
    QVERIFY(writeBytes(photos + "a.jpg", photoTakenAt("2024:05:12 09:00:00", "+00:00")));
    // Without metadata the name's date, 08:30 in this computer's zone (UTC).
    QVERIFY(writeBytes(photos + "IMG_20240512_083000.jpg", photoWith({})));
    // The metadata's date over the name's: 07:00.
    QVERIFY(writeBytes(photos + "IMG_20240512_120000.jpg", photoTakenAt("2024:05:12 07:00:00")));
    // Two of one date keep the names' order.
    QVERIFY(writeBytes(photos + "f.jpg", photoTakenAt("2024:05:13 08:00:00", "+00:00")));
    // 10:00 at +02:00 is 08:00 UTC, the same moment as f.jpg, so the two keep the order they are
    // listed in.
    QVERIFY(writeBytes(photos + "E.jpg", photoTakenAt("2024:05:13 10:00:00", "+02:00")));
    // No date at all: last, by name; a camera that was never set gives none.
    QVERIFY(writeBytes(photos + "z.jpg", photoWith({})));
    // A date of zeros is no date: were it taken as one, this photo would come first and not among
    // the last.
    QVERIFY(writeBytes(photos + "b.jpg", photoTakenAt("0000:00:00 00:00:00")));
    QVERIFY(writeBytes(photos + "IMG_20241301_000000.jpg", photoWith({})));

    const QStringList listed{"a.jpg", "b.jpg", "d.jpg", "E.jpg", "f.jpg", "IMG_20240512_083000.jpg",
                             "IMG_20240512_120000.jpg", "IMG_20241301_000000.jpg", "z.jpg"};
    // The false leaves out the texts, so this call is about the order alone.
    const NewBlocks blocks = newBlocksOf(photos, listed, {false, ListOrder::ByDateTaken});
    // By UTC the first day runs 07:00, 08:00, 08:30, 09:00; then come E.jpg and f.jpg, and last
    // the three photos without a date. The name IMG_20241301 has a month 13 and so gives none.
    const QStringList expected{"IMG_20240512_120000.jpg", "d.jpg", "IMG_20240512_083000.jpg", "a.jpg", "E.jpg",
                               "f.jpg", "b.jpg", "IMG_20241301_000000.jpg", "z.jpg"};
    QCOMPARE(blocks.names, expected);
    // The dates had to be read from the photos, but no texts may come along when they were not
    // asked for.
    QVERIFY(blocks.texts.empty());
    // By name, nothing is read and nothing moves.
    QCOMPARE(newBlocksOf(photos, listed, blocksOfNamesAlone).names, listed);
}

void MetadataTextTest::aNewPhotoJoinsAListInDateOrderAfterThoseTakenBefore()
{
    QDir(folder()).mkpath("joins");
    const QString photos = folder() + "joins/";
    // By date the old photos run c, a, b, which is not their order by name, so a merge that placed
    // by name would be found out.
    QVERIFY(writeBytes(photos + "c.jpg", photoTakenAt("2024:05:01 10:00:00")));
    QVERIFY(writeBytes(photos + "a.jpg", photoTakenAt("2024:05:02 10:00:00")));
    QVERIFY(writeBytes(photos + "b.jpg", photoTakenAt("2024:05:03 10:00:00")));
    // New: one between the first two, one of the last one's date (after it by name), one before all.
    QVERIFY(writeBytes(photos + "m.jpg", photoTakenAt("2024:05:01 12:00:00")));
    QVERIFY(writeBytes(photos + "n.jpg", photoTakenAt("2024:05:03 10:00:00")));
    QVERIFY(writeBytes(photos + "IMG_20240101_000000.jpg", photoWith({})));
    // The thumbnail "x" and the alt text "typed" are nothing a new block would hold, so an old
    // block written anew would not pass the check at the end.
    const auto block = [](const char *name) {
        return QByteArray("image=\"") + name + "\"\nthumb=\"x\"\nalt=\"typed\"\n<br>\n<br>\n";
    };
    const QByteArray list = block("c.jpg") + "\n" + block("a.jpg") + "\n" + block("b.jpg") + "END\n";
    ListMergeSettings settings = mergeSettings();
    TakenKeys keys(photos);
    fillNewBlocksFromPhotos(settings, {false, ListOrder::ByDateTaken}, keys, photos);
    const Result<ListMerge> merge = mergePhotoList(
        list, {"a.jpg", "b.jpg", "c.jpg", "IMG_20240101_000000.jpg", "m.jpg", "n.jpg"}, settings);
    QVERIFY(merge.ok());
    QCOMPARE(merge->added, QStringList({"IMG_20240101_000000.jpg", "m.jpg", "n.jpg"}));
    const QByteArray text = merge->bytes;
    QStringList order;
    // Seven is the length of image=" with its quote: a name starts seven bytes after the match,
    // and the next search starts there as well.
    for (qsizetype at = 0; (at = text.indexOf("image=\"", at)) >= 0; at += 7)
        order.append(QString::fromUtf8(text.mid(at + 7, text.indexOf('"', at + 7) - at - 7)));
    // The photo without metadata is dated by its name, 1 January, and goes first. n.jpg was taken
    // at the same moment as b.jpg, so its name puts it after.
    QCOMPARE(order, QStringList({"IMG_20240101_000000.jpg", "c.jpg", "m.jpg", "a.jpg", "b.jpg", "n.jpg"}));
    // Every old block is there as it was.
    for (const char *name : {"c.jpg", "a.jpg", "b.jpg"})
        QVERIFY(text.contains(block(name)));
}

// The block of a photo that is gone stays, but has no date to be searched by.
void MetadataTextTest::aNewPhotoJoinsPastTheBlockOfAPhotoThatIsGone()
{
    QDir(folder()).mkpath("gone");
    const QString photos = folder() + "gone/";
    QVERIFY(writeBytes(photos + "x.jpg", photoTakenAt("2019:05:01 10:00:00")));
    QVERIFY(writeBytes(photos + "y.jpg", photoTakenAt("2020:05:01 10:00:00")));
    QVERIFY(writeBytes(photos + "z.jpg", photoTakenAt("2023:05:01 10:00:00")));
    QVERIFY(writeBytes(photos + "n.jpg", photoTakenAt("2024:05:01 10:00:00")));
    // Falls between y.jpg (May 2020) and z.jpg (2023), the very gap in which the block without a
    // photo stands.
    QVERIFY(writeBytes(photos + "w.jpg", photoTakenAt("2020:09:01 10:00:00")));
    const auto block = [](const char *name) {
        return QByteArray("image=\"") + name + "\"\nthumb=\"x\"\nalt=\"typed\"\n<br>\n<br>\n";
    };
    const QByteArray list = block("x.jpg") + "\n" + block("y.jpg") + "\n" + block("g.jpg") + "\n" + block("z.jpg")
        + "END\n";
    ListMergeSettings settings = mergeSettings();
    TakenKeys keys(photos);
    fillNewBlocksFromPhotos(settings, {false, ListOrder::ByDateTaken}, keys, photos);
    // g.jpg is left out of the names, so its block belongs to a photo that is gone; with pruning
    // off it must stay and be reported.
    const Result<ListMerge> merge = mergePhotoList(list, {"n.jpg", "w.jpg", "x.jpg", "y.jpg", "z.jpg"}, settings);
    QVERIFY(merge.ok());
    QCOMPARE(merge->missing, QStringList({"g.jpg"}));
    const QByteArray text = merge->bytes;
    QStringList order;
    for (qsizetype at = 0; (at = text.indexOf("image=\"", at)) >= 0; at += 7)
        order.append(QString::fromUtf8(text.mid(at + 7, text.indexOf('"', at + 7) - at - 7)));
    // w.jpg goes straight after y.jpg, the last photo known to be taken before it, and so ahead of
    // g.jpg. n.jpg is the newest and must get past g.jpg to the end.
    QCOMPARE(order, QStringList({"x.jpg", "y.jpg", "w.jpg", "g.jpg", "z.jpg", "n.jpg"}));
}

void MetadataTextTest::onlyTheNewPhotosAndAFewOthersAreRead()
{
    // A list in date order of 4,096 photos that are not there: placing one
    // new photo by its date looks at a dozen of them, not at all.
    QDir(folder()).mkpath("few");
    const QString photos = folder() + "few/";
    QVERIFY(writeBytes(photos + "new.jpg", photoTakenAt("2024:05:01 10:00:00")));
    QStringList names;
    for (int k = 0; k < 4096; ++k)
        names.append(QStringLiteral("p%1.jpg").arg(k, 5, 10, QLatin1Char('0')));
    // The 0 at the end makes blocks without caption lines, so the parse settings below are set to
    // 0 as well; with 2 the reader would look for lines that are not there.
    const QString text = photoListText(names, {0, ""}, 0);
    int asked = 0;
    ListMergeSettings settings = mergeSettings();
    settings.parse.captionLines = 0;
    TakenKeys keys(photos);
    fillNewBlocksFromPhotos(settings, {true, ListOrder::ByDateTaken}, keys, photos);
    // A copy is taken first because the counting function replaces this member; calling the member
    // from inside it would make it call itself without end.
    const auto takenBefore = settings.takenBefore;
    settings.takenBefore = [&](const QString &a, const QString &b) {
        ++asked;
        return takenBefore(a, b);
    };
    QVERIFY(mergePhotoList(photoListFileBytes(text), names + QStringList{"new.jpg"}, settings).ok());
    // 4,096 is 2 to the power of 12, so halving the list finds the place in about 12 or 13
    // comparisons. The limit of 16 leaves a little room, while a walk along the list would go far
    // past it.
    QVERIFY2(asked <= 16, qPrintable(QString::number(asked)));
}

QTEST_GUILESS_MAIN(MetadataTextTest)
#include "photolist_metadatatext_test.moc"
