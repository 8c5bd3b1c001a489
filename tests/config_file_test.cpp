#include "config/configurationfile.h"
#include "config/configurationload.h"
#include "messages/configurationmessages.h"
#include "messages/filemessages.h"
#include "text/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

QStringList settingsOf(const Configuration &c)
{
    QStringList values;
    for (const TextSetting &setting : leadingTextSettings())
        values.append(c.*setting.value);
    values << (c.CheckIntermediate ? "checked" : "unchecked") << c.IntermediateSuffix;
    return values;
}

QByteArray fileBytes(const QStringList &lines)
{
    return textFileBytes(lines, Unencodable::QuestionMark);
}

// A file of bytes, then of zero bytes up to `size` (a sparse file that costs no disk).
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, qint64 size = -1)
{
    const QString path = dir.filePath("loaded.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || (size >= 0 && !file.resize(size)))
        return {};
    return path;
}

} // namespace

Q_DECLARE_METATYPE(ConfigurationLoad)
Q_DECLARE_METATYPE(ConfigurationLoad::Outcome)

class ConfigFileTest : public QObject
{
    Q_OBJECT

private slots:
    void savedLinesReadBack();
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

void ConfigFileTest::savedLinesReadBack()
{
    const QStringList lines = configurationLines(sample());
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.first(), QStringLiteral("FVN2.2"));
    QCOMPARE(lines.at(4), QStringLiteral("HTMLPrefix="));
    QCOMPARE(lines.at(5), QStringLiteral("IndentValue= 18 "));
    QCOMPARE(lines.at(13), QStringLiteral("CheckIntermediate=True"));
    QCOMPARE(lines.at(14), QStringLiteral("IntermediateSuffix=_reduced"));

    const ConfigurationRead read = readConfiguration(lines, Configuration{});
    QCOMPARE(read.outcome, ConfigurationRead::Outcome::Read);
    QCOMPARE(settingsOf(read.configuration), settingsOf(sample()));

    Configuration unchecked = sample();
    unchecked.CheckIntermediate = false;
    QCOMPARE(configurationLines(unchecked).at(13), QStringLiteral("CheckIntermediate=False"));
}

void ConfigFileTest::linesAreTakenByPosition()
{
    QStringList lines = configurationLines(sample());
    lines[1] = "Filetyp=X*.png";        // another nine-character key
    lines.swapItemsAt(2, 3);            // graphics and thumbnail lines swapped
    lines.append("Extra=ignored");
    const ConfigurationRead read = readConfiguration(lines, Configuration{});
    QCOMPARE(read.outcome, ConfigurationRead::Outcome::Read);
    QCOMPARE(read.configuration.FileType, QStringLiteral("*.png"));
    QCOMPARE(read.configuration.GraphicsPath, QStringLiteral("=graphics/g/thumbnails/"));
    QCOMPARE(read.configuration.ThumbnailPath, QStringLiteral("raphics/g/"));
}

void ConfigFileTest::olderVersionKeepsTheLastTwoSettings()
{
    QStringList lines = configurationLines(sample()).mid(0, 13);
    lines[0] = "FVN2.1";
    Configuration current;
    current.CheckIntermediate = true;
    current.IntermediateSuffix = "_small";
    const ConfigurationRead read = readConfiguration(lines, current);
    QCOMPARE(read.outcome, ConfigurationRead::Outcome::Read);
    QCOMPARE(read.configuration.ThumbnailSuffix, QStringLiteral("_t"));
    QVERIFY(read.configuration.CheckIntermediate);
    QCOMPARE(read.configuration.IntermediateSuffix, QStringLiteral("_small"));
}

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
    current.CheckIntermediate = !checked;
    const ConfigurationRead read = readConfiguration(lines, current);
    QCOMPARE(read.outcome, ConfigurationRead::Outcome::Read);
    QCOMPARE(read.configuration.CheckIntermediate, checked);
}

void ConfigFileTest::unknownHeadersAreInvalid_data()
{
    QTest::addColumn<QStringList>("lines");
    QStringList lines = configurationLines(sample());
    for (const char *header : {"FVN2.3", "fvn2.2", "FVN2.2 ", " FVN2.2", "FVN2.1 ", ""}) {
        lines[0] = header;
        QTest::newRow(header[0] ? header : "empty line") << lines;
    }
    QTest::newRow("empty file") << QStringList{};
}

void ConfigFileTest::unknownHeadersAreInvalid()
{
    QFETCH(QStringList, lines);
    QCOMPARE(readConfiguration(lines, sample()).outcome, ConfigurationRead::Outcome::InvalidHeader);
}

void ConfigFileTest::incompleteFilesNameTheirLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("faultyLine");
    const QStringList full = configurationLines(sample());
    QTest::newRow("header alone") << full.mid(0, 1) << 2;
    QTest::newRow("ends before the suffix") << full.mid(0, 14) << 15;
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
    QTest::newRow("ends before the check box line") << full.mid(0, 13) << 14;
}

void ConfigFileTest::incompleteFilesNameTheirLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, faultyLine);
    const ConfigurationRead read = readConfiguration(lines, sample());
    QCOMPARE(read.outcome, ConfigurationRead::Outcome::Incomplete);
    QCOMPARE(read.faultyLine, faultyLine);
}

void ConfigFileTest::unstorableSettingsAreNamed()
{
    QCOMPARE(firstUnstorableSetting(sample()), QString());
    Configuration greek = sample();
    greek.PhotoPageTitle = "\u0391\u03b8\u03ae\u03bd\u03b1";
    QCOMPARE(firstUnstorableSetting(greek), QStringLiteral("PhotoPageTitle="));
    Configuration suffix = sample();
    suffix.IntermediateSuffix = "_\u0142";
    QCOMPARE(firstUnstorableSetting(suffix), QStringLiteral("IntermediateSuffix="));
    Configuration broken = sample();
    broken.IndexLink = "a\nb";
    QCOMPARE(firstUnstorableSetting(broken), QStringLiteral("IndexLink="));
}

void ConfigFileTest::loadedFileReadsOverTheCurrentSettings()
{
    QTemporaryDir dir;
    const ConfigurationLoad load =
        loadConfigurationFile(writeFile(dir, fileBytes(configurationLines(sample()))), Configuration{});
    QCOMPARE(load.outcome, ConfigurationLoad::Outcome::Read);
    QCOMPARE(settingsOf(load.configuration), settingsOf(sample()));

    QStringList older = configurationLines(sample()).mid(0, 13);
    older[0] = "FVN2.1";
    older.append("an enormous line 14 that version 2.1 never reads" + QString(100000, 'x'));
    Configuration current;
    current.IntermediateSuffix = "_small";
    const ConfigurationLoad olderLoad = loadConfigurationFile(writeFile(dir, fileBytes(older)), current);
    QCOMPARE(olderLoad.outcome, ConfigurationLoad::Outcome::Read);
    QCOMPARE(olderLoad.configuration.ThumbnailSuffix, QStringLiteral("_t"));
    QCOMPARE(olderLoad.configuration.IntermediateSuffix, QStringLiteral("_small"));
}

void ConfigFileTest::loadOutcomes_data()
{
    using Outcome = ConfigurationLoad::Outcome;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");  // the file is filled up to it with zero bytes; -1: as it is
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("faultyLine");

    constexpr qint64 twoGigabytes = qint64(2) << 30;
    const QStringList full = configurationLines(sample());
    const QByteArray header = "FVN2.2\r\n";
    QStringList longest = full;
    longest[7] = "PrefixLength=" + QString(longestSettingValue, '9');
    QStringList tooLong = longest;
    tooLong[7].append('9');
    QStringList shortThenLong = tooLong;
    shortThenLong[4] = "HTML";

    QTest::newRow("two gigabytes without a line end") << QByteArray() << twoGigabytes << Outcome::InvalidHeader
                                                      << 1;
    QTest::newRow("header that runs on") << QByteArray("FVN2.2FVN2.2\r\n") << qint64(-1) << Outcome::InvalidHeader
                                         << 1;
    QTest::newRow("LF after the header only") << QByteArray("FVN2.2\n") << qint64(-1) << Outcome::InvalidHeader
                                              << 1;
    QTest::newRow("empty file") << QByteArray() << qint64(-1) << Outcome::InvalidHeader << 1;
    QTest::newRow("header without line end") << QByteArray("FVN2.2") << qint64(-1) << Outcome::Incomplete << 2;
    QTest::newRow("header alone") << header << qint64(-1) << Outcome::Incomplete << 2;
    QTest::newRow("right header, two gigabytes of line 2") << header << twoGigabytes << Outcome::LineTooLong << 2;
    QTest::newRow("a value as long as a box holds") << fileBytes(longest) << qint64(-1) << Outcome::Read << 0;
    QTest::newRow("a value one character longer") << fileBytes(tooLong) << qint64(-1) << Outcome::LineTooLong << 8;
    QTest::newRow("a short line before the long one") << fileBytes(shortThenLong) << qint64(-1)
                                                       << Outcome::Incomplete << 5;
    QTest::newRow("line 15 runs on to two gigabytes")
        << fileBytes(full).chopped(2) << twoGigabytes << Outcome::LineTooLong << 15;
    QTest::newRow("CR-only line ends") << fileBytes(full).replace("\r\n", "\r") << qint64(-1) << Outcome::Read
                                       << 0;
    QTest::newRow("lines after line 15 are not looked at") << fileBytes(full) << twoGigabytes << Outcome::Read << 0;
}

void ConfigFileTest::loadOutcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(ConfigurationLoad::Outcome, outcome);
    QFETCH(int, faultyLine);
    QTemporaryDir dir;
    const QString path = writeFile(dir, bytes, size);
    QVERIFY(!path.isEmpty());

    const ConfigurationLoad load = loadConfigurationFile(path, sample());
    QCOMPARE(load.outcome, outcome);
    QCOMPARE(load.faultyLine, faultyLine);
    QVERIFY(load.reason.isEmpty());
    // Only a file read carries settings, each its line less the key.
    Configuration expected;
    if (outcome == ConfigurationLoad::Outcome::Read) {
        expected = sample();
        expected.PrefixLength = bytes.contains(QByteArray(100, '9')) ? QString(longestSettingValue, '9') : "9";
    }
    QCOMPARE(settingsOf(load.configuration), settingsOf(expected));
}

void ConfigFileTest::unreadableFileGivesItsReason()
{
    QTemporaryDir dir;
    const ConfigurationLoad missing = loadConfigurationFile(dir.filePath("none.ini"), sample());
    QCOMPARE(missing.outcome, ConfigurationLoad::Outcome::CannotRead);
    QCOMPARE(fileFaultCause(missing.openFault), QStringLiteral("No such file or directory"));

    const ConfigurationLoad folder = loadConfigurationFile(dir.path(), sample());
    QCOMPARE(folder.outcome, ConfigurationLoad::Outcome::CannotRead);
    QCOMPARE(fileFaultCause(folder.openFault), QStringLiteral("It is not a regular file"));
}

void ConfigFileTest::loadMessages_data()
{
    using Outcome = ConfigurationLoad::Outcome;
    QTest::addColumn<ConfigurationLoad>("load");
    QTest::addColumn<QString>("message");
    QTest::newRow("read") << ConfigurationLoad{Outcome::Read, sample(), 0, {}} << QString();
    QTest::newRow("cannot read") << ConfigurationLoad{Outcome::CannotRead, {}, 0, "Permission denied"}
                                 << "Cannot read file /home/u/FVN.ini:\nPermission denied.";
    QTest::newRow("invalid header") << ConfigurationLoad{Outcome::InvalidHeader, {}, 1, {}}
                                    << "Invalid .ini file.  Please select an appropriate file.";
    QTest::newRow("incomplete") << ConfigurationLoad{Outcome::Incomplete, {}, 12, {}}
                                << "The configuration file /home/u/FVN.ini is incomplete at line 12. No setting "
                                   "was changed.";
    QTest::newRow("line too long") << ConfigurationLoad{Outcome::LineTooLong, {}, 9, {}}
                                   << "The configuration file /home/u/FVN.ini is too long at line 9: a setting "
                                      "holds at most 32767 characters. No setting was changed.";
}

void ConfigFileTest::loadMessages()
{
    QFETCH(ConfigurationLoad, load);
    QTEST(configurationLoadMessage("/home/u/FVN.ini", load), "message");
}

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "config_file_test.moc"
