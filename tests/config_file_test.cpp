#include "config/configurationfile.h"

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

} // namespace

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

QTEST_GUILESS_MAIN(ConfigFileTest)
#include "config_file_test.moc"
