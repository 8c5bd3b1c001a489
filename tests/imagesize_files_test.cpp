// The file reader on files that are not images or cannot be read, on a file
// larger than 4 GiB, and the stateful face that callers read after each call.
#include "imagesize/imagesize.h"
#include "imagesize_bothreaders.h"
#include "imagesize_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

constexpr qint64 kFiveGiB = qint64(5) << 30;

} // namespace

class FilesTest : public QObject
{
    Q_OBJECT

private slots:
    void resultsAreZeroBeforeTheFirstCall();
    void filesThatCannotBeSized_data();
    void filesThatCannotBeSized();
    void unreadableFile();
    void fileLargerThanFourGiB_data();
    void fileLargerThanFourGiB();
    void failedCallLeavesNoEarlierSize();

private:
    QTemporaryDir m_dir;
};

void FilesTest::resultsAreZeroBeforeTheFirstCall()
{
    QCOMPARE(ImageWidth(), 0);
    QCOMPARE(ImageHeight(), 0);
}

void FilesTest::filesThatCannotBeSized_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("missing directory on the way") << "missing/dir";
    QTest::newRow("directory") << "directory";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("pipe without writer") << "pipe";
    QTest::newRow("empty name") << "";
}

void FilesTest::filesThatCannotBeSized()
{
    QFETCH(QString, kind);
    QVERIFY(m_dir.isValid());
    const QString path = kind.isEmpty() ? QString() : m_dir.filePath(kind + "-" + QTest::currentDataTag());
    if (kind == "directory")
        QVERIFY(QDir().mkpath(path));
    if (kind == "empty")
        QVERIFY(writeBytesFile(path, {}));
    if (kind == "pipe")
        QCOMPARE(mkfifo(localPath(path).c_str(), 0600), 0);
    QCOMPARE(imageSizeOfFile(localPath(path)), ImageSize{});
    if (kind == "missing")
        QVERIFY(!QFile::exists(path));
}

void FilesTest::unreadableFile()
{
    const QString path = m_dir.filePath("unreadable.jpg");
    QVERIFY(writeBytesFile(path, plainJpeg(640, 480)));
    QCOMPARE(chmod(localPath(path).c_str(), 0), 0);
    if (QFile(path).open(QIODevice::ReadOnly))
        QSKIP("this user reads files without read permission (root)");
    QCOMPARE(imageSizeOfFile(localPath(path)), ImageSize{});
}

void FilesTest::fileLargerThanFourGiB_data()
{
    QTest::addColumn<Bytes>("start");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("PNG") << pngHeader(800, 600, 2) << 800 << 600;
    QTest::newRow("JPEG") << plainJpeg(640, 480) << 640 << 480;
    QTest::newRow("JPEG with a frame past 64 KiB")
        << startOfImage() + segmentOfLength(0xE2, 65535) + frame(0xC0, 641, 481) << 641 << 481;
    QTest::newRow("JPEG chain into the unwritten rest")
        << startOfImage() + segmentOfLength(0xE2, 65535) + segmentOfLength(0xE2, 65535) << 0 << 0;
}

void FilesTest::fileLargerThanFourGiB()
{
    QFETCH(Bytes, start);
    QFETCH(int, width);
    QFETCH(int, height);
    // A sparse file: only its start is written, the rest reads as zeros.
    const QString path = m_dir.filePath(QString("large-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytesFile(path, start));
    QFile file(path);
    QVERIFY(file.resize(kFiveGiB));
    QCOMPARE(QFileInfo(path).size(), kFiveGiB);
    QCOMPARE(imageSizeOfFile(localPath(path)), (ImageSize{width, height}));
    QVERIFY(QFile::remove(path));
}

void FilesTest::failedCallLeavesNoEarlierSize()
{
    const QString photo = m_dir.filePath("photo.jpg");
    const QString text = m_dir.filePath("notes.txt");
    QVERIFY(writeBytesFile(photo, plainJpeg(640, 480)));
    QVERIFY(writeBytesFile(text, Bytes{'n', 'o', 't', 'e', 's'}));

    GetImageSize(localPath(photo));
    QCOMPARE(ImageWidth(), 640);
    QCOMPARE(ImageHeight(), 480);
    GetImageSize(localPath(m_dir.filePath("missing.jpg")));
    QCOMPARE(ImageWidth(), 0);
    QCOMPARE(ImageHeight(), 0);

    GetImageSize(localPath(photo));
    GetImageSize(localPath(text));
    QCOMPARE(ImageWidth(), 0);
    QCOMPARE(ImageHeight(), 0);
}

QTEST_GUILESS_MAIN(FilesTest)
#include "imagesize_files_test.moc"
