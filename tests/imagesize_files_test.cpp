// The file reader on files that are not images or cannot be read, on a file
// larger than 4 GiB, and on a file read right after another one.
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

}  // namespace

class FilesTest : public QObject
{
    Q_OBJECT

private slots:
    void filesThatCannotBeSized_data();
    void filesThatCannotBeSized();
    void unreadableFile();
    void fileLargerThanFourGiB_data();
    void fileLargerThanFourGiB();
    void nothingOfAnEarlierFileIsSeen_data();
    void nothingOfAnEarlierFileIsSeen();

private:
    QTemporaryDir m_dir;
};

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

void FilesTest::nothingOfAnEarlierFileIsSeen_data()
{
    QTest::addColumn<Bytes>("earlier");
    QTest::addColumn<Bytes>("later");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    const Bytes photo = plainJpeg(640, 480);
    const Bytes longPhoto = startOfImage() + segmentOfLength(0xE2, 65000) + frame(0xC0, 641, 481) + scanAndEnd();
    // No bytes: the later file is not written, so it is missing.
    QTest::newRow("missing file after a photo") << photo << Bytes{} << 0 << 0;
    QTest::newRow("text file after a photo") << photo << Bytes{'n', 'o', 't', 'e', 's'} << 0 << 0;
    // Stale bytes of the earlier file past the later one's end would give
    // the earlier height, or lead the walk to the earlier frame header.
    QTest::newRow("short PNG after a PNG: its height reads as 0")
        << pngHeader(800, 600, 2) << cutAt(pngHeader(300, 200, 2), 20) << 300 << 0;
    QTest::newRow("JPEG cut before its frame after the whole file") << longPhoto << cutAt(longPhoto, 65000) << 0 << 0;
    QTest::newRow("WebP cut in its canvas after a whole one")
        << webpAnimation(803, 603, 400, 300) << cutAt(webpAnimation(803, 603, 400, 300), 27) << 0 << 0;
}

// Each call reads its own file alone: an earlier call's size, or its bytes,
// never reach the next call's answer.
void FilesTest::nothingOfAnEarlierFileIsSeen()
{
    QFETCH(Bytes, earlier);
    QFETCH(Bytes, later);
    QFETCH(int, width);
    QFETCH(int, height);
    const QString earlierPath = m_dir.filePath(QString("earlier-%1").arg(QTest::currentDataTag()));
    const QString laterPath = m_dir.filePath(QString("later-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytesFile(earlierPath, earlier));
    if (!later.empty())
        QVERIFY(writeBytesFile(laterPath, later));

    QVERIFY(imageSizeOfFile(localPath(earlierPath)) != ImageSize{});
    QCOMPARE(imageSizeOfFile(localPath(laterPath)), (ImageSize{width, height}));
}

QTEST_GUILESS_MAIN(FilesTest)
#include "imagesize_files_test.moc"
