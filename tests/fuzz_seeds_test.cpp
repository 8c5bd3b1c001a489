// The fuzz targets' checks over a table of awkward inputs, so that the checks
// stay built and keep holding: every list gives entries or a message, every
// configuration file is read or refused with its line. Inputs are copied into
// buffers of exactly their length, so that a read past the end is caught by
// AddressSanitizer, with which this test is built. The checks are also shown
// wrong results, which they must refuse.
#include "config/fuzz/configurationfuzzcheck.h"
#include "photolist/fuzz/photolistfuzzcheck.h"

#include "text/textfile.h"

#include <QTest>

#include <climits>
#include <memory>
#include <variant>

// Registers PhotoList with Qt's meta-type system, through which addColumn and QFETCH carry a row's
// value to its test. wrongParsesAreFound gets its hand-made parses this way.
Q_DECLARE_METATYPE(PhotoList)
namespace {

// What a row expects of a configuration file. Incomplete stands for every configuration fault
// other than InvalidHeader, as outcomeOf sorts them.
enum class Outcome { Read, InvalidHeader, Incomplete };

// Settings read, or the fault that refused them.
using ReadOrFault = std::variant<Configuration, ConfigurationFault>;

// Rows keep a variant, while configurationReadFault takes a Result. Either alternative converts to
// a Result by itself, so a row can claim a success or a failure that no reader produced.
Result<Configuration> resultOf(const ReadOrFault &read)
{
    // get_if gives null when settings are held, so the std::get after it cannot throw.
    if (const auto *fault = std::get_if<ConfigurationFault>(&read))
        return *fault;
    return std::get<Configuration>(read);
}

// Expects a failed read to carry a ConfigurationFault: with a fault of another kind std::get
// throws std::bad_variant_access and the test fails there.
Outcome outcomeOf(const Result<Configuration> &read)
{
    if (read.ok())
        return Outcome::Read;
    const auto &fault = std::get<ConfigurationFault>(read.fault());
    return fault.what == ConfigurationFault::What::InvalidHeader ? Outcome::InvalidHeader : Outcome::Incomplete;
}

// Bytes in a heap block of exactly their size, with nothing behind them.
class ExactBytes
{
public:
    // A QByteArray keeps a NUL behind its data, so a read one past the end would go unnoticed in
    // it. The copy leaves that NUL out, and the byte after the block belongs to nobody. For empty
    // input new char[0] still gives a pointer that is not null, but no byte may be read through
    // it.
    explicit ExactBytes(const QByteArray &bytes) : m_size(bytes.size()), m_data(new char[std::size_t(bytes.size())])
    {
        std::copy(bytes.cbegin(), bytes.cend(), m_data.get());
    }
    // The view borrows the block, so the ExactBytes object must outlive it; both tests keep theirs
    // in a local variable to the end.
    QByteArrayView view() const { return {m_data.get(), m_size}; }
    const std::uint8_t *data() const { return reinterpret_cast<const std::uint8_t *>(m_data.get()); }
    std::size_t size() const { return std::size_t(m_size); }

private:
    qsizetype m_size;
    std::unique_ptr<char[]> m_data;
};

// The text of one list entry: three fixed lines, then one line for each caption, each ended by CR
// LF. Neither END nor a separating empty line is included, so callers add what their row needs.
// With the default caption a block has four lines and suits a CaptionLines of 1.
QString block(const QString &image, const QStringList &captions = {QStringLiteral("<br>")})
{
    QString text = "image=\"" + image + "\"\r\nthumb=\"t_" + image + "\"\r\nalt=\"Lake\"\r\n";
    for (const QString &caption : captions)
        text += caption + "\r\n";
    return text;
}

// Each block already ends in CR LF, so joining with one more CR LF puts an empty line between
// neighbours. None follows the last block, because an empty line before END makes a list
// unreadable. A count of 0 would give the bare END.
QString manyBlocks(int count)
{
    QStringList blocks;
    for (int k = 0; k < count; ++k)
        blocks.append(block(QStringLiteral("IMG_%1.jpg").arg(k)));
    return blocks.join(QStringLiteral("\r\n")) + "END";
}

// The entry that block() with the same arguments describes, without a full-size name. The values
// are given by position, so they must follow the order in which PhotoEntry declares its members.
PhotoEntry entry(const QString &image, const QStringList &captions = {})
{
    return {image, "t_" + image, "Lake", captions, {}, false};
}

// A version 2.2 file's lines, or the first `count` of them.
QStringList fileLines(qsizetype count = configurationLineCount)
{
    // The title holds one character of Latin-1 and the euro sign, which Latin-1 lacks, so the
    // encoding is exercised too. The row with NUL and C1 bytes finds its place by the "Caf" in
    // this title; with another title its replace would change nothing.
    Configuration c = fuzzCurrentConfiguration();
    c.PhotoPageTitle = "Caf\u00e9 \u20ac";
    // first() must not be asked for more lines than there are, hence the qMin.
    return configurationLines(c).first(qMin(count, configurationLineCount));
}

// Other line ends are made by replacing each CR LF after encoding. An LF that stands alone inside
// a value is not matched and stays as it is.
QByteArray fileBytes(const QStringList &lines, const char *lineEnd = "\r\n")
{
    return textFileBytes(lines, Unencodable::QuestionMark).replace("\r\n", lineEnd);
}

}  // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace, although
// the types are declared inside it.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(ReadOrFault)

class FuzzSeedsTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds the rows of a test in the slot of the same name with _data behind it. Rename
    // both together, or the test runs without its rows and QFETCH fails.
    void photoLists_data();
    void photoLists();
    void photoListBytes_data();
    void photoListBytes();
    void wrongParsesAreFound_data();
    void wrongParsesAreFound();
    void faultsOfAnotherRoomAreFound();
    void configurationFiles_data();
    void configurationFiles();
    void wrongReadsAreFound_data();
    void wrongReadsAreFound();
};

// Each row gives a list, the three settings to read it with and the number of entries expected.
// Unless a row is about the settings, it asks for one caption line, as block() writes by default.
void FuzzSeedsTest::photoLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("captionLines");
    QTest::addColumn<bool>("checkIntermediate");
    QTest::addColumn<qlonglong>("suffixLength");
    QTest::addColumn<int>("entries");  // -1: the list cannot be read

    const QString a = block("a.jpg");
    // Empty text is not a list of no entries: that is END alone, as the next row shows. So -1 and
    // 0 must stay different results.
    QTest::newRow("empty") << "" << 1 << false << 0LL << -1;
    QTest::newRow("only END") << "END" << 1 << false << 0LL << 0;
    QTest::newRow("no END") << a << 1 << false << 0LL << -1;
    QTest::newRow("END in lower case") << a + "end" << 1 << false << 0LL << -1;
    QTest::newRow("empty line before END") << a + "\r\nEND" << 1 << false << 0LL << -1;
    // The image line takes 13 characters and its CR LF two, the thumbnail line another 15. Cutting
    // at 30 therefore ends the text right behind the thumbnail's closing quote, before its line
    // end.
    QTest::newRow("truncated block") << a.first(30) << 1 << false << 0LL << -1;
    // Dropping the last character takes the LF and leaves the CR, so the text stops in the middle
    // of a line end.
    QTest::newRow("block ends in its CR") << a.chopped(1) << 1 << false << 0LL << -1;
    QTest::newRow("short thumbnail line") << "image=\"a.jpg\"\r\nthumb\r\nalt=\"\"\r\nEND" << 0 << false << 0LL << -1;
    // The search text begins with a quote, so it matches in the image line but not in "t_a.jpg" of
    // the thumbnail line.
    QTest::newRow("image line without quotes")
        << QString(a + "END").replace("\"a.jpg\"", "a.jpg") << 1 << false << 0LL << -1;
    // In a list CR alone does not end a line, unlike in a configuration file, where the row of the
    // same kind is read.
    QTest::newRow("CR-only line ends") << QString(a + "END").remove('\n') << 1 << false << 0LL << -1;
    QTest::newRow("more captions than lines") << a + "END" << 5 << false << 0LL << -1;
    QTest::newRow("CaptionLines 32767") << a + "END" << 32767 << false << 0LL << -1;
    // Adding the three fixed lines to INT_MAX would overflow an int. The row expects an ordinary
    // refusal, as for any count the list cannot fill.
    QTest::newRow("huge CaptionLines") << a + "END" << INT_MAX << false << 0LL << -1;
    // A negative count reads as no caption lines, so this block is written without captions and
    // gives one entry.
    QTest::newRow("smallest CaptionLines reads none") << block("a.jpg", {}) + "END" << INT_MIN << false << 0LL << 1;
    // A control character in a name refuses the list; in a caption it is text.
    QTest::newRow("NUL characters") << block(QString::fromLatin1("a\0b.jpg", 7), {QString(2, QChar(0))}) + "END" << 1
                                    << false << 0LL << -1;
    QTest::newRow("NUL characters in a caption")
        << block("ab.jpg", {QString(2, QChar(0))}) + "END" << 1 << false << 0LL << 1;
    QTest::newRow("line separators in values")
        << block("a\u2028b\nc.jpg", {"\u2029\uFDD0\uFDD1"}) + "END" << 1 << false << 0LL << -1;
    // Compared with the row above, the LF has moved from the name into the caption, and the list
    // is now read. So neither U+2028, U+2029 nor a lone LF ends a line here.
    QTest::newRow("line separators in values, no LF in the name")
        << block("a\u2028bc.jpg", {"\u2029\uFDD0\uFDD1\n"}) + "END" << 1 << false << 0LL << 1;
    // Halves of UTF-16 pairs without their partner are kept as text; they do not count as control
    // characters that refuse a name.
    QTest::newRow("lone surrogates") << block(QString(1, QChar(0xD800)) + ".jpg", {QString(1, QChar(0xDC00))}) + "END"
                                     << 1 << false << 0LL << 1;
    // "_reduced" has eight characters, the suffix length given. The second name has nothing in
    // front of its suffix, which is the shortest base that still passes; "a" in the next row is
    // shorter than the suffix and refuses the list.
    QTest::newRow("full-size names") << block("IMG_0042_reduced.jpg") + "\r\n" + block("_reduced.jpg") + "END" << 1
                                     << true << 8LL << 2;
    QTest::newRow("image name too short for the suffix") << a + "END" << 1 << true << 8LL << -1;
    // 2 to the power of 40 does not fit a 32-bit int, which is why the column is a qlonglong. Cut
    // to 32 bits it would become 0 and the list would be read.
    QTest::newRow("huge suffix length") << a + "END" << 1 << true << (1LL << 40) << -1;
    QTest::newRow("many entries") << manyBlocks(300) << 1 << true << 0LL << 300;
}

// photoListFault gives a text and not the parse, so the list is read a second time to count its
// entries. The check shows that a result is consistent; the count shows that it is the one
// expected.
void FuzzSeedsTest::photoLists()
{
    QFETCH(QString, list);
    QFETCH(int, captionLines);
    QFETCH(bool, checkIntermediate);
    QFETCH(qlonglong, suffixLength);
    QFETCH(int, entries);
    const PhotoListSettings settings{captionLines, checkIntermediate, suffixLength};

    const QString fault = photoListFault(list, settings);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const Result<PhotoList> parse = ParsePhotoList(list, settings);
    QCOMPARE(parse.ok() ? parse->EntryCount() : -1, entries);
}

// These rows take the path of raw fuzz input, where three bytes of settings come before the list
// text. They state no expected result: the test asks that the check has nothing to report.
void FuzzSeedsTest::photoListBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("settings only") << QByteArray("\x04\xff\xff", 3);
    QTest::newRow("windows-1252 with NUL and C1 bytes")
        << QByteArray("\x00\x01\x00image=\"\x00\x81\x9d.jpg\"\r\nthumb=\"\x85\"\r\nalt=\"\"\r\n\xff\r\nEND", 46);
    QTest::newRow("invalid UTF-8") << QByteArray(
        "\x01\x00\x00image=\"\xc3\"\r\nthumb=\"\xe2\x80\"\r\nalt=\"\xff\"\r\nEND");
    // The literal is split because the E would otherwise be read as a further hex digit of \x00.
    // Three settings bytes and seven of text make 10, so the last CR lacks the second half of its
    // UTF-16 unit.
    QTest::newRow("UTF-16 of odd length") << QByteArray("\x02\x00\x00"
                                                        "E\0N\0D\0\r",
                                                        10);
    QTest::newRow("typed LF line ends") << QByteArray(
        "\x07\x01\x02image=\"IMG_1.jpg\"\nthumb=\"t.jpg\"\nalt=\"A\"\n<br>\nEND");
}

void FuzzSeedsTest::photoListBytes()
{
    QFETCH(QByteArray, bytes);
    const ExactBytes exact(bytes);
    const PhotoListFuzzInput input = photoListFuzzInput(exact.data(), exact.size());
    const QString fault = photoListFault(input.listText, input.settings);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The parses are written by hand and each breaks a rule that a true result keeps. The test reads
// them with one caption line and a suffix length of 2.
void FuzzSeedsTest::wrongParsesAreFound_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("checkIntermediate");
    QTest::addColumn<PhotoList>("parse");

    const QString list = block("a.jpg") + "END";
    // With a suffix of two characters, a_r.jpg should lose its "_r" and give a.jpg as the
    // full-size name. This entry claims one but leaves the suffix in.
    PhotoEntry fullSize = entry("a_r.jpg", {"<br>"});
    fullSize.hasFullSizeName = true;
    fullSize.FullSizeName = "a_r.jpg";
    QTest::newRow("too few captions") << list << false << PhotoList{{entry("a.jpg")}};
    QTest::newRow("CR in a value") << list << false << PhotoList{{entry("a\r.jpg", {"<br>"})}};
    // Two entries with one caption each need at least eight lines, and the list has five, END
    // included.
    QTest::newRow("more entries than lines")
        << list << false << PhotoList{{entry("a.jpg", {"<br>"}), entry("b.jpg", {"<br>"})}};
    QTest::newRow("read without END") << block("a.jpg") << false << PhotoList{{entry("a.jpg", {"<br>"})}};
    QTest::newRow("full-size name missing") << list << true << PhotoList{{entry("a.jpg", {"<br>"})}};
    QTest::newRow("full-size name keeps the suffix") << list << true << PhotoList{{fullSize}};
}

void FuzzSeedsTest::wrongParsesAreFound()
{
    QFETCH(QString, list);
    QFETCH(bool, checkIntermediate);
    QFETCH(PhotoList, parse);
    // Here an empty text is the failure: it would mean that the check had accepted a wrong parse.
    QVERIFY(!photoListParseFault(list, {1, checkIntermediate, 2}, parse).isEmpty());
}

void FuzzSeedsTest::faultsOfAnotherRoomAreFound()
{
    // A list that cannot be read says so with a list fault, never another room's.
    const Fault otherRoom = FileFault{FileFault::What::CannotRead, QStringLiteral("list.txt"), 0, QString()};
    const Result<PhotoList> parse(otherRoom);
    // The text "list" is rightly refused, so the kind of fault is what the check has to object to.
    // The genuine refusal after it must pass, which shows that the check does not reject every
    // failed parse.
    QVERIFY(!photoListParseFault(QStringLiteral("list"), {1, false, 0}, parse).isEmpty());
    const Result<PhotoList> refused = ParsePhotoList(QString(), {1, false, 0});
    QVERIFY(photoListParseFault(QString(), {1, false, 0}, refused).isEmpty());
}

void FuzzSeedsTest::configurationFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("faultyLine");  // compared for Incomplete only

    // The older version has 13 lines under its own header. The same 13 lines under the current
    // header would be a file cut short.
    QStringList older = fileLines(13);
    older[0] = olderHeader;
    QStringList shortLine = fileLines();
    shortLine[4] = "HTMLPref";
    QStringList lineEndInValue = fileLines();
    lineEndInValue[9] = "PhotoPageTitle=two\nlines";
    QStringList longFile = fileLines();
    // A version 2.2 file has 15 lines, and 85 more make 100. Lines after the known ones do not
    // refuse the file.
    for (int k = 0; k < 85; ++k)
        longFile.append(QStringLiteral("Extra%1=").arg(k));

    QTest::newRow("empty") << QByteArray() << Outcome::InvalidHeader << 0;
    QTest::newRow("header only") << fileBytes(fileLines(1)) << Outcome::Incomplete << 2;
    QTest::newRow("header without line end") << QByteArray(currentHeader) << Outcome::Incomplete << 2;
    QTest::newRow("three lines") << fileBytes(fileLines(3)) << Outcome::Incomplete << 4;
    QTest::newRow("fourteen lines") << fileBytes(fileLines(14)) << Outcome::Incomplete << 15;
    QTest::newRow("line 5 shorter than its key") << fileBytes(shortLine) << Outcome::Incomplete << 5;
    QTest::newRow("version 2.2") << fileBytes(fileLines()) << Outcome::Read << 0;
    QTest::newRow("version 2.1") << fileBytes(older) << Outcome::Read << 0;
    QTest::newRow("CR-only line ends") << fileBytes(fileLines(), "\r") << Outcome::Read << 0;
    QTest::newRow("LF-only line ends") << fileBytes(fileLines(), "\n") << Outcome::Read << 0;
    QTest::newRow("100 lines") << fileBytes(longFile) << Outcome::Read << 0;
    // An LF ends a line as CR does: the rest of the value is taken as line 11.
    QTest::newRow("LF inside a value") << fileBytes(lineEndInValue) << Outcome::Incomplete << 11;
    QTest::newRow("NUL and C1 bytes in values")
        << fileBytes(fileLines()).replace("Caf", QByteArray("\x00\x81\x9d", 3)) << Outcome::Read << 0;
    QTest::newRow("header with a blank") << fileBytes(fileLines()).replace("FVN2.2", "FVN2.2 ")
                                         << Outcome::InvalidHeader << 0;
    QTest::newRow("header running on into line 2")
        << fileBytes(fileLines()).replace("FVN2.2\r\n", "FVN2.2") << Outcome::InvalidHeader << 0;
    // Read as lines it is whole; loaded as a file it is refused at that line.
    QStringList longLine = fileLines();
    longLine[2].append(QString(40000, 'x'));
    QTest::newRow("line longer than a setting") << fileBytes(longLine) << Outcome::Read << 0;
    // The length 7 counts the six characters and the NUL; without it QByteArray would stop at the
    // NUL and the header would stay valid.
    QTest::newRow("NUL in the header") << fileBytes(fileLines()).replace("FVN2.2", QByteArray("FVN2.2\0", 7))
                                       << Outcome::InvalidHeader << 0;
}

void FuzzSeedsTest::configurationFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Outcome, outcome);
    QFETCH(int, faultyLine);
    const ExactBytes exact(bytes);

    const QString fault = configurationBytesFault(exact.view());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const Result<Configuration> read = readConfiguration(configurationFileLines(bytes), fuzzCurrentConfiguration());
    QCOMPARE(outcomeOf(read), outcome);
    // The fault may be asked for its line now, since outcomeOf has found one. In the other rows
    // faultyLine is an unused 0.
    if (outcome == Outcome::Incomplete)
        QCOMPARE(std::get<ConfigurationFault>(read.fault()).line, faultyLine);
}

// Each row pairs lines with a result that reading them cannot give. The good reads are made by the
// reader itself, so that a row differs from the truth in the one point it is about.
void FuzzSeedsTest::wrongReadsAreFound_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<ReadOrFault>("read");
    using What = ConfigurationFault::What;

    const Configuration current = fuzzCurrentConfiguration();
    const Configuration good = *readConfiguration(fileLines(), current);
    QStringList older = fileLines(13);
    older[0] = olderHeader;
    Configuration olderChecked = *readConfiguration(older, current);
    // A version 2.1 file has to leave this setting as the current configuration has it. The row
    // shows a wrong read only while fuzzCurrentConfiguration holds true here.
    olderChecked.CheckIntermediate = false;
    Configuration valueOff = good;
    // This changes the value only while IndexLink is not empty, since chop does nothing to an
    // empty string.
    valueOff.IndexLink.chop(1);
    QStringList shortLine = fileLines();
    shortLine[2] = "Graph";

    QTest::newRow("known header refused") << fileLines() << ReadOrFault(ConfigurationFault{What::InvalidHeader, {}, 1});
    QTest::newRow("three lines read") << fileLines(3) << ReadOrFault(good);
    // The header is truly unknown, so the refusal is right; wrong is the file name in a fault that
    // came from reading lines.
    QTest::newRow("lines refused as a file")
        << QStringList{"FVN2.3"} << ReadOrFault(ConfigurationFault{What::InvalidHeader, "FVN.ini", 1});
    QTest::newRow("incomplete at a later line")
        << shortLine << ReadOrFault(ConfigurationFault{What::Incomplete, {}, 9});
    QTest::newRow("incomplete at a good line")
        << fileLines() << ReadOrFault(ConfigurationFault{What::Incomplete, {}, 4});
    QTest::newRow("a value not its line") << fileLines() << ReadOrFault(valueOff);
    QTest::newRow("version 2.1 changed the check box") << older << ReadOrFault(olderChecked);
}

void FuzzSeedsTest::wrongReadsAreFound()
{
    QFETCH(QStringList, lines);
    QFETCH(ReadOrFault, read);
    QVERIFY(!configurationReadFault(lines, fuzzCurrentConfiguration(), resultOf(read)).isEmpty());
}

QTEST_GUILESS_MAIN(FuzzSeedsTest)
#include "fuzz_seeds_test.moc"
