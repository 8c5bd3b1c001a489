// The command's outputs into files: a list file placed whole at the end and
// never over one that is there, or that appears during the run, without
// --force; a page whose folder cannot be written is refused before the run.
#include "cli/commandoutput.h"
#include "messages/faulttext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Gives a text instead of an error when the file cannot be opened, so that one QCOMPARE can check
// for a file that is not there as well as for its bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failing check in here marks the test as failed but returns from this helper alone, so the
// calling test still goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden and system entries count too, so a temporary file left behind under a name with a leading
// dot would show up in the comparison.
QStringList everythingIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

class CommandOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void fileIsWrittenWhenFinished_data();
    void fileIsWrittenWhenFinished();
    void listFileThatAppearedIsKept();
    void stoppedRunLeavesNothing();
    void folderThatIsAFileIsRefusedAtOnce();
    void pageThatCannotBeReplacedIsRefusedAtOnce();
    void pipeTakesTheLinesAsTheyCome_data();
    void pipeTakesTheLinesAsTheyCome();
};

void CommandOutputTest::fileIsWrittenWhenFinished_data()
{
    QTest::addColumn<bool>("replaceExisting");
    QTest::addColumn<bool>("oldThere");
    QTest::newRow("new list") << false << false;
    QTest::newRow("new file, replacing") << true << false;
    QTest::newRow("replacing an old file") << true << true;
}

// The appended lines must stay away from path until finish, which returns an empty text on
// success. The first text goes in with CR LF and must come out with LF, its accented letter as the
// two UTF-8 bytes C3 A9.
void CommandOutputTest::fileIsWrittenWhenFinished()
{
    QFETCH(bool, replaceExisting);
    QFETCH(bool, oldThere);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    if (oldThere)
        writeBytes(path, "old\n");
    Result<std::unique_ptr<CommandOutput>> output = fileOutput(path, replaceExisting);
    QVERIFY(output.ok());
    (*output)->appendText(QStringLiteral("image=\"caf\u00e9.jpg\"\r\nalt=\"\"\r\n"));
    // More than one block of lines.
    for (int k = 0; k < 5000; ++k)
        (*output)->appendLine(QStringLiteral("line %1").arg(k));
    // By now 5000 lines, 48890 bytes, have been appended, and path must still be as it was before
    // the run: the old bytes, or no file.
    QCOMPARE(readBytes(path), oldThere ? QByteArray("old\n") : QByteArray("<missing>"));
    QCOMPARE((*output)->finish(0), QString());
    QByteArray expected = "image=\"caf\xC3\xA9.jpg\"\nalt=\"\"\n";
    for (int k = 0; k < 5000; ++k)
        expected += "line " + QByteArray::number(k) + '\n';
    QCOMPARE(readBytes(path), expected);
    // No helper file may stay beside the finished one, whichever way it was put in place.
    QCOMPARE(everythingIn(dir), QStringList{"out.txt"});
}

void CommandOutputTest::listFileThatAppearedIsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photos.txt");
    Result<std::unique_ptr<CommandOutput>> output = fileOutput(path, false);
    QVERIFY(output.ok());
    (*output)->appendLine(QStringLiteral("END"));
    // The file appears after fileOutput has accepted the path, so a check made there is not
    // enough: finish has to notice it and say so in the text it returns.
    writeBytes(path, "captions written by hand\n");
    QCOMPARE((*output)->finish(0),
             QStringLiteral("The list file %1 exists already and may hold captions written by hand; it was not "
                            "replaced. Give --force to replace it.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(readBytes(path), QByteArray("captions written by hand\n"));
    QCOMPARE(everythingIn(dir), QStringList{"photos.txt"});
}

void CommandOutputTest::stoppedRunLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // Both passes use the same folder, and the output is destroyed at the end of each, so the
    // check after the loop covers what abandon and the destructor leave behind.
    for (const bool replaceExisting : {false, true}) {
        Result<std::unique_ptr<CommandOutput>> output = fileOutput(path, replaceExisting);
        QVERIFY(output.ok());
        (*output)->appendLine(QStringLiteral("half a list"));
        (*output)->abandon();
    }
    QCOMPARE(everythingIn(dir), QStringList{});
}

void CommandOutputTest::folderThatIsAFileIsRefusedAtOnce()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("FVN.ini"), "FVN1.0\r\n");
    // FVN.ini is a regular file, so the system refuses a path that goes through it as if it were a
    // folder, whether or not replacing is allowed.
    const QString path = dir.filePath("FVN.ini/out.txt");
    for (const bool replaceExisting : {false, true}) {
        const Result<std::unique_ptr<CommandOutput>> output = fileOutput(path, replaceExisting);
        QVERIFY(!output.ok());
        QCOMPARE(faultText(output.fault()),
                 "Cannot write file " + QDir::toNativeSeparators(path) + ":\nNot a directory.");
    }
    QCOMPARE(everythingIn(dir), QStringList{"FVN.ini"});
}

void CommandOutputTest::pageThatCannotBeReplacedIsRefusedAtOnce()
{
    // Permission bits do not hold root back, so the read-only page below would not be refused and
    // the test would fail without a cause.
    if (::geteuid() == 0)
        QSKIP("root may write any file");
    QTemporaryDir dir;
    const QString path = dir.filePath("index.html");
    writeBytes(path, "<!-- folvane:index -->\n<!-- /folvane:index -->\n");
    // The folder itself stays writable, so the refusal has to come from the page's own permission.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    const Result<std::unique_ptr<CommandOutput>> output = pageOutput(path, readBytes(path), indexMarkers());
    QVERIFY(!output.ok());
    QCOMPARE(faultText(output.fault()),
             "Cannot write file " + QDir::toNativeSeparators(path) + ":\nPermission denied.");
}

void CommandOutputTest::pipeTakesTheLinesAsTheyCome_data()
{
    QTest::addColumn<bool>("replaceExisting");
    QTest::addColumn<bool>("finished");
    QTest::newRow("list, finished") << false << true;
    QTest::newRow("replacing, finished") << true << true;
    QTest::newRow("stopped") << true << false;
}

// A pipe is written into, never replaced, and holds no list that --force must
// allow to replace; a stopped run leaves it the whole lines it was given.
void CommandOutputTest::pipeTakesTheLinesAsTheyCome()
{
    QFETCH(bool, replaceExisting);
    QFETCH(bool, finished);
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    // Room for all the lines, so that no write waits for this thread to read.
    QVERIFY(::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20) >= 1 << 20);
    // The pipe is opened by its path under /dev/fd, and the test closes its own write end right
    // afterwards, so the output must hold an open descriptor of its own by then.
    Result<std::unique_ptr<CommandOutput>> output = fileOutput(QStringLiteral("/dev/fd/%1").arg(ends[1]),
                                                               replaceExisting);
    QVERIFY(output.ok());
    ::close(ends[1]);
    QByteArray expected;
    // More than one block of lines, fewer than the pipe holds.
    for (int k = 0; k < 20000; ++k) {
        (*output)->appendLine(QStringLiteral("line %1").arg(k));
        // The 20000 lines come to 208890 bytes: more than the 65536 a Linux pipe holds by default,
        // hence the larger size asked for above, and well under its 1048576.
        expected += "line " + QByteArray::number(k) + '\n';
    }
    char block[1 << 16];
    // The first block is in the pipe while the run goes on.
    QCOMPARE(::read(ends[0], block, 1), ssize_t(1));
    if (finished)
        QCOMPARE((*output)->finish(0), QString());
    else
        (*output)->abandon();
    // Destroying the output closes the last write end. Without that, the loop below would wait for
    // more bytes for ever instead of seeing the end of the pipe.
    output->reset();
    // The byte read during the run is gone from the pipe, so it is put in front of the rest.
    QByteArray got(1, block[0]);
    for (ssize_t length; (length = ::read(ends[0], block, sizeof block)) > 0;)
        got.append(block, length);
    ::close(ends[0]);
    QCOMPARE(got, expected);
}

// No window system is needed to run the suite. The moc file has to be included after the class,
// since the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CommandOutputTest)
#include "cli_output_test.moc"
