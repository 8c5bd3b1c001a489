// The command line's options and --set, without starting the program: what
// each usage fault says, and that --set reaches every setting of the table.
#include "cli/commandoptions.h"
#include "cli/commandsettings.h"
#include "cli/progressline.h"
#include "cli/terminalhost.h"
#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "messages/commandlinefaulttext.h"
#include "text/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's name goes in front, as in the arguments a process receives; the rows can then list
// just what a user types after it.
Result<CommandRequest> parsed(const QStringList &arguments)
{
    return parseCommandLine(QStringList{"folvane"} + arguments);
}

QString faultOf(const Result<Configuration> &result)
{
    // A success gives an empty string, so the result can be passed to a check's message whether or
    // not the check holds.
    return result.ok() ? QString() : commandLineFaultText(result.fault());
}

bool writeConfiguration(const QString &path, const Configuration &configuration)
{
    QFile file(path);
    const QByteArray bytes = textFileBytes(configurationLines(configuration), Unencodable::QuestionMark);
    // Opening comes first, and a short or failed write makes the size differ, so both count as
    // failure. The file is closed when it goes out of scope, before the caller reads it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The numbers of the lines in which two configurations differ.
QList<int> differentLines(const Configuration &a, const Configuration &b)
{
    const QStringList first = configurationLines(a), second = configurationLines(b);
    QList<int> lines;
    // Both lists come from configurationLines and must be equally long, since the index runs over
    // the first alone. Numbers start at 1, to match the line of a settings table entry: a
    // difference at index 5 is reported as 6.
    for (qsizetype k = 0; k < first.size(); ++k) {
        if (first.at(k) != second.at(k))
            lines.append(int(k) + 1);
    }
    return lines;
}

}  // namespace

// Calls the parser, the settings reader and the terminal formatting directly. The parsing tests
// need only arguments; the settings tests read the file that init wrote from m_saved, apply
// overrides to it, and compare the outcome with m_saved, so the file and m_saved have to agree
// whenever a test compares them.
class CommandOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void usageFaultsAreWorded_data();
    void usageFaultsAreWorded();
    void helpAndVersionAreAnswers_data();
    void helpAndVersionAreAnswers();
    void optionsAreTaken();
    void setReachesEverySetting_data();
    void setReachesEverySetting();
    void checkBoxTakesTrueOrFalse_data();
    void checkBoxTakesTrueOrFalse();
    void wrongOverridesAreUsageFaults_data();
    void wrongOverridesAreUsageFaults();
    void terminalShowsControlCharactersByTheirCodes_data();
    void terminalShowsControlCharactersByTheirCodes();
    void numberSettingsTakeWhatTheBoxReads_data();
    void numberSettingsTakeWhatTheBoxReads();
    void overridesFollowTheFileInOrder();
    void faultyFilesAreNamed();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    // What m_file holds, kept as the measure of what an override changed.
    Configuration m_saved;
};

void CommandOptionsTest::init()
{
    // A new directory for each test and row, so a file overwritten by one test does not reach the
    // next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = m_dir->filePath("FVNDefault.ini");
    m_saved = startingConfiguration();
    // A title of its own, so a title set by an override can be told from the saved one.
    m_saved.PhotoPageTitle = "Lake";
    QVERIFY(writeConfiguration(m_file, m_saved));
}

// The rows give the message without its closing hint, which the test adds to each.
void CommandOptionsTest::usageFaultsAreWorded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::newRow("no command") << QStringList{} << "No command given.";
    QTest::newRow("unknown command") << QStringList{"publish"} << "Unknown command \"publish\".";
    QTest::newRow("unknown option") << QStringList{"list", "--fast"} << "Unknown option 'fast'.";
    QTest::newRow("no list file") << QStringList{"pages"} << "The command \"pages\" needs the list file to read.";
    QTest::newRow("unexpected argument") << QStringList{"list", "extra"} << "Unexpected argument \"extra\".";
    QTest::newRow("list with --into") << QStringList{"list", "--into", "p.html"}
                                      << "The command \"list\" takes no --into.";
    QTest::newRow("--force but not list")
        << QStringList{"pages", "a.txt", "--force"} << "Only the commands \"list\" and \"init\" take --force.";
    QTest::newRow("init with -o") << QStringList{"init", "-o", "b"}
                                  << "The command \"init\" writes FVNDefault.ini and the starter pages here: it "
                                     "takes no --into, -o, --config or --set.";
    QTest::newRow("init with an argument") << QStringList{"init", "photos"} << "Unexpected argument \"photos\".";
    QTest::newRow("--photos but not init")
        << QStringList{"list", "--photos", "p"} << "Only the command \"init\" takes --photos.";
    QTest::newRow("--into and -o") << QStringList{"pages", "a.txt", "--into", "p.html", "-o", "b"}
                                   << "Give either --into or -o, not both.";
    QTest::newRow("thumbnails with -o") << QStringList{"thumbnails", "a.txt", "-o", "b"}
                                        << "The command \"thumbnails\" writes only thumbnails: it takes no --into "
                                           "or -o.";
    QTest::newRow("check with --into") << QStringList{"check", "a.txt", "--into", "p.html"}
                                       << "The command \"check\" only tells what it finds: it takes no --into or -o.";
    QTest::newRow("check without a list")
        << QStringList{"check"} << "The command \"check\" needs the list file to read.";
    QTest::newRow("--make-thumbnails but not pages") << QStringList{"slideshow", "a.txt", "--make-thumbnails"}
                                                     << "Only the command \"pages\" takes --make-thumbnails.";
    // The size 3 is a valid number; the fault is that this run makes no thumbnails it could apply
    // to.
    QTest::newRow("--size without thumbnails") << QStringList{"pages", "a.txt", "--size", "3"}
                                               << "--size and --jobs go with \"thumbnails\" or --make-thumbnails.";
    QTest::newRow("--hidpi without --make-thumbnails")
        << QStringList{"pages", "a.txt", "--hidpi"}
        << "--hidpi goes with \"thumbnails\", \"build\" or --make-thumbnails.";
    // slideshow makes no thumbnails in any form, so --hidpi is refused there as it is for a plain
    // pages run.
    QTest::newRow("--hidpi with slideshow") << QStringList{"slideshow", "a.txt", "--hidpi"}
                                            << "--hidpi goes with \"thumbnails\", \"build\" or --make-thumbnails.";
    // 0 lies just below the range and 16385, in the next row, just above it.
    QTest::newRow("--jobs 0") << QStringList{"thumbnails", "a.txt", "--jobs", "0"}
                              << "--jobs takes a whole number from 1 to 16384, not \"0\".";
    QTest::newRow("--make-thumbnails=16385")
        << QStringList{"pages", "a.txt", "--make-thumbnails=16385"}
        << "--make-thumbnails takes a whole number from 1 to 16384, not \"16385\".";
    QTest::newRow("--make-thumbnails=abc") << QStringList{"pages", "a.txt", "--make-thumbnails=abc"}
                                           << "--make-thumbnails takes a whole number from 1 to 16384, not \"abc\".";
    // The valid 9 given first does not hide the later --size: its value is still checked, and the
    // message names --size.
    QTest::newRow("--size after --make-thumbnails=N")
        << QStringList{"pages", "a.txt", "--make-thumbnails=9", "--size", "x"}
        << "--size takes a whole number from 1 to 16384, not \"x\".";
}

void CommandOptionsTest::usageFaultsAreWorded()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    const Result<CommandRequest> request = parsed(arguments);
    QVERIFY(!request.ok());
    // A fault can be of several kinds; this one must be the kind for wrong usage, not one about a
    // file.
    QVERIFY(std::holds_alternative<CommandFault>(request.fault()));
    // The hint stands on a line of its own after the message.
    QCOMPARE(commandLineFaultText(request.fault()), text + "\nTry 'folvane --help' for more information.");
}

void CommandOptionsTest::helpAndVersionAreAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("topic");
    // The kind travels through the data table as a plain int, and the test converts the parsed
    // kind in the same way to compare them.
    const int help = int(Answer::Kind::Help);
    QTest::newRow("--help") << QStringList{"--help"} << help << "";
    // The command given before the option becomes the topic of the help.
    QTest::newRow("-h after a command") << QStringList{"pages", "a.txt", "-h"} << help << "pages";
    QTest::newRow("--help after a command") << QStringList{"thumbnails", "--help"} << help << "thumbnails";
    // The request for help wins over the unknown command, and the unknown word is passed on as the
    // topic.
    QTest::newRow("help before a usage fault") << QStringList{"publish", "--help"} << help << "publish";
    QTest::newRow("help") << QStringList{"help"} << help << "";
    QTest::newRow("help with a command") << QStringList{"help", "list"} << help << "list";
    QTest::newRow("help settings") << QStringList{"help", "settings"} << help << "settings";
    // The single option gives the same answer as the two words "help settings".
    QTest::newRow("--help-settings") << QStringList{"--help-settings"} << help << "settings";
    QTest::newRow("--version") << QStringList{"--version"} << int(Answer::Kind::Version) << "";
    QTest::newRow("-v") << QStringList{"-v"} << int(Answer::Kind::Version) << "";
}

void CommandOptionsTest::helpAndVersionAreAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, answer);
    QFETCH(QString, topic);
    const Result<CommandRequest> request = parsed(arguments);
    QVERIFY(request.ok());
    // A successful parse holds either an Answer or CommandOptions. The kind is checked first
    // because std::get throws when the other one is held.
    QVERIFY(std::holds_alternative<Answer>(*request));
    QCOMPARE(int(std::get<Answer>(*request).kind), answer);
    QCOMPARE(std::get<Answer>(*request).topic, topic);
}

void CommandOptionsTest::optionsAreTaken()
{
    // --set appears in both spellings, with its value as the next argument and after an equals
    // sign; both must end up in the same list.
    const Result<CommandRequest> request = parsed({"pages", "a.txt", "--config", "c.ini", "--set", "A=1", "--set=B=2",
                                                   "-o", "out.txt", "--strict", "--quiet", "--make-thumbnails=200",
                                                   "--jobs", "3"});
    QVERIFY(request.ok());
    const CommandOptions &options = std::get<CommandOptions>(*request);
    QCOMPARE(options.command, CommandOptions::Command::Pages);
    QCOMPARE(options.listFile, QStringLiteral("a.txt"));
    QCOMPARE(options.configFile, QStringLiteral("c.ini"));
    // The overrides stay unsplit and in the order given, which decides which one wins when a key
    // comes twice.
    QCOMPARE(options.settings, (QStringList{"A=1", "B=2"}));
    QCOMPARE(options.outputFile, QStringLiteral("out.txt"));
    QVERIFY(options.strict && options.quiet && !options.force);
    QVERIFY(options.makeThumbnails);
    // The value after the equals sign is the thumbnail size, so --make-thumbnails=200 both turns
    // the making on and sets the size.
    QCOMPARE(options.thumbnailSize, std::optional<int>(200));
    QCOMPARE(options.jobs, 3);
    QVERIFY(!options.doubleSize);

    const Result<CommandRequest> list = parsed({"list"});
    QVERIFY(list.ok());
    // Without --config the name of the default file is filled in by the parser.
    QCOMPARE(std::get<CommandOptions>(*list).configFile, QStringLiteral("FVNDefault.ini"));

    // --hidpi wherever thumbnails are made.
    for (const QStringList &arguments :
         {QStringList{"thumbnails", "a.txt", "--hidpi"}, QStringList{"build", "a.txt", "--hidpi"},
          QStringList{"pages", "a.txt", "--make-thumbnails", "--hidpi"}}) {
        const Result<CommandRequest> hidpi = parsed(arguments);
        // The loop has no data rows, so the message tells which arguments failed.
        QVERIFY2(hidpi.ok(), qPrintable(arguments.join(' ')));
        QVERIFY(std::get<CommandOptions>(*hidpi).doubleSize);
    }
}

void CommandOptionsTest::setReachesEverySetting_data()
{
    QTest::addColumn<int>("index");
    // One row per table entry, so a setting added to the table is tested without a change here.
    // The row carries a number that the test uses as an index.
    for (const SettingEntry &entry : settingsTable)
        QTest::newRow(entry.key.toLatin1().constData()) << int(entry.setting);
}

void CommandOptionsTest::setReachesEverySetting()
{
    // Each key changes its own setting and no other, whatever its kind; a
    // number box takes a number (wrongOverridesAreUsageFaults has the rest).
    QFETCH(int, index);
    // The setting's number serves as its position, so the table must keep its entries in the order
    // of those numbers; otherwise a row would test another key than its name says.
    const SettingEntry &entry = settingsTable[std::size_t(index)];
    const bool isCheckBox = entry.kind == SettingKind::CheckBox;
    // The value has to differ from the saved one, or no line would change. A check box therefore
    // gets the opposite of its saved state, and the others a number or a text that is unlikely to
    // be saved already.
    const QString value = isCheckBox        ? (m_saved.*entry.checked ? "False" : "True")
        : entry.kind == SettingKind::Number ? "-12345"
                                            : "set from the command line";
    const Result<Configuration> settings = commandSettings(m_file, {entry.key.toString() + "=" + value});
    QVERIFY2(settings.ok(), qPrintable(faultOf(settings)));
    // Exactly one line may differ, the entry's own. This catches a key that is tied to another
    // setting as well as one that changes two.
    QCOMPARE(differentLines(*settings, m_saved), QList<int>{entry.line});
    // The entry holds pointers to members of Configuration: checked for a check box, text for the
    // other kinds. A number is kept as text too, so it is compared as typed.
    if (isCheckBox)
        QCOMPARE((*settings).*entry.checked, !(m_saved.*entry.checked));
    else
        QCOMPARE((*settings).*entry.text, value);
}

void CommandOptionsTest::checkBoxTakesTrueOrFalse_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checked");
    QTest::newRow("True") << "True" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("0") << "0" << false;
}

void CommandOptionsTest::checkBoxTakesTrueOrFalse()
{
    QFETCH(QString, value);
    QFETCH(bool, checked);
    // The file is given the opposite state, so the expected one can only come from the override.
    m_saved.CheckIntermediate = !checked;
    QVERIFY(writeConfiguration(m_file, m_saved));
    const Result<Configuration> settings = commandSettings(m_file, {"CheckIntermediate=" + value});
    QVERIFY(settings.ok());
    QCOMPARE(settings->CheckIntermediate, checked);
}

void CommandOptionsTest::wrongOverridesAreUsageFaults_data()
{
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("text");
    QTest::newRow("no setting") << "Colour=red"
                                << "There is no setting \"Colour\".";
    // Keys are matched with their case: filetype does not find FileType or any other setting.
    QTest::newRow("a key in another case") << "filetype=*.png"
                                           << "There is no setting \"filetype\".";
    QTest::newRow("a key with its caption") << "Indent Value=3"
                                            << "There is no setting \"Indent Value\".";
    QTest::newRow("no equals sign") << "PhotoPageTitle"
                                    << "--set needs KEY=VALUE, not \"PhotoPageTitle\".";
    // There is an equals sign but nothing before it, which counts as a malformed override and not
    // as an unknown setting.
    QTest::newRow("no key") << "=Lake"
                            << "--set needs KEY=VALUE, not \"=Lake\".";
    QTest::newRow("check box, yes") << "CheckIntermediate=yes"
                                    << "CheckIntermediate takes True or False, not \"yes\".";
    // An empty value is not taken as False.
    QTest::newRow("check box, empty") << "CheckIntermediate="
                                      << "CheckIntermediate takes True or False, not \"\".";
    QTest::newRow("number setting, letters") << "IndentValue=abc"
                                             << "IndentValue takes a number, not \"abc\".";
    // The whole value has to be a number; the valid 3 at its start is not enough.
    QTest::newRow("number setting, a number and more") << "CaptionLines=3x"
                                                       << "CaptionLines takes a number, not \"3x\".";
    QTest::newRow("number setting, empty") << "PrefixLength="
                                           << "PrefixLength takes a number, not \"\".";
    QTest::newRow("number setting, sign alone") << "IndentValue=-"
                                                << "IndentValue takes a number, not \"-\".";
    QTest::newRow("number setting, two periods") << "IndentValue=1.2.3"
                                                 << "IndentValue takes a number, not \"1.2.3\".";
    QTest::newRow("number setting, exponent") << "IndentValue=1E3"
                                              << "IndentValue takes a number, not \"1E3\".";
}

void CommandOptionsTest::wrongOverridesAreUsageFaults()
{
    QFETCH(QString, override);
    QFETCH(QString, text);
    // A valid override stands in front, so one wrong entry has to make the whole call fail even
    // after another was accepted.
    const Result<Configuration> settings = commandSettings(m_file, {"PhotoPageTitle=first", override});
    QVERIFY(!settings.ok());
    QVERIFY(std::holds_alternative<CommandFault>(settings.fault()));
    QCOMPARE(faultOf(settings), text + "\nTry 'folvane --help' for more information.");
}

void CommandOptionsTest::terminalShowsControlCharactersByTheirCodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("shown");
    // Letters outside ASCII pass through as UTF-8: the one character U+00E9 becomes the two bytes
    // C3 A9.
    QTest::newRow("ordinary name as it is")
        << "IMG_0001 \u00e9t\u00e9.jpg" << QByteArray("IMG_0001 \xc3\xa9t\xc3\xa9.jpg");
    // Only the escape character itself is replaced, by the four characters \x1b. What follows it
    // stays readable, and without the escape the terminal takes it as plain text.
    QTest::newRow("colour and clear screen") << "a\x1b[31m\x1b[2J.jpg" << QByteArray("a\\x1b[31m\\x1b[2J.jpg");
    QTest::newRow("window title, ended by BEL") << "\x1b]0;owned\x07.jpg" << QByteArray("\\x1b]0;owned\\x07.jpg");
    // CR would move the cursor to the start of the line and let the rest of the name overwrite it;
    // as \x0d it is merely shown.
    QTest::newRow("CR, tab, DEL") << "a\rb\tc\x7f.jpg" << QByteArray("a\\x0db\\x09c\\x7f.jpg");
    QTest::newRow("C1 CSI") << "a\u009b2J.jpg" << QByteArray("a\\u009b2J.jpg");
}

void CommandOptionsTest::terminalShowsControlCharactersByTheirCodes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, shown);
    // The position counts from 0, so 11 is shown as 12, and the total gets a thousands separator.
    // The leading CR returns to the start of the line and the closing sequence erases to its end,
    // so a shorter name leaves nothing of a longer one. These controls are the line's own and stay
    // real; only those in the name are replaced.
    QCOMPARE(progressLineBytes("Pages", 11, 1200, name), "\rPages 12 / 1,200  " + shown + "\x1b[K");
    // A message keeps its line breaks; the progress line shows even an LF by its code.
    QCOMPARE(messageLineBytes("Cannot read file " + name + ":\nNo such file."),
             "folvane: Cannot read file " + shown + ":\nNo such file.\n");
    // A line break in a name would push the progress onto a second line, which the next CR could
    // not return from.
    QCOMPARE(progressLineBytes("Pages", 0, 1, "a\nb"), QByteArray("\rPages 1 / 1  a\\x0ab\x1b[K"));
}

void CommandOptionsTest::numberSettingsTakeWhatTheBoxReads_data()
{
    QTest::addColumn<QString>("value");
    // As the box reads it: blanks anywhere, a sign, a fraction; a number out of
    // the boxes' range is the run's to refuse.
    for (const char *value : {"7", " 4 ", "-2", "+ 1 2", "4.5", ".5", "5.", "\t3\n", "99999"})
        QTest::newRow(value) << QString(value);
}

void CommandOptionsTest::numberSettingsTakeWhatTheBoxReads()
{
    QFETCH(QString, value);
    const Result<Configuration> settings = commandSettings(m_file, {"CaptionLines=" + value});
    QVERIFY2(settings.ok(), qPrintable(faultOf(settings)));
    // The text is stored just as given, blanks and sign included; the check does not tidy it.
    QCOMPARE(settings->CaptionLines, value);
}

void CommandOptionsTest::overridesFollowTheFileInOrder()
{
    // The title comes twice, and the later one wins. Its value holds an equals sign itself, so the
    // split has to be at the first one: key PhotoPageTitle, value a=b.
    const Result<Configuration> settings = commandSettings(
        m_file, {"PhotoPageTitle=first", "IndentValue= 4 ", "PhotoPageTitle=a=b"});
    QVERIFY(settings.ok());
    QCOMPARE(settings->PhotoPageTitle, QStringLiteral("a=b"));
    QCOMPARE(settings->IndentValue, QStringLiteral(" 4 "));
    // Three overrides but two settings, so two lines differ from the saved file; all the others
    // keep what the file gave them.
    QCOMPARE(differentLines(*settings, m_saved), (QList<int>{6, 10}));
}

void CommandOptionsTest::faultyFilesAreNamed()
{
    const QString missing = m_dir->filePath("gone.ini");
    // The override is wrong as well, but the file is read first, so its fault is the one reported.
    const Result<Configuration> gone = commandSettings(missing, {"Colour=red"});
    QVERIFY(!gone.ok());
    // A fault about a file is no usage fault, and the hint to --help is left out.
    QCOMPARE(faultOf(gone), "Cannot read file " + missing + ":\nNo such file or directory.");

    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Opening for writing emptied the file, so this line is all it holds. It must be closed before
    // commandSettings reads it, or the bytes could still sit in the buffer.
    file.write("FVN9.9\r\n");
    file.close();
    // No override is given, so the refusal comes from the file alone. The message quotes the first
    // line without its line ending.
    QCOMPARE(faultOf(commandSettings(m_file, {})),
             m_file
                 + " is not a Folvane configuration file: its first line is \"FVN9.9\", where it must be "
                   "\"FVN2.2\" (or \"FVN2.1\" in an older file). No setting was read.");
}

// No window or display is needed, as only a QCoreApplication is set up.
QTEST_GUILESS_MAIN(CommandOptionsTest)
#include "cli_options_test.moc"
