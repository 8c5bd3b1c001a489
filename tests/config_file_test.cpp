/*
 * Checks how settings become the lines of a configuration file and come back, first on lists of
 * lines and then on real files. configurationLines gives a header and one line for each setting;
 * readConfiguration takes such lines over a set of current settings, and loadConfigurationFile
 * does the same from a path. Most tests start from sample, change a line or a byte, and compare
 * through settingsOf, outcomeOf and faultyLineOf, which turn settings and results into values
 * QtTest can compare and print. The last part compares the messages for faults in the window and
 * on the command line.
 */
#include "config/configurationfile.h"
#include "config/configurationload.h"
#include "config/startingconfiguration.h"
#include "messages/commandlinefaulttext.h"
#include "messages/faulttext.h"
#include "text/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Values picked to be awkward: an empty prefix, an indent with blanks on both sides that must
// survive, and a title with an accented letter that the file can store.
Configuration sample()
{
    Configuration c;
    c.FileType = "*.jpg";
    c.GraphicsPath = "graphics/g/";
    c.ThumbnailPath = "graphics/g/thumbnails/";
    c.HTMLPrefix = "";
    c.IndentValue = " 18 ";
    c.CaptionLines = "4";
    c.PrefixLength = "9";
    c.IndexLink = "https://example.com/index.html";
    c.PhotoPageTitle = "Title \u00e9";
    c.GraphicsPathInput = "/photos/";
    c.ThumbnailsPathInput = "/photos/thumbnails/";
    c.ThumbnailSuffix = "_t";
    c.CheckIntermediate = true;
    c.IntermediateSuffix = "_reduced";
    return c;
}

// Walks settingsTable through its member pointers, so a setting added to the table is compared
// without a change here. The check box becomes a word, so that a failed comparison can be read.
QStringList settingsOf(const Configuration &c)
{
    QStringList values;
    for (const SettingEntry &entry : settingsTable) {
        if (entry.kind == SettingKind::CheckBox)
            values.append(c.*entry.checked ? "checked" : "unchecked");
        else
            values.append(c.*entry.text);
    }
    return values;
}

// One flat value for success and the kinds of fault, for use as a column in the test tables.
enum class Outcome { Read, CannotRead, InvalidHeader, Incomplete, LineTooLong };

// A fault that is not a ConfigurationFault counts as CannotRead. The switch has no default, so a
// compiler can warn when a new kind of configuration fault is not handled.
Outcome outcomeOf(const Result<Configuration> &result)
{
    if (result.ok())
        return Outcome::Read;
    const auto *fault = std::get_if<ConfigurationFault>(&result.fault());
    if (!fault)
        return Outcome::CannotRead;
    switch (fault->what) {
    case ConfigurationFault::What::InvalidHeader:
        return Outcome::InvalidHeader;
    case ConfigurationFault::What::Incomplete:
        return Outcome::Incomplete;
    case ConfigurationFault::What::LineTooLong:
        return Outcome::LineTooLong;
    }
    return Outcome::CannotRead;
}

// The line a configuration fault names, or 0.
int faultyLineOf(const Result<Configuration> &result)
{
    // The fault may be asked for when the result is not ok, hence the test before get_if. A file
    // that could not be read gives 0 as well, like a success.
    const auto *fault = result.ok() ? nullptr : std::get_if<ConfigurationFault>(&result.fault());
    return fault ? fault->line : 0;
}

// Every text setting set to a text of its own and the check box checked, unlike the starting values.
Configuration eachItsOwn()
{
    // FileType, for example, becomes "own FileType", so a value that lands in another setting is
    // noticed.
    Configuration c;
    for (const SettingEntry &entry : settingsTable) {
        if (entry.kind == SettingKind::CheckBox)
            c.*entry.checked = !entry.startingChecked;
        else
            c.*entry.text = "own " + entry.key.toString();
    }
    return c;
}

// The lines get CR LF ends, which the tests below rely on when they replace or cut them.
QByteArray fileBytes(const QStringList &lines)
{
    return textFileBytes(lines, Unencodable::QuestionMark);
}

// A file of bytes, then of zero bytes up to `size` (a sparse file that costs no disk).
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, qint64 size = -1)
{
    // The name is the same for every call, so a second call with the same folder writes over the
    // first file. A failure gives an empty path.
    const QString path = dir.filePath("loaded.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || (size >= 0 && !file.resize(size)))
        return {};
    return path;
}

}  // namespace

// Lets these two types be columns of a test table, which stores its values by their meta type.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Outcome)

class ConfigFileTest : public QObject
{
    Q_OBJECT

private slots:
    void savedLinesReadBack();
    void eachSettingHasItsOwnLine_data();
    void eachSettingHasItsOwnLine();
    void startingValuesSaveAndReadBack();
    void linesAreTakenByPosition();
    void olderVersionKeepsTheLastTwoSettings();
    void checkBoxLineEndsInTrue_data();
    void checkBoxLineEndsInTrue();
    void unknownHeadersAreInvalid_data();
    void unknownHeadersAreInvalid();
    void incompleteFilesNameTheirLine_data();
    void incompleteFilesNameTheirLine();
    void unstorableSettingsAreNamed();
    void loadedFileReadsOverTheCurrentSettings();
    void loadOutcomes_data();
    void loadOutcomes();
    void unreadableFileGivesItsReason();
    void loadMessages_data();
    void loadMessages();
};

// The header and 14 settings make 15 lines. Blanks and empty values are written as they are, with
// no quotes.
void ConfigFileTest::savedLinesReadBack()
{
    const QStringList lines = configurationLines(sample());
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.first(), QStringLiteral("FVN2.2"));
    QCOMPARE(lines.at(4), QStringLiteral("HTMLPrefix="));
    QCOMPARE(lines.at(5), QStringLiteral("IndentValue= 18 "));
    QCOMPARE(lines.at(13), QStringLiteral("CheckIntermediate=True"));
    QCOMPARE(lines.at(14), QStringLiteral("IntermediateSuffix=_reduced"));

    // Reading over an empty Configuration shows that the values come from the lines and not from
    // the current settings.
    const Result<Configuration> read = readConfiguration(lines, Configuration{});
    QCOMPARE(outcomeOf(read), Outcome::Read);
    QCOMPARE(settingsOf(*read), settingsOf(sample()));

    Configuration unchecked = sample();
    unchecked.CheckIntermediate = false;
    QCOMPARE(configurationLines(unchecked).at(13), QStringLiteral("CheckIntermediate=False"));
}

// The reader cuts as many characters as the expected key has and does not compare them with the
// key.
void ConfigFileTest::linesAreTakenByPosition()
{
    QStringList lines = configurationLines(sample());
    // "FileType=" has nine characters, and so has "Filetyp=X", so "*.png" is left as the value.
    lines[1] = "Filetyp=X*.png";  // another nine-character key
    lines.swapItemsAt(2, 3);      // graphics and thumbnail lines swapped
    lines.append("Extra=ignored");
    const Result<Configuration> read = readConfiguration(lines, Configuration{});
    QCOMPARE(outcomeOf(read), Outcome::Read);
    QCOMPARE(read->FileType, QStringLiteral("*.png"));
    QCOMPARE(read->GraphicsPath, QStringLiteral("=graphics/g/thumbnails/"));
    QCOMPARE(read->ThumbnailPath, QStringLiteral("raphics/g/"));
}

void ConfigFileTest::olderVersionKeepsTheLastTwoSettings()
{
    QStringList lines = configurationLines(sample()).mid(0, 13);
    lines[0] = "FVN2.1";
    Configuration current;
    current.CheckIntermediate = true;
    current.IntermediateSuffix = "_small";
    const Result<Configuration> read = readConfiguration(lines, current);
    QCOMPARE(outcomeOf(read), Outcome::Read);
    QCOMPARE(read->ThumbnailSuffix, QStringLiteral("_t"));
    QVERIFY(read->CheckIntermediate);
    QCOMPARE(read->IntermediateSuffix, QStringLiteral("_small"));
}

// The last four characters decide, and they must be exactly "True"; the key before them plays no
// part. An empty line is therefore unchecked and not a fault, unlike an empty line for a text
// setting.
void ConfigFileTest::checkBoxLineEndsInTrue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("checked");
    QTest::newRow("True") << "CheckIntermediate=True" << true;
    QTest::newRow("False") << "CheckIntermediate=False" << false;
    QTest::newRow("the word alone") << "True" << true;
    QTest::newRow("any key") << "xTrue" << true;
    QTest::newRow("lower case") << "CheckIntermediate=true" << false;
    QTest::newRow("trailing blank") << "CheckIntermediate=True " << false;
    QTest::newRow("empty") << "" << false;
}

void ConfigFileTest::checkBoxLineEndsInTrue()
{
    QFETCH(QString, line);
    QFETCH(bool, checked);
    QStringList lines = configurationLines(sample());
    lines[13] = line;
    Configuration current;
    // Starting from the opposite value proves that the line has set the check box, also where the
    // result is unchecked.
    current.CheckIntermediate = !checked;
    const Result<Configuration> read = readConfiguration(lines, current);
    QCOMPARE(outcomeOf(read), Outcome::Read);
    QCOMPARE(read->CheckIntermediate, checked);
}

// The header must match in full: case, blanks on either side and an unknown version each make it
// invalid.
void ConfigFileTest::unknownHeadersAreInvalid_data()
{
    QTest::addColumn<QStringList>("lines");
    QStringList lines = configurationLines(sample());
    for (const char *header : {"FVN2.3", "fvn2.2", "FVN2.2 ", " FVN2.2", "FVN2.1 ", ""}) {
        lines[0] = header;
        QTest::newRow(header[0] ? header : "empty line") << lines;
    }
    // A file without lines counts as a wrong header, not as an incomplete file.
    QTest::newRow("empty file") << QStringList{};
}

void ConfigFileTest::unknownHeadersAreInvalid()
{
    QFETCH(QStringList, lines);
    QCOMPARE(outcomeOf(readConfiguration(lines, sample())), Outcome::InvalidHeader);
}

void ConfigFileTest::incompleteFilesNameTheirLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("faultyLine");
    const QStringList full = configurationLines(sample());
    QTest::newRow("header alone") << full.mid(0, 1) << 2;
    QTest::newRow("ends before the suffix") << full.mid(0, 14) << 15;
    // Twelve lines are one too few even for the older version, which needs 13.
    QStringList older = full.mid(0, 12);
    older[0] = "FVN2.1";
    QTest::newRow("older ends early") << older << 13;
    QStringList shortLine = full;
    shortLine[4] = "HTMLPrefix";  // one character short of its key
    QTest::newRow("line shorter than its key") << shortLine << 5;
    QStringList shortSuffix = full;
    shortSuffix[14] = "Suffix=";
    QTest::newRow("suffix line too short") << shortSuffix << 15;
    QStringList cutInsideLine = full.mid(0, 7);
    cutInsideLine[6] = "C";  // the file ends one character into line 7
    QTest::newRow("cut off inside a line") << cutInsideLine << 7;
    // An empty check box line is accepted, but a missing one is a fault.
    QTest::newRow("ends before the check box line") << full.mid(0, 13) << 14;
}

void ConfigFileTest::incompleteFilesNameTheirLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, faultyLine);
    const Result<Configuration> read = readConfiguration(lines, sample());
    QCOMPARE(outcomeOf(read), Outcome::Incomplete);
    QCOMPARE(faultyLineOf(read), faultyLine);
}

// The file cannot store some characters, so a setting that would be changed by saving is found
// beforehand. The accented letter in sample passes, the Greek title and the Polish letter do not.
void ConfigFileTest::unstorableSettingsAreNamed()
{
    QCOMPARE(firstUnstorableSetting(sample()), std::nullopt);
    Configuration greek = sample();
    greek.PhotoPageTitle = "\u0391\u03b8\u03ae\u03bd\u03b1";
    QCOMPARE(firstUnstorableSetting(greek), std::optional(Setting::PhotoPageTitle));
    Configuration suffix = sample();
    suffix.IntermediateSuffix = "_\u0142";
    QCOMPARE(firstUnstorableSetting(suffix), std::optional(Setting::IntermediateSuffix));
    Configuration broken = sample();
    // A line end inside a value would split it over two lines and, as lines are taken by position,
    // shift the settings after it.
    broken.IndexLink = "a\nb";
    QCOMPARE(firstUnstorableSetting(broken), std::optional(Setting::IndexLink));
}

void ConfigFileTest::loadedFileReadsOverTheCurrentSettings()
{
    QTemporaryDir dir;
    const Result<Configuration> load = loadConfigurationFile(writeFile(dir, fileBytes(configurationLines(sample()))),
                                                             Configuration{});
    QCOMPARE(outcomeOf(load), Outcome::Read);
    QCOMPARE(settingsOf(*load), settingsOf(sample()));

    QStringList older = configurationLines(sample()).mid(0, 13);
    older[0] = "FVN2.1";
    older.append("an enormous line 14 that version 2.1 never reads" + QString(100000, 'x'));
    Configuration current;
    current.IntermediateSuffix = "_small";
    const Result<Configuration> olderLoad = loadConfigurationFile(writeFile(dir, fileBytes(older)), current);
    QCOMPARE(outcomeOf(olderLoad), Outcome::Read);
    QCOMPARE(olderLoad->ThumbnailSuffix, QStringLiteral("_t"));
    QCOMPARE(olderLoad->IntermediateSuffix, QStringLiteral("_small"));
}

// The faults must be found without reading a huge file whole, and in the order of the lines. Each
// row gives the bytes, the size to fill up to, the outcome and the line named, 0 for a file that
// reads.
void ConfigFileTest::loadOutcomes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");  // the file is filled up to it with zero bytes; -1: as it is
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("faultyLine");

    // This is 2147483648, one more than the largest 32-bit int.
    constexpr qint64 twoGigabytes = qint64(2) << 30;
    const QStringList full = configurationLines(sample());
    const QByteArray header = "FVN2.2\r\n";
    QStringList longest = full;
    longest[7] = "PrefixLength=" + QString(longestSettingValue, '9');
    QStringList tooLong = longest;
    tooLong[7].append('9');
    QStringList shortThenLong = tooLong;
    shortThenLong[4] = "HTML";

    QTest::newRow("two gigabytes without a line end") << QByteArray() << twoGigabytes << Outcome::InvalidHeader << 1;
    // The text begins like a right header but does not end there, so it must not be taken for one.
    QTest::newRow("header that runs on") << QByteArray("FVN2.2FVN2.2\r\n") << qint64(-1) << Outcome::InvalidHeader << 1;
    QTest::newRow("LF after the header only") << QByteArray("FVN2.2\n") << qint64(-1) << Outcome::Incomplete << 2;
    QTest::newRow("empty file") << QByteArray() << qint64(-1) << Outcome::InvalidHeader << 1;
    QTest::newRow("header without line end") << QByteArray("FVN2.2") << qint64(-1) << Outcome::Incomplete << 2;
    QTest::newRow("header alone") << header << qint64(-1) << Outcome::Incomplete << 2;
    QTest::newRow("right header, two gigabytes of line 2") << header << twoGigabytes << Outcome::LineTooLong << 2;
    QTest::newRow("a value as long as a box holds") << fileBytes(longest) << qint64(-1) << Outcome::Read << 0;
    QTest::newRow("a value one character longer") << fileBytes(tooLong) << qint64(-1) << Outcome::LineTooLong << 8;
    QTest::newRow("a short line before the long one")
        << fileBytes(shortThenLong) << qint64(-1) << Outcome::Incomplete << 5;
    QTest::newRow("line 15 runs on to two gigabytes")
        << fileBytes(full).chopped(2) << twoGigabytes << Outcome::LineTooLong << 15;
    QTest::newRow("CR-only line ends") << fileBytes(full).replace("\r\n", "\r") << qint64(-1) << Outcome::Read << 0;
    // A file typed in an editor that saves LF line ends, or some of each.
    QTest::newRow("LF line ends") << fileBytes(full).replace("\r\n", "\n") << qint64(-1) << Outcome::Read << 0;
    QByteArray mixed = fileBytes(full);
    // The first line now ends in LF and the line before IndexLink in CR, while the others keep CR
    // LF.
    mixed.replace("\r\nFileType", "\nFileType").replace("\r\nIndexLink", "\rIndexLink");
    QTest::newRow("CR LF, LF and CR in one file") << mixed << qint64(-1) << Outcome::Read << 0;
    QTest::newRow("LF line ends, line 9 missing")
        << fileBytes(full.first(8)).replace("\r\n", "\n") << qint64(-1) << Outcome::Incomplete << 9;
    QTest::newRow("LF after the header, then an empty line 2")
        << QByteArray("FVN2.2\n\nGraphicsPath=x\n") << qint64(-1) << Outcome::Incomplete << 2;
    QTest::newRow("lines after line 15 are not looked at") << fileBytes(full) << twoGigabytes << Outcome::Read << 0;
}

void ConfigFileTest::loadOutcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(Outcome, outcome);
    QFETCH(int, faultyLine);
    QTemporaryDir dir;
    const QString path = writeFile(dir, bytes, size);
    QVERIFY(!path.isEmpty());

    // The current settings equal the saved ones, so apart from the long PrefixLength the
    // comparison at the end also catches a load that damages them.
    const Result<Configuration> load = loadConfigurationFile(path, sample());
    QCOMPARE(outcomeOf(load), outcome);
    QCOMPARE(faultyLineOf(load), faultyLine);
    if (!load.ok()) {
        // std::get throws for a file fault, so this line also requires that the fault lies in the
        // contents.
        QCOMPARE(std::get<ConfigurationFault>(load.fault()).path, path);
        return;
    }
    // A file read gives each setting as its line less the key.
    Configuration expected = sample();
    // A hundred nines in a row occur just in the row with the longest value; the other files that
    // read still hold the "9" of sample.
    expected.PrefixLength = bytes.contains(QByteArray(100, '9')) ? QString(longestSettingValue, '9') : "9";
    QCOMPARE(settingsOf(*load), settingsOf(expected));
}

void ConfigFileTest::unreadableFileGivesItsReason()
{
    QTemporaryDir dir;
    const Result<Configuration> missing = loadConfigurationFile(dir.filePath("none.ini"), sample());
    QCOMPARE(outcomeOf(missing), Outcome::CannotRead);
    QCOMPARE(faultText(missing.fault()),
             "Cannot read file " + dir.filePath("none.ini") + ":\nNo such file or directory.");

    // A folder exists but has no lines to read, so it is refused with a reason of its own in place
    // of a system error text.
    const Result<Configuration> folder = loadConfigurationFile(dir.path(), sample());
    QCOMPARE(outcomeOf(folder), Outcome::CannotRead);
    QCOMPARE(faultText(folder.fault()), "Cannot read file " + dir.path() + ":\nIt is not a regular file.");
}

// Each fault is given with two texts, one for the window and one for the command line. They differ
// for an invalid header, where the command line also gives the path and the line found.
void ConfigFileTest::loadMessages_data()
{
    using What = ConfigurationFault::What;
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("commandLineMessage");
    const QString path = "/home/u/FVN.ini";
    QTest::newRow("cannot read") << Fault(FileFault{FileFault::What::CannotRead, path, 0, "Permission denied"})
                                 << "Cannot read file /home/u/FVN.ini:\nPermission denied."
                                 << "Cannot read file /home/u/FVN.ini:\nPermission denied.";
    // The window's user has just chosen the file; the command line names it.
    QTest::newRow("invalid header") << Fault(ConfigurationFault{What::InvalidHeader, path, 1, "[Settings]"})
                                    << "Invalid .ini file.  Please select an appropriate file."
                                    << "/home/u/FVN.ini is not a Folvane configuration file: its first line is "
                                       "\"[Settings]\", where it must be \"FVN2.2\" (or \"FVN2.1\" in an older file). "
                                       "No setting was read.";
    // A byte that cannot be shown is written as an escape, and so is the backslash, as \x5C;
    // otherwise a backslash in the file could be mistaken for the start of an escape.
    QTest::newRow("invalid header of bytes") << Fault(ConfigurationFault{What::InvalidHeader, path, 1, "\x89PNG\\"})
                                             << "Invalid .ini file.  Please select an appropriate file."
                                             << "/home/u/FVN.ini is not a Folvane configuration file: its first "
                                                "line is \"\\x89PNG\\x5C\", where it must be \"FVN2.2\" (or "
                                                "\"FVN2.1\" in an older file). No setting was read.";
    // The fault carries no text of the first line here, so the message says that the line is empty
    // instead of quoting nothing.
    QTest::newRow("empty file") << Fault(ConfigurationFault{What::InvalidHeader, path, 1})
                                << "Invalid .ini file.  Please select an appropriate file."
                                << "/home/u/FVN.ini is not a Folvane configuration file: its first line is empty, "
                                   "where it must be \"FVN2.2\" (or \"FVN2.1\" in an older file). No setting was read.";
    const QString incomplete =
        "The configuration file /home/u/FVN.ini is incomplete at line 12. No setting was changed.";
    QTest::newRow("incomplete") << Fault(ConfigurationFault{What::Incomplete, path, 12}) << incomplete << incomplete;
    const QString tooLong = "The configuration file /home/u/FVN.ini is too long at line 9: a setting holds at "
                            "most 32767 characters. No setting was changed.";
    QTest::newRow("line too long") << Fault(ConfigurationFault{What::LineTooLong, path, 9}) << tooLong << tooLong;
}

void ConfigFileTest::loadMessages()
{
    QFETCH(Fault, fault);
    QTEST(faultText(fault), "message");
    QTEST(commandLineFaultText(fault), "commandLineMessage");
}

void ConfigFileTest::eachSettingHasItsOwnLine_data()
{
    QTest::addColumn<int>("index");
    for (const SettingEntry &entry : settingsTable)
        QTest::newRow(entry.key.toLatin1().constData()) << int(entry.setting);
}

void ConfigFileTest::eachSettingHasItsOwnLine()
{
    // One setting changed changes its own line only, which begins with its key
    // and reads back into that setting alone.
    QFETCH(int, index);
    // The value of the Setting serves as the index, so settingsTable must stay in the order of
    // that enumeration.
    const SettingEntry &entry = settingsTable[std::size_t(index)];
    Configuration changed = sample();
    if (entry.kind == SettingKind::CheckBox)
        changed.*entry.checked = !(changed.*entry.checked);
    else
        changed.*entry.text = "changed";
    const QStringList before = configurationLines(sample());
    const QStringList after = configurationLines(changed);
    QCOMPARE(after.size(), before.size());
    for (qsizetype k = 0; k < after.size(); ++k)
        QCOMPARE(after.at(k) == before.at(k), k != entry.line - 1);
    QVERIFY(after.at(entry.line - 1).startsWith(entry.key.toString() + '='));

    QStringList mixed = before;
    // Just the one line is taken over into the saved sample, so a change that shows up in a second
    // setting when read back would fail the comparison.
    mixed[entry.line - 1] = after.at(entry.line - 1);
    const Result<Configuration> read = readConfiguration(mixed, Configuration{});
    QVERIFY(read.ok());
    QCOMPARE(settingsOf(*read), settingsOf(changed));
}

void ConfigFileTest::startingValuesSaveAndReadBack()
{
    // The starting values and a text of each setting's own make a whole file
    // that loads back as it was saved.
    QTemporaryDir dir;
    // The second set has a different value for the check box and for the texts, so a setting that
    // is lost or always loaded with its starting value is found in one of the two passes.
    for (const Configuration &saved : {startingConfiguration(), eachItsOwn()}) {
        const Result<Configuration> load = loadConfigurationFile(writeFile(dir, fileBytes(configurationLines(saved))),
                                                                 Configuration{});
        QVERIFY(load.ok());
        QCOMPARE(settingsOf(*load), settingsOf(saved));
    }
    // Guards the loop above: with two equal sets the second pass would prove nothing more.
    QVERIFY(settingsOf(startingConfiguration()) != settingsOf(eachItsOwn()));
}

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "config_file_test.moc"
