// Writing a file whole: every way of placing one (replace, update, new), what
// each leaves at the path and beside it, and the hidden names of killed writers.
#include "files/outputfile.h"
#include "files/pendingfile.h"
#include "files/placefile.h"
#include "files/readfile.h"
#include "filesizelimit.h"
#include "messages/faulttext.h"
#include "messages/filemessages.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as the text "<missing>", so a test can tell a file that is
// not there from an empty one, and can compare both cases with the same QCOMPARE. An unreadable
// file gives the same text.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Returns void because QVERIFY and QCOMPARE leave by a plain return. A failure here is recorded,
// but ends only this helper: the calling test runs on. The file is closed when the function
// returns, so the bytes are on their way to the system before the caller stats or reads the path.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// QDir::Hidden shows the dot names of temporary files, and QDir::System shows pipes, sockets and
// links that lead nowhere. Without the two, a leftover could stand in the folder and the test
// still pass. The names come sorted without regard to case, so expected lists are written in that
// order: "FVN.ini" before "settings.ini".
QStringList everythingIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Follows links, and does not check that stat succeeded: for a path with nothing behind it the
// struct stays all zero, so its inode and mode read 0.
struct stat statOf(const QString &path)
{
    struct stat info {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A modification time no write of this test can give.
constexpr timespec longAgo{1000000000, 0};

// An old page in dir holding bytes, readable by others, last written long ago.
QString writeOldPage(const QTemporaryDir &dir, const QByteArray &bytes)
{
    // Mode 0604 is picked out by its missing group bit: under the common mask 022 a new file gets
    // 0644, so a replacement that forgot the old permissions shows.
    const QString path = dir.filePath("page.html");
    writeBytes(path, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // The times come last, since writing the bytes would set the modification time to now. The
    // first entry is the access time, the second the modification time.
    const timespec times[2]{longAgo, longAgo};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    return path;
}

// Leaves the guess that placeFile makes about an unsynced file's name as a run
// of new files leaves it (free: the name is taken at once, and looked at only
// when taken after all) or a run over old files (taken: looked at first). The
// guess is the process's, so it is made in a folder of its own, which leaves
// the test's folder unsearched for temporary files.
void guessNextNameFree(bool free)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("guess.html");
    // This first write finds no file at the path, which leaves the guess at free.
    QVERIFY(replaceFile(path, "guess", Durability::Unsynced).ok());
    // The second write goes over the file the first one made, which turns the guess to taken. No
    // other unsynced write may come between this call and the write under test, or the guess is
    // that write's.
    if (!free)
        QVERIFY(replaceFile(path, "guess", Durability::Unsynced).ok());
}

// The number of a process that has ended.
pid_t endedProcess()
{
    // The child is waited for as well as ended: until then it stays in the process table as a
    // zombie, and its number would still count as in use. It leaves by _exit, which skips the exit
    // handlers and buffered output it inherited from the test.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The cause a failed result's fault gives, as its message quotes it; empty when it did not fail.
template<typename R>
QString causeOf(const R &result)
{
    // Takes a Done as well as a Result of any type. The fault must hold a FileFault, or std::get
    // throws. The cause comes without the full stop that the whole message puts after it: "File
    // too large" here, "File too large." in textOf.
    return result.ok() ? QString() : fileFaultCause(std::get<FileFault>(result.fault()));
}

// The message of a failed result; empty when it did not fail.
template<typename R>
QString textOf(const R &result)
{
    // The check for success lets this stand as the description in QVERIFY2 without asking a good
    // result for its fault.
    return result.ok() ? QString() : faultText(result.fault());
}

}  // namespace

// Qt Test runs the private slots in the order declared, each once for every row its _data slot
// adds. Each test works in a temporary folder of its own, so what they share is the process: its
// guess about the next name, its umask and its file size limit. Placing and Durability travel
// through the tables as int and are cast back in the tests.
class FilesWriteTest : public QObject
{
    Q_OBJECT

private slots:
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
    void onlyRegularFilesAreReadOrReplaced();
    void writerKilledMidWriteLeavesNoTemporaryFile_data();
    void writerKilledMidWriteLeavesNoTemporaryFile();
    void writerKilledMidFileLeavesNoPartUnderItsName_data();
    void writerKilledMidFileLeavesNoPartUnderItsName();
    void temporaryFilesOfEndedProcessesAreRemoved();
    void everyWayTakesItsPlace_data();
    void everyWayTakesItsPlace();
    void everyWayFailsWithNothingLeft_data();
    void everyWayFailsWithNothingLeft();
    void syncedReplacesWhereALinkLeads();
    void syncedRefusesAFileTheUserMayNotWrite();
    void pendingFileTakesItsPlaceWhenFinished();
    void pendingNewFileYieldsToOneThatAppeared_data();
    void pendingNewFileYieldsToOneThatAppeared();
    void pendingReplacementGoesOverOneThatAppeared_data();
    void pendingReplacementGoesOverOneThatAppeared();
    void outputGoesIntoDevicesAndPipesAsItComes();
    void outputIsNeverPlacedOverAFolderOrSocket();
    void linksThatGoRoundAreNamed();
};

// Four other _data slots call this one, so a row added here also runs in the tests of failed
// replacing, new files, updating and pending replacement.
void FilesWriteTest::writtenFileReadsBack_data()
{
    QTest::addColumn<int>("durability");
    QTest::newRow("synced") << int(Durability::Synced);
    QTest::newRow("unsynced") << int(Durability::Unsynced);
}

void FilesWriteTest::writtenFileReadsBack()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    writeBytes(path, QByteArray(5000, 'x'));  // an older, longer file is replaced, not overwritten in place

    // Each line tries something a round trip could lose: an empty line, a letter outside ASCII,
    // and blanks at both ends.
    const QStringList lines{"first", "", "caf\u00e9", "  blanks  "};
    const QByteArray bytes = textFileBytes(lines, Unencodable::QuestionMark);
    // The last line gets its line end too, and the accented letter becomes the single byte E9.
    // That makes 7 + 2 + 6 + 12 = 27 bytes, so an in-place write without truncation would leave
    // 4973 bytes of the older file behind them.
    QCOMPARE(bytes, QByteArray("first\r\n\r\ncaf\xe9\r\n  blanks  \r\n"));
    QVERIFY(replaceFile(path, bytes, Durability(durability)).ok());
    QCOMPARE(readBytes(path), bytes);
    const Result<QByteArray> read = readFileLines(path);
    QVERIFY(read.ok());
    QCOMPARE(textFileLines(*read), lines);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lines.txt"});
}

void FilesWriteTest::replacingKeepsTheOldFileOnFailure_data()
{
    writtenFileReadsBack_data();
}

void FilesWriteTest::replacingKeepsTheOldFileOnFailure()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeBytes(path, "old page\r\n");

    {
        // The 100000 bytes below cannot fit under 4096, so the write breaks off partway with an
        // error. The limit has to make it fail, not end the process, and has to be gone after the
        // block, since later tests write larger files in this same process and its children.
        FileSizeLimit limit(4096);
        const Done result = replaceFile(path, QByteArray(100000, 'n'), Durability(durability));
        QVERIFY(!result.ok());
        QCOMPARE(causeOf(result), QStringLiteral("File too large"));
    }
    QCOMPARE(readBytes(path), QByteArray("old page\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});

    // A missing parent folder is not created: the write fails.
    const Done noDirectory = replaceFile(dir.filePath("missing/page.html"), "x", Durability(durability));
    QVERIFY(!noDirectory.ok());
}

void FilesWriteTest::replacingKeepsTheOldPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    writeBytes(path, "old");
    // A page the web server may read stays readable when it is replaced.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    // Read back instead of using the flags set above, because Qt also reports what the current
    // user may do (ReadUser, WriteUser), so the set read differs from the set given.
    const QFile::Permissions before = QFile::permissions(path);
    QVERIFY(replaceFile(path, "new", Durability::Unsynced).ok());
    QCOMPARE(QFile::permissions(path), before);
}

void FilesWriteTest::newFileIsWrittenWholeOrNotAtAll_data()
{
    writtenFileReadsBack_data();
}

void FilesWriteTest::newFileIsWrittenWholeOrNotAtAll()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("new.html");
    {
        FileSizeLimit limit(4096);
        // With no old file to fall back on, a failed write must leave the folder empty: neither a
        // shortened page nor a hidden temporary file.
        QVERIFY(!replaceFile(path, QByteArray(100000, 'n'), Durability(durability)).ok());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    QVERIFY(replaceFile(path, "whole\r\n", Durability(durability)).ok());
    QCOMPARE(readBytes(path), QByteArray("whole\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.html"});
    // A new file gets the permissions any new file gets here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat made {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &made), 0);
    // The mask can only be read by setting it, hence the two calls above, the second of which puts
    // it back. With a mask of 022 the page must have 0666 & ~022 = 0644, not the narrower mode a
    // temporary file is often made with.
    QCOMPARE(made.st_mode & 0777, 0666 & ~mask);
}

void FilesWriteTest::linkToNowhereIsReplacedByThePage()
{
    // Both guesses are tried because they meet the link differently: guessed free, the name is
    // tried at once and turns out taken; guessed taken, it is looked at first, and a look that
    // follows the link finds no file.
    for (const bool afterNewFile : {false, true}) {
        QTemporaryDir dir;
        guessNextNameFree(afterNewFile);
        const QString path = dir.filePath("page.html");
        QVERIFY(QFile::link(dir.filePath("gone.html"), path));
        QVERIFY(replaceFile(path, "page\r\n", Durability::Unsynced).ok());
        // Reading the path would follow a link, so the bytes alone do not show that the link is
        // gone. Had the write gone through it, gone.html would now exist and appear in the listing
        // below.
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readBytes(path), QByteArray("page\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
    }
}

void FilesWriteTest::unchangedFileIsLeftAsItIs_data()
{
    QTest::addColumn<int>("durability");
    QTest::addColumn<QByteArray>("bytes");
    // Each line has 46 bytes besides its number, and the numbers 0 to 149 have 340 digits, so the
    // page is 150 * 46 + 340 = 7240 bytes. Repeated 20 times it is 144800, for a comparison that
    // has to go on after its first read.
    QByteArray page;
    for (int line = 0; line < 150; ++line)
        page += "    document.images[\"PhotoImage\"].height = " + QByteArray::number(line) + ";\r\n";
    QTest::newRow("page, unsynced") << int(Durability::Unsynced) << page;
    QTest::newRow("page, synced") << int(Durability::Synced) << page;
    QTest::newRow("larger than one read") << int(Durability::Unsynced) << page.repeated(20);
    // With no bytes on either side there is nothing to compare, and the answer must still be
    // Unchanged.
    QTest::newRow("empty") << int(Durability::Unsynced) << QByteArray();
}

void FilesWriteTest::unchangedFileIsLeftAsItIs()
{
    QFETCH(int, durability);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeOldPage(dir, bytes);
    const struct stat before = statOf(path);
    // Makes sure that the old time was really set. Otherwise the time checks below could pass for
    // a file just written.
    QCOMPARE(before.st_mtim.tv_sec, longAgo.tv_sec);

    const Result<Placed> update = updateFile(path, bytes, Durability(durability));
    QVERIFY2(update.ok(), qPrintable(textOf(update)));
    QCOMPARE(*update, Placed::Unchanged);
    // Not written at all: the same file, with its time and its permissions.
    const struct stat after = statOf(path);
    // Inode and time are needed together: a new file renamed over the old one would have another
    // inode, and the same file rewritten in place would have a new time. The access time is left
    // out, since the comparison itself may change it.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, longAgo.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, longAgo.tv_nsec);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(everythingIn(dir), QStringList{"page.html"});
}

void FilesWriteTest::changedFileIsReplaced_data()
{
    QTest::addColumn<int>("durability");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    // 18 bytes a line, 400 lines: 7200 bytes. The variants below are copies that detach when one
    // byte is changed, so page itself stays as it is. Most rows keep the size equal, because a
    // different size alone would give the change away without the bytes being read.
    const QByteArray page = QByteArray("trueWidth = 800;\r\n").repeated(400);
    QByteArray lastByteOther = page;
    lastByteOther.back() = 'x';
    QByteArray firstByteOther = page;
    firstByteOther.front() = 'x';
    const QByteArray large = page.repeated(8);
    // 57600 bytes that differ in the last one only: a comparison that stopped after its first read
    // would take the two for the same.
    QByteArray largeEndingOther = large;
    largeEndingOther.back() = 'x';
    QTest::newRow("longer") << int(Durability::Unsynced) << page << page + "more\r\n";
    // Cuts off the last line end, leaving 7198 bytes that are all equal to the start of the old
    // page. Only the size tells them apart.
    QTest::newRow("shorter") << int(Durability::Unsynced) << page << page.first(page.size() - 2);
    QTest::newRow("same size, first byte other") << int(Durability::Unsynced) << page << firstByteOther;
    QTest::newRow("same size, last byte other") << int(Durability::Unsynced) << page << lastByteOther;
    QTest::newRow("same size, synced") << int(Durability::Synced) << page << lastByteOther;
    QTest::newRow("same size past one read, last byte other") << int(Durability::Unsynced) << large << largeEndingOther;
    QTest::newRow("empty file gets bytes") << int(Durability::Unsynced) << QByteArray() << page;
    QTest::newRow("bytes become an empty file") << int(Durability::Unsynced) << page << QByteArray();
}

void FilesWriteTest::changedFileIsReplaced()
{
    QFETCH(int, durability);
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeOldPage(dir, old);
    const QFile::Permissions permissions = QFile::permissions(path);
    // The permission must be there beforehand, or finding the same permissions afterwards would
    // say little.
    QVERIFY(permissions.testFlag(QFile::ReadOther));

    const Result<Placed> update = updateFile(path, bytes, Durability(durability));
    QVERIFY2(update.ok(), qPrintable(textOf(update)));
    QCOMPARE(*update, Placed::Written);
    QCOMPARE(readBytes(path), bytes);
    // The old page carries a time far in the past, so a later one shows a real write without the
    // test having to wait for the clock to move on.
    QVERIFY(statOf(path).st_mtim.tv_sec > longAgo.tv_sec);
    QCOMPARE(QFile::permissions(path), permissions);
    QCOMPARE(everythingIn(dir), QStringList{"page.html"});
}

void FilesWriteTest::updatingWritesAFileThatIsNotThere_data()
{
    writtenFileReadsBack_data();
}

void FilesWriteTest::updatingWritesAFileThatIsNotThere()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("new.html");
    // With no file to compare with, updating has to write and say Written, not report a fault for
    // the file it could not read.
    const Result<Placed> update = updateFile(path, "whole\r\n", Durability(durability));
    QVERIFY2(update.ok(), qPrintable(textOf(update)));
    QCOMPARE(*update, Placed::Written);
    QCOMPARE(readBytes(path), QByteArray("whole\r\n"));
    QCOMPARE(everythingIn(dir), QStringList{"new.html"});
}

void FilesWriteTest::onlyRegularFilesAreReadOrReplaced()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.ini");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A pipe opened for reading waits for a writer, and /dev/zero has neither an end nor a line
    // end, so asking for 15 lines would not stop it. A refusal has to come before the first read,
    // or this test hangs.
    for (const QString &path : {pipe, dir.path(), QStringLiteral("/dev/zero")}) {
        const Result<QByteArray> read = readFileLines(path, 15);
        QVERIFY2(!read.ok(), qPrintable(path));
        QCOMPARE(causeOf(read), QStringLiteral("It is not a regular file"));
    }
    // A pipe reports size 0, the size of an empty page. That is why updating is tried below with
    // no bytes as well as with "x": a comparison by size alone would call the pipe an unchanged
    // page.
    for (const int durability : {int(Durability::Synced), int(Durability::Unsynced)}) {
        const Done written = replaceFile(pipe, "x", Durability(durability));
        QCOMPARE(causeOf(written), QStringLiteral("It is not a regular file"));
        // The pipe must still be a pipe. A rename over it would have succeeded and put a regular
        // file in its place.
        QCOMPARE(QFileInfo(pipe).isFile(), false);
        QVERIFY(!replaceFile(dir.path(), "x", Durability(durability)).ok());
        // Not even read to compare: a pipe would wait for a writer.
        for (const QByteArray &bytes : {QByteArray(), QByteArray("x")})
            QCOMPARE(causeOf(updateFile(pipe, bytes, Durability(durability))),
                     QStringLiteral("It is not a regular file"));
        QVERIFY(!updateFile(dir.path(), "x", Durability(durability)).ok());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"pipe.ini"});
}

void FilesWriteTest::writerKilledMidWriteLeavesNoTemporaryFile_data()
{
    QTest::addColumn<QByteArray>("old");     // the page there before, or none
    QTest::addColumn<bool>("afterNewFile");  // written right after a new file, its name guessed free
    QTest::newRow("over an old page") << QByteArray("old page\r\n") << false;
    QTest::newRow("over an old page, after a new file") << QByteArray("old page\r\n") << true;
    QTest::newRow("a new page") << QByteArray() << false;
    QTest::newRow("a new page, after a new file") << QByteArray() << true;
}

void FilesWriteTest::writerKilledMidWriteLeavesNoTemporaryFile()
{
    QFETCH(QByteArray, old);
    QFETCH(bool, afterNewFile);
    QTemporaryDir dir;
    // Done before the fork, since the child starts with a copy of this process's memory and so
    // takes the guess along.
    guessNextNameFree(afterNewFile);
    const QString path = dir.filePath("page.html");
    if (!old.isEmpty())
        writeBytes(path, old);

    // Past the file size limit the system ends the process in the middle of its write.
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The first number of each pair is the limit in force, the second the ceiling it may be
        // raised to. The signal normally dumps core, and the core limit of 0 prevents that. Both
        // are set in the child only, so the test's own process keeps its limits.
        const rlimit size{4096, RLIM_INFINITY}, core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        ::setrlimit(RLIMIT_FSIZE, &size);
        // An ignored signal stays ignored across a fork. The write would then merely fail,
        // replaceFile could tidy up after itself, and the child would reach _exit(0) instead of
        // dying in the middle.
        std::signal(SIGXFSZ, SIG_DFL);
        static_cast<void>(replaceFile(path, QByteArray(100000, 'n'), Durability::Unsynced));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    // An ordinary exit, even a successful one, fails here: it would mean the write was never cut
    // off and the checks below show nothing.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    // Never part of the page under its name: the old page, or nothing.
    QCOMPARE(readBytes(path), old.isEmpty() ? QByteArray("<missing>") : old);

    // Whatever the killed process left, the next write into the folder finds none of it.
    QVERIFY(replaceFile(dir.filePath("index.html"), "index\r\n", Durability::Unsynced).ok());
    // The next write goes to another name, index.html, so the old page is not touched by it and
    // the clearing is shown to cover the folder, not just one page's own leftovers.
    const QStringList left = old.isEmpty() ? QStringList{"index.html"} : QStringList{"index.html", "page.html"};
    QCOMPARE(everythingIn(dir), left);
}

void FilesWriteTest::writerKilledMidFileLeavesNoPartUnderItsName_data()
{
    QTest::addColumn<int>("placing");
    QTest::addColumn<int>("durability");
    QTest::addColumn<bool>("oldThere");
    // Replace and Update give four rows each, and the two New ways two each, as they yield to a
    // file already there: 12 rows in all.
    for (const Placing placing : {Placing::Replace, Placing::Update, Placing::New, Placing::NewThroughHiddenName}) {
        for (const Durability durability : {Durability::Synced, Durability::Unsynced}) {
            for (const bool oldThere : {false, true}) {
                if (oldThere && (placing == Placing::New || placing == Placing::NewThroughHiddenName))
                    continue;
                QTest::addRow("placing %d, %s, %s", int(placing),
                              durability == Durability::Synced ? "synced" : "unsynced",
                              oldThere ? "over an old file" : "a new file")
                    << int(placing) << int(durability) << oldThere;
            }
        }
    }
}

// A writer stopped by SIGKILL halfway through its file, while it waits for the
// rest: the name holds the old file or nothing, never the first half.
void FilesWriteTest::writerKilledMidFileLeavesNoPartUnderItsName()
{
    QFETCH(int, placing);
    QFETCH(int, durability);
    QFETCH(bool, oldThere);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    // For a new file this is the text readBytes gives when nothing is there, so the comparisons
    // below need no case of their own.
    const QByteArray old = oldThere ? QByteArray("old page\r\n") : QByteArray("<missing>");
    if (oldThere)
        writeBytes(path, old);
    // The pipe carries one byte from the child once half the file is appended. The parent closes
    // its own writing end, so if the child fails and exits first, the read returns 0 instead of
    // waiting forever.
    int halfWritten[2];
    QCOMPARE(::pipe(halfWritten), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(halfWritten[0]);
        Result<PendingFile> file = PendingFile::begin(path, Placing(placing), Durability(durability));
        if (!file.ok() || !file->append(QByteArray(50000, 'h')).ok())
            ::_exit(1);
        // Sent only after append succeeded. Then the child sleeps with the file still pending, so
        // neither finish nor the destructor runs, and SIGKILL gives it no chance to clean up.
        const char told = 'h';
        static_cast<void>(::write(halfWritten[1], &told, 1));
        for (;;)
            ::pause();
    }
    ::close(halfWritten[1]);
    char told = 0;
    const bool halfway = ::read(halfWritten[0], &told, 1) == 1;
    ::close(halfWritten[0]);
    // Read while the writer still lives. The comparisons wait until the child is killed and
    // collected, because a failing check returns from the test at once and would leave the child
    // sleeping for good.
    const QByteArray whileWriting = readBytes(path);
    ::kill(writer, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    QVERIFY(halfway);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(whileWriting, old);
    QCOMPARE(readBytes(path), old);

    // Nor is anything else of it left once the next write into the folder looked.
    QVERIFY(replaceFile(dir.filePath("index.html"), "index\r\n", Durability::Unsynced).ok());
    const QStringList left = oldThere ? QStringList{"index.html", "page.html"} : QStringList{"index.html"};
    QCOMPARE(everythingIn(dir), left);
}

void FilesWriteTest::temporaryFilesOfEndedProcessesAreRemoved()
{
    QTemporaryDir dir;
    const QByteArray ended = QByteArray::number(endedProcess());
    const QByteArray self = QByteArray::number(::getpid());
    const QByteArray parent = QByteArray::number(::getppid());
    // Names of the form dot, file name, dot, process number, dash, count, ".part" are taken as
    // temporary files. The first two belong to a process that has ended, with different counts.
    // The third carries the number of a running process and is abandoned only by its age, set
    // below.
    const QList<QByteArray> abandoned{".page.html." + ended + "-0.part", ".IMG_05050.html." + ended + "-5050.part",
                                      ".photo.jpg." + parent + "-3.part"};
    // Each of these misses one condition: the process is this one, the parent runs and the file is
    // newer than it, there is no process number, the number is not one, the leading dot is
    // missing, something follows ".part", or the file name between the dots is empty.
    const QList<QByteArray> kept{".page.html." + self + "-7.part",
                                 ".photo.jpg." + parent + "-4.part",
                                 ".notes.part",
                                 ".page.html.x-1.part",
                                 "page.html." + ended + "-0.part",
                                 ".page.html." + ended + "-0.part.bak",
                                 ".." + ended + "-0.part"};
    for (const QByteArray &name : abandoned + kept)
        writeBytes(dir.filePath(name), "");
    // The name fits and the process has ended, but it is a folder: only files are cleared away.
    QVERIFY(QDir(dir.path()).mkdir(".folder.html." + ended + "-0.part"));
    // The parent runs, but began after this file was written: its number was
    // used by another process before.
    const timespec longAgo[2]{{1000000000, 0}, {1000000000, 0}};
    // Only the last abandoned name gets the old time. The parent's other file, with count 4, keeps
    // its time of just now, so two names with the same process number must be treated differently.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(abandoned.last())).constData(), longAgo, 0), 0);

    QVERIFY(replaceFile(dir.filePath("page.html"), "page\r\n", Durability::Unsynced).ok());
    QStringList expected{"page.html", ".folder.html." + ended + "-0.part"};
    for (const QByteArray &name : kept)
        expected.append(QString::fromLatin1(name));
    QStringList left = everythingIn(dir);
    // The listing ignores case while QStringList::sort does not, so both lists are put in the same
    // order before they are compared.
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void FilesWriteTest::everyWayTakesItsPlace_data()
{
    QTest::addColumn<int>("placing");
    QTest::addColumn<int>("durability");
    QTest::addColumn<QString>("old");        // what stands at the path: none, other bytes, the same bytes, a pipe
    QTest::addColumn<int>("placed");         // the Placed value, or -1 for a fault
    QTest::addColumn<bool>("oldKept");       // the old file untouched: its inode, time and bytes
    QTest::addColumn<bool>("afterNewFile");  // written right after a new file, its name guessed free
    const struct {
        Placing placing;
        const char *name;
    } ways[]{{Placing::Replace, "replace"},
             {Placing::Update, "update"},
             {Placing::New, "new"},
             {Placing::NewThroughHiddenName, "new through a hidden name"}};
    // Ten combinations of way, durability and guess remain: three each for Replace and Update, two
    // each for the New ways. With four kinds of old file that makes 40 rows.
    for (const auto &way : ways) {
        for (const Durability durability : {Durability::Synced, Durability::Unsynced}) {
            const bool isNew = way.placing == Placing::New || way.placing == Placing::NewThroughHiddenName;
            for (const bool afterNewFile : {false, true}) {
                // Only an unsynced Replace or Update guesses.
                if (afterNewFile && (isNew || durability == Durability::Synced))
                    continue;
                // Fills in the first three columns and hands the row back for the other three.
                // Those must follow in the order of the columns: placed, oldKept, afterNewFile.
                const auto row = [&](const char *old) -> QTestData & {
                    QTestData &data = QTest::addRow("%s, %s, %s%s", way.name,
                                                    durability == Durability::Synced ? "synced" : "unsynced", old,
                                                    afterNewFile ? ", after a new file" : "");
                    return data << int(way.placing) << int(durability) << QString::fromLatin1(old);
                };
                row("none") << int(Placed::Written) << false << afterNewFile;
                // For the New ways a name already in use is an answer, NameTaken, and the old file
                // stays. The others write over it.
                row("other") << int(isNew ? Placed::NameTaken : Placed::Written) << isNew << afterNewFile;
                // The same bytes set the ways apart: Update leaves the file and says Unchanged,
                // Replace writes it again, and the New ways find the name taken without looking at
                // the bytes. The old file is kept whenever the answer is not Written.
                const Placed same = isNew ? Placed::NameTaken
                                          : (way.placing == Placing::Update ? Placed::Unchanged : Placed::Written);
                row("same") << int(same) << (same != Placed::Written) << afterNewFile;
                // A pipe is a fault for Replace and Update, but for the New ways just another
                // taken name. Either way it stays.
                row("pipe") << (isNew ? int(Placed::NameTaken) : -1) << true << afterNewFile;
            }
        }
    }
}

// The one table of the ways a file takes its place: what each gives, what it
// leaves at the path, and that nothing else is left beside it.
void FilesWriteTest::everyWayTakesItsPlace()
{
    QFETCH(int, placing);
    QFETCH(int, durability);
    QFETCH(QString, old);
    QFETCH(int, placed);
    QFETCH(bool, oldKept);
    QFETCH(bool, afterNewFile);
    QTemporaryDir dir;
    guessNextNameFree(afterNewFile);
    const QString path = dir.filePath("page.html");
    const QByteArray bytes = "the new page\r\n";
    QByteArray oldBytes;
    if (old == "other" || old == "same") {
        oldBytes = old == "same" ? bytes : QByteArray("the old page, longer\r\n");
        writeOldPage(dir, oldBytes);
    } else if (old == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0604), 0);
    }
    const struct stat before = statOf(path);

    const Result<Placed> result = placeFile(path, bytes, Placing(placing), Durability(durability));
    if (placed < 0) {
        QVERIFY(!result.ok());
        const FileFault &fault = std::get<FileFault>(result.fault());
        QCOMPARE(fault.what, FileFault::What::NotRegularFileToReplace);
        // The fault has to name the path asked for, whatever hidden name the writer may have used
        // on the way.
        QCOMPARE(fault.path, path);
        QCOMPARE(textOf(result),
                 "Cannot write file " + QDir::toNativeSeparators(path) + ":\nIt is not a regular file.");
    } else {
        QVERIFY2(result.ok(), qPrintable(textOf(result)));
        QCOMPARE(int(*result), placed);
    }
    const struct stat after = statOf(path);
    if (oldKept) {
        // For an old page the time is the one writeOldPage set, so a rewrite in place would show
        // even though the inode stayed the same.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mode, before.st_mode);
        // Opening a pipe to read its bytes would wait for a writer, so for a pipe the inode, time
        // and mode have to do.
        if (old != "pipe")
            QCOMPARE(readBytes(path), oldBytes);
    } else {
        QCOMPARE(readBytes(path), bytes);
        QVERIFY(S_ISREG(after.st_mode));
        // An old file's permissions are kept; a new one gets those any new file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a mask of 022 a new page must have 0644, while one written over an old page keeps
        // its 0604. The wider mask 07777 also takes in the set-user, set-group and sticky bits.
        QCOMPARE(after.st_mode & 07777, old == "none" ? 0666 & ~mask : before.st_mode & 07777);
    }
    QCOMPARE(everythingIn(dir), QStringList{"page.html"});
}

void FilesWriteTest::everyWayFailsWithNothingLeft_data()
{
    QTest::addColumn<int>("placing");
    QTest::addColumn<int>("durability");
    QTest::addColumn<bool>("oldThere");
    QTest::addColumn<bool>("afterNewFile");  // written right after a new file, its name guessed free
    // Six rows each for Replace and Update and two each for the New ways: 16 in all.
    for (const Placing placing : {Placing::Replace, Placing::Update, Placing::New, Placing::NewThroughHiddenName}) {
        for (const Durability durability : {Durability::Synced, Durability::Unsynced}) {
            const bool isNew = placing == Placing::New || placing == Placing::NewThroughHiddenName;
            for (const bool oldThere : {false, true}) {
                // A file that must be new never gets as far as writing over one.
                if (oldThere && isNew)
                    continue;
                for (const bool afterNewFile : {false, true}) {
                    // Only an unsynced Replace or Update guesses.
                    if (afterNewFile && (isNew || durability == Durability::Synced))
                        continue;
                    const char *after = afterNewFile ? ", after a new file" : "";
                    QTest::addRow("placing %d, %s, %s%s", int(placing),
                                  durability == Durability::Synced ? "synced" : "unsynced",
                                  oldThere ? "over an old file" : "a new file", after)
                        << int(placing) << int(durability) << oldThere << afterNewFile;
                }
            }
        }
    }
}

void FilesWriteTest::everyWayFailsWithNothingLeft()
{
    QFETCH(int, placing);
    QFETCH(int, durability);
    QFETCH(bool, oldThere);
    QFETCH(bool, afterNewFile);
    guessNextNameFree(afterNewFile);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    if (oldThere)
        writeOldPage(dir, "old page\r\n");
    {
        FileSizeLimit limit(4096);
        const Result<Placed> result = placeFile(path, QByteArray(100000, 'n'), Placing(placing),
                                                Durability(durability));
        QVERIFY(!result.ok());
        const FileFault &fault = std::get<FileFault>(result.fault());
        QCOMPARE(fault.what, FileFault::What::CannotWrite);
        QCOMPARE(fault.path, path);
        // The system's own error number must reach the fault unchanged. A failed clean-up that
        // overwrote errno on the way would show here.
        QCOMPARE(fault.systemError, EFBIG);
        QCOMPARE(textOf(result), "Cannot write file " + QDir::toNativeSeparators(path) + ":\nFile too large.");
    }
    QCOMPARE(everythingIn(dir), oldThere ? QStringList{"page.html"} : QStringList{});
    if (oldThere)
        QCOMPARE(readBytes(path), QByteArray("old page\r\n"));

    // A folder that is not there fails as plainly.
    const Result<Placed> noFolder = placeFile(dir.filePath("missing/page.html"), "x", Placing(placing),
                                              Durability(durability));
    QVERIFY(!noFolder.ok());
    QCOMPARE(std::get<FileFault>(noFolder.fault()).systemError, ENOENT);
}

// Synced, as for a file the user chose: through a link the file it leads to is
// replaced, and the link stays.
void FilesWriteTest::syncedReplacesWhereALinkLeads()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("settings.ini");
    const QString link = dir.filePath("FVN.ini");
    writeBytes(target, "old");
    QVERIFY(QFile::link(target, link));
    // An unsynced write puts the page in place of a link that leads nowhere. A synced one has to
    // find the target first and put the new file there, or the link would be lost and settings.ini
    // would keep "old".
    QVERIFY(replaceFile(link, "new", Durability::Synced).ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(everythingIn(dir), (QStringList{"FVN.ini", "settings.ini"}));
}

void FilesWriteTest::syncedRefusesAFileTheUserMayNotWrite()
{
    if (::geteuid() == 0)
        QSKIP("root may write any file");
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.ini");
    writeBytes(path, "old");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    // The folder itself is writable, and a rename needs no more than that, so the system would
    // allow the replacement. The refusal has to come from checking the old file's own permissions.
    const Done written = replaceFile(path, "new", Durability::Synced);
    QCOMPARE(causeOf(written), QStringLiteral("Permission denied"));
    QCOMPARE(readBytes(path), QByteArray("old"));
    QCOMPARE(everythingIn(dir), QStringList{"kept.ini"});
}

// Output that comes in pieces takes its place only when finished; given up
// before, it leaves the old file and nothing beside it.
void FilesWriteTest::pendingFileTakesItsPlaceWhenFinished()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photos.txt");
    writeBytes(path, "old list\n");
    {
        // The block ends without finish, so the destructor has to give the file up. Both the old
        // list and the folder must then look as if nothing had been begun.
        Result<PendingFile> file = PendingFile::begin(path, Placing::Replace, Durability::Synced);
        QVERIFY(file.ok());
        QVERIFY(file->append("abandoned\n").ok());
    }
    QCOMPARE(readBytes(path), QByteArray("old list\n"));
    QCOMPARE(everythingIn(dir), QStringList{"photos.txt"});

    Result<PendingFile> file = PendingFile::begin(path, Placing::Replace, Durability::Synced);
    QVERIFY(file.ok());
    QVERIFY(file->append("image=\"a.jpg\"\n").ok());
    QVERIFY(file->append("END\n").ok());
    // Everything is appended by now, yet a reader still gets the old list: the change happens in
    // finish and not before.
    QCOMPARE(readBytes(path), QByteArray("old list\n"));
    const Result<Placed> placed = file->finish();
    QVERIFY(placed.ok());
    QCOMPARE(*placed, Placed::Written);
    QCOMPARE(readBytes(path), QByteArray("image=\"a.jpg\"\nEND\n"));
    QCOMPARE(everythingIn(dir), QStringList{"photos.txt"});
}

void FilesWriteTest::pendingNewFileYieldsToOneThatAppeared_data()
{
    QTest::addColumn<int>("placing");
    QTest::newRow("unnamed file") << int(Placing::New);
    QTest::newRow("hidden name") << int(Placing::NewThroughHiddenName);
}

void FilesWriteTest::pendingNewFileYieldsToOneThatAppeared()
{
    QFETCH(int, placing);
    QTemporaryDir dir;
    const QString path = dir.filePath("photos.txt");
    Result<PendingFile> file = PendingFile::begin(path, Placing(placing), Durability::Synced);
    QVERIFY(file.ok());
    QVERIFY(file->append("END\n").ok());
    // The file appears between begin and finish, so a look at the name in begin is out of date by
    // now. Finish must take the name only if it is still free, in one step.
    writeBytes(path, "captions written by hand\n");
    const Result<Placed> placed = file->finish();
    // Losing the name is no fault: the result is ok and its value says NameTaken, so a caller has
    // to look at the value as well.
    QVERIFY(placed.ok());
    QCOMPARE(*placed, Placed::NameTaken);
    QCOMPARE(readBytes(path), QByteArray("captions written by hand\n"));
    QCOMPARE(everythingIn(dir), QStringList{"photos.txt"});
}

void FilesWriteTest::pendingReplacementGoesOverOneThatAppeared_data()
{
    writtenFileReadsBack_data();
}

// A file begun where no file stood takes the name from one that appeared meanwhile, whole.
void FilesWriteTest::pendingReplacementGoesOverOneThatAppeared()
{
    QFETCH(int, durability);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    Result<PendingFile> file = PendingFile::begin(path, Placing::Replace, Durability(durability));
    QVERIFY(file.ok());
    QVERIFY(file->append("the new page\r\n").ok());
    // Nothing stood here at begin, so a finish that can only take a free name would stop at this
    // file. Replace has to go over it all the same.
    writeBytes(path, "appeared\r\n");
    const Result<Placed> placed = file->finish();
    QVERIFY2(placed.ok(), qPrintable(textOf(placed)));
    QCOMPARE(*placed, Placed::Written);
    QCOMPARE(readBytes(path), QByteArray("the new page\r\n"));
    QCOMPARE(everythingIn(dir), QStringList{"page.html"});
}

// What no file may replace is written into, as the pieces come, and stays what it is.
void FilesWriteTest::outputGoesIntoDevicesAndPipesAsItComes()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("list.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader opens first, so that the writer's open finds it.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    // With O_NONBLOCK the open returns although no writer is there yet. The same flag makes a read
    // from the empty pipe fail instead of waiting.
    QVERIFY(reader >= 0);
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    // The same pieces go through a pipe with a name in the folder and through a descriptor of this
    // process, named by its /dev/fd path.
    for (const QString &path : {fifo, QStringLiteral("/dev/fd/%1").arg(ends[1])}) {
        Result<OutputFile> output = OutputFile::begin(path, Placing::Replace);
        QVERIFY2(output.ok(), qPrintable(path));
        QVERIFY(output->isWrittenInPlace());
        // The free function answers from the path alone, before any output is begun, and must
        // agree with what the begun output says of itself.
        QVERIFY(isWrittenInPlace(path));
        QVERIFY(output->append("image=\"a.jpg\"\n").ok());
        const int from = path == fifo ? reader : ends[0];
        char got[64] = {};
        // Streamed: the first piece is there before the output is finished.
        QCOMPARE(::read(from, got, sizeof got), ssize_t(14));
        QVERIFY(output->append("END\n").ok());
        QVERIFY(output->finish().ok());
        // The first read took the 14 bytes of the image line, so exactly the 4 bytes of the second
        // piece remain, and they overwrite the start of the buffer.
        QCOMPARE(::read(from, got, sizeof got), ssize_t(4));
        QCOMPARE(QByteArray(got, 4), QByteArray("END\n"));
    }
    // The descriptor named is written through and stays open; only the output's own copy is closed.
    QCOMPARE(::write(ends[1], "x", 1), ssize_t(1));
    ::close(ends[0]);
    ::close(ends[1]);
    ::close(reader);
    QCOMPARE(QFileInfo(fifo).isFile(), false);
    QVERIFY(S_ISFIFO(statOf(fifo).st_mode));
    QCOMPARE(everythingIn(dir), QStringList{"list.txt"});

    // A full device says so.
    Result<OutputFile> full = OutputFile::begin(QStringLiteral("/dev/full"), Placing::Replace);
    // /dev/full opens like any device and refuses only the writing. As the pieces go straight
    // through, the error comes from append and does not wait for finish.
    QVERIFY(full.ok());
    const Done written = full->append("END\n");
    QCOMPARE(textOf(written), QStringLiteral("Cannot write file /dev/full:\nNo space left on device."));
    QVERIFY(S_ISCHR(statOf("/dev/full").st_mode));

    // A regular file is replaced whole, when finished.
    const QString file = dir.filePath("out.txt");
    writeBytes(file, "old\n");
    QVERIFY(!isWrittenInPlace(file));
    Result<OutputFile> replaced = OutputFile::begin(file, Placing::Replace);
    QVERIFY(replaced.ok());
    QVERIFY(!replaced->isWrittenInPlace());
    QVERIFY(replaced->append("new\n").ok());
    QCOMPARE(readBytes(file), QByteArray("old\n"));
    QVERIFY(replaced->finish().ok());
    QCOMPARE(readBytes(file), QByteArray("new\n"));
}

// As root a device made here stands for /dev/null: it is written into and
// stays a device. A folder or a socket takes no output at all.
void FilesWriteTest::outputIsNeverPlacedOverAFolderOrSocket()
{
    QTemporaryDir dir;
    // Making a device node needs privileges, so other users skip this part and go on with the
    // socket and the folder.
    if (::geteuid() == 0) {
        const QString null = dir.filePath("null");
        QCOMPARE(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        Result<OutputFile> output = OutputFile::begin(null, Placing::Replace);
        QVERIFY(output.ok());
        QVERIFY(output->append(QByteArray(100000, 'n')).ok());
        QVERIFY(output->finish().ok());
        QVERIFY(S_ISCHR(statOf(null).st_mode));
        // Removed again so that the listing at the end is the same for root and for other users.
        QVERIFY(QFile::remove(null));
    }
    const QString socketPath = dir.filePath("socket");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // Strictly smaller, so that a zero byte is left after the path. The address was cleared above,
    // so the copy needs no terminator of its own. A very long temporary folder path fails here
    // instead of being cut short.
    QVERIFY(std::size_t(encoded.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    // Binding is what creates the socket's entry in the folder. Nothing listens on it or connects
    // to it.
    QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const QString folder = dir.filePath("folder");
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    for (const QString &path : {socketPath, folder}) {
        // Even New gets a fault here and not NameTaken: the refusal comes from begin, before there
        // is any output to place.
        for (const Placing placing : {Placing::Replace, Placing::New}) {
            const Result<OutputFile> output = OutputFile::begin(path, placing);
            QVERIFY2(!output.ok(), qPrintable(path));
            QCOMPARE(std::get<FileFault>(output.fault()).what, FileFault::What::NotRegularFileToReplace);
            QCOMPARE(textOf(output),
                     "Cannot write file " + QDir::toNativeSeparators(path) + ":\nIt is not a regular file.");
        }
    }
    ::close(listening);
    // Closing the descriptor does not remove the entry, so a missing or changed one would be the
    // output's doing.
    QVERIFY(S_ISSOCK(statOf(socketPath).st_mode));
    QCOMPARE(everythingIn(dir), (QStringList{"folder", "socket"}));
}

// Links that lead back to themselves are named as such, as the list, the
// output and the page, and stay links.
void FilesWriteTest::linksThatGoRoundAreNamed()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("photos.txt");
    const QString second = dir.filePath("again.txt");
    // The first argument is where the link leads, the second the link itself: photos.txt leads to
    // again.txt and again.txt back to photos.txt.
    QVERIFY(QFile::link(second, first));
    QVERIFY(QFile::link(first, second));
    const QString expected = ":\nToo many levels of symbolic links.";
    QCOMPARE(textOf(readWholeFile(first)), "Cannot read file " + QDir::toNativeSeparators(first) + expected);
    // Synced, because that way of writing follows links and so runs into the loop.
    QCOMPARE(textOf(replaceFile(first, "page", Durability::Synced)),
             "Cannot write file " + QDir::toNativeSeparators(first) + expected);
    // (A new file never goes where a link is, looping or not: the name is taken.)
    const Result<OutputFile> output = OutputFile::begin(first, Placing::Replace);
    QVERIFY(!output.ok());
    QCOMPARE(std::get<FileFault>(output.fault()).systemError, ELOOP);
    QCOMPARE(textOf(output), "Cannot write file " + QDir::toNativeSeparators(first) + expected);
    QVERIFY(QFileInfo(first).isSymLink());
    QVERIFY(QFileInfo(second).isSymLink());
    // Both links lead to no file, so they are listed only because everythingIn asks for
    // QDir::System.
    QCOMPARE(everythingIn(dir), (QStringList{"again.txt", "photos.txt"}));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(FilesWriteTest)
#include "files_write_test.moc"
