// Reading a file: whole, or the first lines of a line file only, and opening
// one for a reader of its own; regular files only where a pipe would block.
#include "files/readfile.h"
#include "messages/faulttext.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class FilesReadTest : public QObject
{
    Q_OBJECT

private slots:
    void missingFileCannotBeRead_data();
    void missingFileCannotBeRead();
    void readingStopsAfterTheLinesWanted();
    void wholeFileIsReadFromAPipeToo();
    void openedFileReadsThroughItsDevice();
    void onlyRegularFilesAreOpened();
    void readingStopsAtTheLimit_data();
    void readingStopsAtTheLimit();
    void namedPipesAndDevicesAreNeverWaitedOn();
    void descriptorsAreReadOnlyWhenNamedAsSuch();
};

void FilesReadTest::missingFileCannotBeRead_data()
{
    QTest::addColumn<bool>("linesOnly");
    QTest::newRow("whole") << false;
    QTest::newRow("first lines") << true;
}

void FilesReadTest::missingFileCannotBeRead()
{
    QFETCH(bool, linesOnly);
    QTemporaryDir dir;
    const QString path = dir.filePath("none.ini");
    const Result<QByteArray> read = linesOnly ? readFileLines(path) : readWholeFile(path);
    QVERIFY(!read.ok());
    const FileFault &fault = std::get<FileFault>(read.fault());
    QCOMPARE(fault.what, FileFault::What::CannotRead);
    QCOMPARE(fault.path, path);
    QCOMPARE(fault.systemError, ENOENT);
    QCOMPARE(faultText(read.fault()),
             "Cannot read file " + QDir::toNativeSeparators(path) + ":\nNo such file or directory.");
}

void FilesReadTest::readingStopsAfterTheLinesWanted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.ini");
    QByteArray bytes = "a\r\nb\rc\r\n";
    bytes.append(QByteArray(1 << 20, 'x'));  // a megabyte of line that is never wanted
    writeBytes(path, bytes);
    const Result<QByteArray> read = readFileLines(path, 3);
    QVERIFY(read.ok());
    QCOMPARE(*read, QByteArray("a\r\nb\rc\r"));
    QCOMPARE(textFileLines(*read), (QStringList{"a", "b", "c"}));
    QCOMPARE(textFileLines(*readFileLines(path, 5)).size(), 4);
    QCOMPARE(textFileLines(*readFileLines(path, 0)), QStringList{});
    QCOMPARE(*readFileLines(path), bytes);
}

// A list given as the shell's <(...) is a pipe: read whole like a file.
void FilesReadTest::wholeFileIsReadFromAPipeToo()
{
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    const QByteArray bytes = QByteArray("image=\"a.jpg\"\n").repeated(1000);
    QCOMPARE(::write(ends[1], bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(ends[1]);
    const Result<QByteArray> read = readWholeFile(QStringLiteral("/dev/fd/%1").arg(ends[0]));
    ::close(ends[0]);
    QVERIFY(read.ok());
    QCOMPARE(*read, bytes);

    QTemporaryDir dir;
    const Result<QByteArray> folder = readWholeFile(dir.path());
    QVERIFY(!folder.ok());
    QCOMPARE(std::get<FileFault>(folder.fault()).systemError, EISDIR);
}

void FilesReadTest::openedFileReadsThroughItsDevice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FVN.ini");
    writeBytes(path, "FVN1.0\r\nline\r\n");
    QFile file(path);
    QVERIFY(openForReading(file).ok());
    QVERIFY(file.isOpen());
    QCOMPARE(file.read(6), QByteArray("FVN1.0"));
    QCOMPARE(file.readAll(), QByteArray("\r\nline\r\n"));
    QVERIFY(file.atEnd());

    QFile missing(dir.filePath("none.ini"));
    const Done opened = openForReading(missing);
    QVERIFY(!opened.ok());
    QCOMPARE(std::get<FileFault>(opened.fault()).systemError, ENOENT);
    QVERIFY(!missing.isOpen());
}

void FilesReadTest::onlyRegularFilesAreOpened()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.ini");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {pipe, dir.path(), QStringLiteral("/dev/zero")}) {
        QFile file(path);
        const Done opened = openForReading(file);
        QVERIFY2(!opened.ok(), qPrintable(path));
        QCOMPARE(std::get<FileFault>(opened.fault()).what, FileFault::What::NotRegularFile);
        QCOMPARE(faultText(opened.fault()),
                 "Cannot read file " + QDir::toNativeSeparators(path) + ":\nIt is not a regular file.");
        QVERIFY(!file.isOpen());
    }
}

void FilesReadTest::readingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("way");  // whole, lines, pipe
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("tooLarge");
    for (const char *way : {"whole", "lines", "pipe"}) {
        QTest::addRow("%s, at the limit", way) << QString::fromLatin1(way) << 1000 << false;
        QTest::addRow("%s, one byte past it", way) << QString::fromLatin1(way) << 1001 << true;
        QTest::addRow("%s, far past it", way) << QString::fromLatin1(way) << 50000 << true;
    }
}

// No file is read without end: past its limit, the file is named.
void FilesReadTest::readingStopsAtTheLimit()
{
    QFETCH(QString, way);
    QFETCH(int, size);
    QFETCH(bool, tooLarge);
    constexpr qsizetype limit = 1000;
    const QByteArray bytes(size, 'x');  // one line without end
    QTemporaryDir dir;
    QString path = dir.filePath("photos.txt");
    Result<QByteArray> read = QByteArray();
    if (way == "pipe") {
        int ends[2];
        QCOMPARE(::pipe(ends), 0);
        // A writer that goes on past what the pipe holds: the read stops all the same.
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::close(ends[0]);
            const ssize_t written = ::write(ends[1], bytes.constData(), std::size_t(bytes.size()));
            ::_exit(written == bytes.size() ? 0 : 1);
        }
        ::close(ends[1]);
        path = QStringLiteral("/dev/fd/%1").arg(ends[0]);
        read = readWholeFile(path, Readable::FileOrNamedDescriptor, limit);
        ::close(ends[0]);
        ::waitpid(writer, nullptr, 0);
    } else {
        writeBytes(path, bytes);
        read = way == "whole" ? readWholeFile(path, Readable::RegularFile, limit) : readFileLines(path, 3, limit);
    }
    if (!tooLarge) {
        if (!read.ok())
            QFAIL(qPrintable(faultText(read.fault())));
        QCOMPARE(*read, bytes);
        return;
    }
    QVERIFY(!read.ok());
    const FileFault &fault = std::get<FileFault>(read.fault());
    QCOMPARE(fault.what, FileFault::What::TooLarge);
    QCOMPARE(fault.sizeLimit, limit);
    QCOMPARE(faultText(read.fault()),
             "Cannot read file " + QDir::toNativeSeparators(path)
                 + ":\nIt holds more than 1000 bytes, the most that is read of a list "
                   "file or a page.");
}

// A FIFO or a device under a name of its own is refused at once, whoever
// writes to it or not: reading one could wait, or never end.
void FilesReadTest::namedPipesAndDevicesAreNeverWaitedOn()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("photos.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const Readable readable : {Readable::RegularFile, Readable::FileOrNamedDescriptor}) {
        for (const QString &path : {pipe, QStringLiteral("/dev/zero")}) {
            const Result<QByteArray> read = readWholeFile(path, readable);
            QVERIFY2(!read.ok(), qPrintable(path));
            QCOMPARE(std::get<FileFault>(read.fault()).what, FileFault::What::NotRegularFile);
            QCOMPARE(faultText(read.fault()),
                     "Cannot read file " + QDir::toNativeSeparators(path) + ":\nIt is not a regular file.");
        }
    }
    // The wholeFileLimit of lists and pages: far more than any gallery's, far less than a runaway read takes.
    QCOMPARE(wholeFileLimit, qsizetype(256) << 20);
}

// /dev/stdin and /dev/fd/N are read as the descriptors they name, where a
// list is wanted; a page, which is replaced afterwards, must be a regular file.
void FilesReadTest::descriptorsAreReadOnlyWhenNamedAsSuch()
{
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    QCOMPARE(::write(ends[1], "END\n", 4), ssize_t(4));
    ::close(ends[1]);
    const QString named = QStringLiteral("/proc/self/fd/%1").arg(ends[0]);
    const Result<QByteArray> page = readWholeFile(named, Readable::RegularFile);
    QVERIFY(!page.ok());
    QCOMPARE(std::get<FileFault>(page.fault()).what, FileFault::What::NotRegularFile);
    const Result<QByteArray> list = readWholeFile(named, Readable::FileOrNamedDescriptor);
    ::close(ends[0]);
    QVERIFY(list.ok());
    QCOMPARE(*list, QByteArray("END\n"));
}

QTEST_GUILESS_MAIN(FilesReadTest)
#include "files_read_test.moc"
