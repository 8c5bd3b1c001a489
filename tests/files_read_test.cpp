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

QTEST_GUILESS_MAIN(FilesReadTest)
#include "files_read_test.moc"
