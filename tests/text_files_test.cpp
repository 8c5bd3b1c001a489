#include "filesizelimit.h"
#include "text/textfile.h"
#include "text/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList everythingIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

struct stat statOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A modification time no write of this test can give.
constexpr timespec longAgo{1000000000, 0};

// An old page in dir holding bytes, readable by others, last written long ago.
QString writeOldPage(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("page.html");
    writeBytes(path, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const timespec times[2]{longAgo, longAgo};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    return path;
}

// The number of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

class TextFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void windows1252RoundTripsEveryByte();
    void windows1252MarksWhatItCannotHold_data();
    void windows1252MarksWhatItCannotHold();
    void linesAreSplitAtCarriageReturns_data();
    void linesAreSplitAtCarriageReturns();
    void writtenFileReadsBack_data();
    void writtenFileReadsBack();
    void replacingKeepsTheOldFileOnFailure_data();
    void replacingKeepsTheOldFileOnFailure();
    void replacingKeepsTheOldPermissions();
    void newFileIsWrittenWholeOrNotAtAll_data();
    void newFileIsWrittenWholeOrNotAtAll();
    void linkToNowhereIsReplacedByThePage();
    void unchangedFileIsLeftAsItIs_data();
    void unchangedFileIsLeftAsItIs();
    void changedFileIsReplaced_data();
    void changedFileIsReplaced();
    void updatingWritesAFileThatIsNotThere_data();
    void updatingWritesAFileThatIsNotThere();
    void missingFileCannotBeRead();
    void readingStopsAfterTheLinesWanted();
    void onlyRegularFilesAreReadOrReplaced();
    void writerKilledMidWriteLeavesNoTemporaryFile();
    void temporaryFilesOfEndedProcessesAreRemoved();
};

void TextFilesTest::windows1252RoundTripsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xE9), QChar(0x00E9));
    QCOMPARE(firstNonWindows1252(text), -1);
    QByteArray back;
    appendWindows1252(back, text, Unencodable::QuestionMark);
    QCOMPARE(back, all);
}

void TextFilesTest::windows1252MarksWhatItCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("asReferences");
    QTest::addColumn<QByteArray>("asQuestionMarks");
    QTest::addColumn<int>("firstUnencodable");
    QTest::newRow("latin") << QStringLiteral("caf\u00e9 \u20ac") << QByteArray("caf\xe9 \x80") << QByteArray("caf\xe9 \x80") << -1;
    QTest::newRow("greek") << QStringLiteral("a\u03a9b") << QByteArray("a&#937;b") << QByteArray("a?b") << 1;
    QTest::newRow("polish") << QStringLiteral("\u0141\u00f3d\u017a") << QByteArray("&#321;\xf3" "d&#378;")
                            << QByteArray("?\xf3" "d?") << 0;
    QTest::newRow("emoji is one reference") << QStringLiteral("x\U0001F600") << QByteArray("x&#128512;")
                                            << QByteArray("x?") << 1;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("&#65533;") << QByteArray("?") << 0;
}

void TextFilesTest::windows1252MarksWhatItCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, asReferences);
    QFETCH(QByteArray, asQuestionMarks);
    QFETCH(int, firstUnencodable);
    QByteArray bytes;
    appendWindows1252(bytes, text, Unencodable::CharacterReference);
    QCOMPARE(bytes, asReferences);
    bytes.clear();
    appendWindows1252(bytes, text, Unencodable::QuestionMark);
    QCOMPARE(bytes, asQuestionMarks);
    QCOMPARE(firstNonWindows1252(text), firstUnencodable);
}

void TextFilesTest::linesAreSplitAtCarriageReturns_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("LF alone is a character") << QByteArray("a\nb") << QStringList{"a\nb"};
    QTest::newRow("two CRs enclose an empty line") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("CR LF CR LF") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("last line ends the file") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("empty line alone") << QByteArray("\r\n") << QStringList{""};
}

void TextFilesTest::linesAreSplitAtCarriageReturns()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(textFileLines(bytes), lines);
}

void TextFilesTest::writtenFileReadsBack_data()
{
    QTest::addColumn<int>("durability");
    QTest::newRow("synced") << int(Durability::Synced);
    QTest::newRow("unsynced") << int(Durability::Unsynced);
}

void TextFilesTest::writtenFileReadsBack()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    writeBytes(path, QByteArray(5000, 'x'));  // an older, longer file is replaced, not overwritten in place

    const QStringList lines{"first", "", "caf\u00e9", "  blanks  "};
    const QByteArray bytes = textFileBytes(lines, Unencodable::QuestionMark);
    QCOMPARE(bytes, QByteArray("first\r\n\r\ncaf\xe9\r\n  blanks  \r\n"));
    QVERIFY(replaceFile(path, bytes, Durability(durability)).ok());
    QCOMPARE(readBytes(path), bytes);
    const TextFileRead read = readTextFile(path);
    QVERIFY(read.ok());
    QCOMPARE(read.lines, lines);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lines.txt"});
}

void TextFilesTest::replacingKeepsTheOldFileOnFailure_data()
{
    writtenFileReadsBack_data();
}

void TextFilesTest::replacingKeepsTheOldFileOnFailure()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeBytes(path, "old page\r\n");

    {
        FileSizeLimit limit(4096);
        const FileResult result = replaceFile(path, QByteArray(100000, 'n'), Durability(durability));
        QVERIFY(!result.ok());
        QCOMPARE(result.error, QStringLiteral("File too large"));
    }
    QCOMPARE(readBytes(path), QByteArray("old page\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});

    const FileResult noDirectory = replaceFile(dir.filePath("missing/page.html"), "x", Durability(durability));
    QVERIFY(!noDirectory.ok());
}

void TextFilesTest::replacingKeepsTheOldPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeBytes(path, "old");
    // A page the web server may read stays readable when it is replaced.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QFile::Permissions before = QFile::permissions(path);
    QVERIFY(replaceFile(path, "new", Durability::Unsynced).ok());
    QCOMPARE(QFile::permissions(path), before);
}

void TextFilesTest::newFileIsWrittenWholeOrNotAtAll_data()
{
    writtenFileReadsBack_data();
}

void TextFilesTest::newFileIsWrittenWholeOrNotAtAll()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("new.html");
    {
        FileSizeLimit limit(4096);
        QVERIFY(!replaceFile(path, QByteArray(100000, 'n'), Durability(durability)).ok());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    QVERIFY(replaceFile(path, "whole\r\n", Durability(durability)).ok());
    QCOMPARE(readBytes(path), QByteArray("whole\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.html"});
    // A new file gets the permissions any new file gets here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat made {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &made), 0);
    QCOMPARE(made.st_mode & 0777, 0666 & ~mask);
}

void TextFilesTest::linkToNowhereIsReplacedByThePage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    QVERIFY(QFile::link(dir.filePath("gone.html"), path));
    QVERIFY(replaceFile(path, "page\r\n", Durability::Unsynced).ok());
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readBytes(path), QByteArray("page\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
}

void TextFilesTest::unchangedFileIsLeftAsItIs_data()
{
    QTest::addColumn<int>("durability");
    QTest::addColumn<QByteArray>("bytes");
    QByteArray page;
    for (int line = 0; line < 150; ++line)
        page += "    document.images[\"PhotoImage\"].height = " + QByteArray::number(line) + ";\r\n";
    QTest::newRow("page, unsynced") << int(Durability::Unsynced) << page;
    QTest::newRow("page, synced") << int(Durability::Synced) << page;
    QTest::newRow("larger than one read") << int(Durability::Unsynced) << page.repeated(20);
    QTest::newRow("empty") << int(Durability::Unsynced) << QByteArray();
}

void TextFilesTest::unchangedFileIsLeftAsItIs()
{
    QFETCH(int, durability);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeOldPage(dir, bytes);
    const struct stat before = statOf(path);
    QCOMPARE(before.st_mtim.tv_sec, longAgo.tv_sec);

    const FileUpdate update = updateFile(path, bytes, Durability(durability));
    QVERIFY2(update.ok(), qPrintable(update.error));
    QVERIFY(update.unchanged);
    // Not written at all: the same file, with its time and its permissions.
    const struct stat after = statOf(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, longAgo.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, longAgo.tv_nsec);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(everythingIn(dir), QStringList{"page.html"});
}

void TextFilesTest::changedFileIsReplaced_data()
{
    QTest::addColumn<int>("durability");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray page = QByteArray("trueWidth = 800;\r\n").repeated(400);
    QByteArray lastByteOther = page;
    lastByteOther.back() = 'x';
    QByteArray firstByteOther = page;
    firstByteOther.front() = 'x';
    const QByteArray large = page.repeated(8);
    QByteArray largeEndingOther = large;
    largeEndingOther.back() = 'x';
    QTest::newRow("longer") << int(Durability::Unsynced) << page << page + "more\r\n";
    QTest::newRow("shorter") << int(Durability::Unsynced) << page << page.first(page.size() - 2);
    QTest::newRow("same size, first byte other") << int(Durability::Unsynced) << page << firstByteOther;
    QTest::newRow("same size, last byte other") << int(Durability::Unsynced) << page << lastByteOther;
    QTest::newRow("same size, synced") << int(Durability::Synced) << page << lastByteOther;
    QTest::newRow("same size past one read, last byte other") << int(Durability::Unsynced) << large
                                                              << largeEndingOther;
    QTest::newRow("empty file gets bytes") << int(Durability::Unsynced) << QByteArray() << page;
    QTest::newRow("bytes become an empty file") << int(Durability::Unsynced) << page << QByteArray();
}

void TextFilesTest::changedFileIsReplaced()
{
    QFETCH(int, durability);
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeOldPage(dir, old);
    const QFile::Permissions permissions = QFile::permissions(path);
    QVERIFY(permissions.testFlag(QFile::ReadOther));

    const FileUpdate update = updateFile(path, bytes, Durability(durability));
    QVERIFY2(update.ok(), qPrintable(update.error));
    QVERIFY(!update.unchanged);
    QCOMPARE(readBytes(path), bytes);
    QVERIFY(statOf(path).st_mtim.tv_sec > longAgo.tv_sec);
    QCOMPARE(QFile::permissions(path), permissions);
    QCOMPARE(everythingIn(dir), QStringList{"page.html"});
}

void TextFilesTest::updatingWritesAFileThatIsNotThere_data()
{
    writtenFileReadsBack_data();
}

void TextFilesTest::updatingWritesAFileThatIsNotThere()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("new.html");
    const FileUpdate update = updateFile(path, "whole\r\n", Durability(durability));
    QVERIFY2(update.ok(), qPrintable(update.error));
    QVERIFY(!update.unchanged);
    QCOMPARE(readBytes(path), QByteArray("whole\r\n"));
    QCOMPARE(everythingIn(dir), QStringList{"new.html"});
}

void TextFilesTest::missingFileCannotBeRead()
{
    QTemporaryDir dir;
    const TextFileRead read = readTextFile(dir.filePath("none.ini"));
    QVERIFY(!read.ok());
    QVERIFY(read.lines.isEmpty());
}

void TextFilesTest::readingStopsAfterTheLinesWanted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.ini");
    QByteArray bytes = "a\r\nb\rc\r\n";
    bytes.append(QByteArray(1 << 20, 'x'));  // a megabyte of line that is never wanted
    writeBytes(path, bytes);
    const TextFileRead read = readTextFile(path, 3);
    QVERIFY(read.ok());
    QCOMPARE(read.lines, (QStringList{"a", "b", "c"}));
    QCOMPARE(readTextFile(path, 5).lines.size(), 4);
    QCOMPARE(readTextFile(path, 0).lines, QStringList{});
}

void TextFilesTest::onlyRegularFilesAreReadOrReplaced()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.ini");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {pipe, dir.path(), QStringLiteral("/dev/zero")}) {
        const TextFileRead read = readTextFile(path, 15);
        QVERIFY2(!read.ok(), qPrintable(path));
        QCOMPARE(read.error, QStringLiteral("It is not a regular file"));
    }
    for (const int durability : {int(Durability::Synced), int(Durability::Unsynced)}) {
        const FileResult written = replaceFile(pipe, "x", Durability(durability));
        QCOMPARE(written.error, QStringLiteral("It is not a regular file"));
        QCOMPARE(QFileInfo(pipe).isFile(), false);
        QVERIFY(!replaceFile(dir.path(), "x", Durability(durability)).ok());
        // Not even read to compare: a pipe would wait for a writer.
        for (const QByteArray &bytes : {QByteArray(), QByteArray("x")})
            QCOMPARE(updateFile(pipe, bytes, Durability(durability)).error, QStringLiteral("It is not a regular file"));
        QVERIFY(!updateFile(dir.path(), "x", Durability(durability)).ok());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"pipe.ini"});
}

void TextFilesTest::writerKilledMidWriteLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeBytes(path, "old page\r\n");

    // Past the file size limit the system ends the process in the middle of its write.
    const pid_t writer = ::fork();
    if (writer == 0) {
        const rlimit size{4096, RLIM_INFINITY}, core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        ::setrlimit(RLIMIT_FSIZE, &size);
        std::signal(SIGXFSZ, SIG_DFL);
        replaceFile(path, QByteArray(100000, 'n'), Durability::Unsynced);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    QCOMPARE(readBytes(path), QByteArray("old page\r\n"));

    // Whatever the killed process left, the next write into the folder finds none of it.
    QVERIFY(replaceFile(dir.filePath("index.html"), "index\r\n", Durability::Unsynced).ok());
    QCOMPARE(everythingIn(dir), (QStringList{"index.html", "page.html"}));
}

void TextFilesTest::temporaryFilesOfEndedProcessesAreRemoved()
{
    QTemporaryDir dir;
    const QByteArray ended = QByteArray::number(endedProcess());
    const QByteArray self = QByteArray::number(::getpid());
    const QByteArray parent = QByteArray::number(::getppid());
    const QList<QByteArray> abandoned{".page.html." + ended + "-0.part", ".IMG_05050.html." + ended + "-5050.part",
                                      ".photo.jpg." + parent + "-3.part"};
    const QList<QByteArray> kept{".page.html." + self + "-7.part", ".photo.jpg." + parent + "-4.part",
                                 ".notes.part", ".page.html.x-1.part", "page.html." + ended + "-0.part",
                                 ".page.html." + ended + "-0.part.bak", ".." + ended + "-0.part"};
    for (const QByteArray &name : abandoned + kept)
        writeBytes(dir.filePath(name), "");
    QVERIFY(QDir(dir.path()).mkdir(".folder.html." + ended + "-0.part"));
    // The parent runs, but began after this file was written: its number was
    // used by another process before.
    const timespec longAgo[2]{{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(abandoned.last())).constData(), longAgo, 0), 0);

    QVERIFY(replaceFile(dir.filePath("page.html"), "page\r\n", Durability::Unsynced).ok());
    QStringList expected{"page.html", ".folder.html." + ended + "-0.part"};
    for (const QByteArray &name : kept)
        expected.append(QString::fromLatin1(name));
    QStringList left = everythingIn(dir);
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

QTEST_GUILESS_MAIN(TextFilesTest)
#include "text_files_test.moc"
