// Writing thumbnails: the format the name asks for, never over a file that is
// there or that appears meanwhile, the thumbnail folder made one level deep,
// and nothing half-made when the folder cannot be written.
#include "files/newfile.h"
#include "files/systemerror.h"
#include "thumbnail/thumbnail.h"
#include "thumbnail/thumbnailstages.h"
#include "thumbnail_pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Placer = Result<Placed> (*)(const QString &, QByteArrayView);

// placeNewFile's way on a file system without unnamed files.
Result<Placed> placeNewFileThroughHiddenName(const QString &path, QByteArrayView bytes)
{
    // Asks for the hidden name outright, so this way of writing is tested even where the file
    // system has unnamed files.
    return placeFile(path, bytes, Placing::NewThroughHiddenName, Durability::Synced);
}

// Its sides are 3 to 2, so a long side of 48 must give 48 x 32.
const QString kPhoto = thumbnailFixture(QStringLiteral("orientation-1.jpg"));  // 96 x 64

// Tests compare the whole reason, so cause has to match the system's error text to the letter, and
// the folder is put in native separators as in the message.
QString cannotCreate(const QString &folder, const char *cause)
{
    return QStringLiteral("Cannot create folder %1: %2").arg(QDir::toNativeSeparators(folder), QLatin1String(cause));
}

}  // namespace

// Lets a test table hold function pointers, so that the same tests run over both ways of placing a
// file.
Q_DECLARE_METATYPE(Placer)

class FilesTest : public QObject
{
    Q_OBJECT

private slots:
    void formatFromTheName_data();
    void formatFromTheName();
    void otherNamesAreNotMade_data();
    void otherNamesAreNotMade();
    void whatIsThereIsKept_data();
    void whatIsThereIsKept();
    void nameTakenWhileMaking_data();
    void nameTakenWhileMaking();
    void newFileIsWhole_data();
    void newFileIsWhole();
    void missingFolderIsMadeOneLevelDeep();
    void folderThatCannotBeWritten_data();
    void folderThatCannotBeWritten();
    void unreadablePhotoWritesNothing();
    void photosThatAreNotRegularFilesAreNotOpened_data();
    void photosThatAreNotRegularFilesAreNotOpened();
};

void FilesTest::formatFromTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow(".jpg") << "a_t.jpg" << QByteArray("jpeg");
    // The case of the extension must not matter, and .jpg and .jpeg have to lead to the same
    // format.
    QTest::newRow(".JPG") << "a_t.JPG" << QByteArray("jpeg");
    QTest::newRow(".jpeg") << "a_t.jpeg" << QByteArray("jpeg");
    QTest::newRow(".png") << "a_t.png" << QByteArray("png");
    QTest::newRow(".Png") << "a_t.Png" << QByteArray("png");
    QTest::newRow(".bmp") << "a_t.bmp" << QByteArray("bmp");
    QTest::newRow(".webp") << "a_t.webp" << QByteArray("webp");
}

void FilesTest::formatFromTheName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString thumbnail = dir.filePath(name);
    const ThumbnailResult result = makeThumbnail({kPhoto, thumbnail}, 48);
    QVERIFY2(result.ok(), qPrintable(reasonOf(result)));
    QCOMPARE(*result, ThumbnailOutcome::Made);
    QImageReader reader(thumbnail);
    // Makes the reader judge by the bytes and ignore the extension; the name would otherwise have
    // a say in the very format under test.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(48, 32));
    // The thumbnail is the sole entry, so no helper file was left beside it.
    QCOMPARE(folderEntries(dir.path()), QStringList{name});
    // Temporary files are commonly made for their owner alone. A thumbnail written by way of one
    // must still end up readable by others.
    QCOMPARE(QFileInfo(thumbnail).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

void FilesTest::otherNamesAreNotMade_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".gif") << "a_t.gif";
    QTest::newRow(".tif") << "a_t.tif";
    QTest::newRow("no extension") << "a_t";
    // Ends in the letters jpg but has no extension, so comparing the last letters without the dot
    // would wrongly accept it.
    QTest::newRow("jpg without its dot") << "a_tjpg";
    QTest::newRow("a name ending in a dot") << "a_t.";
}

// Refused before anything is read or made, the thumbnail folder included.
void FilesTest::otherNamesAreNotMade()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString thumbnail = dir.filePath(QStringLiteral("thumbs/") + name);
    const ThumbnailResult result = makeThumbnail({kPhoto, thumbnail}, 48);
    QVERIFY(!result.ok());
    QCOMPARE(reasonOf(result),
             QStringLiteral("Cannot make thumbnail %1: its name must end in .jpg, .jpeg, .png, .bmp or .webp")
                 .arg(QDir::toNativeSeparators(thumbnail)));
    QCOMPARE(folderEntries(dir.path()), QStringList());
}

void FilesTest::whatIsThereIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a thumbnail of another size") << "thumbnail";
    QTest::newRow("bytes that are no image") << "bytes";
    QTest::newRow("an empty file") << "empty";
    QTest::newRow("a folder") << "folder";
    // QFile::exists follows links and returns false for this one, so a plain existence check would
    // take the name for free. It has to count as taken.
    QTest::newRow("a link that leads nowhere") << "broken link";
}

// Left byte for byte, and not even touched.
void FilesTest::whatIsThereIsKept()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString thumbnail = dir.filePath(QStringLiteral("a_t.jpg"));
    // Stays empty for the kind "empty", which goes through the last branch below and becomes a
    // file of no bytes.
    QByteArray bytes;
    if (kind == QLatin1String("thumbnail"))
        bytes = fileBytes(thumbnailFixture(QStringLiteral("progressive.jpg")));
    else if (kind == QLatin1String("bytes"))
        bytes = "the user's own thumbnail";
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a_t.jpg")));
    else if (kind == QLatin1String("broken link"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere.jpg")), thumbnail));
    else
        QVERIFY(writeBytes(thumbnail, bytes));
    const QFileInfo before(thumbnail);
    const QDateTime modified = before.lastModified();

    const ThumbnailResult result = makeThumbnail({kPhoto, thumbnail}, 48);
    QVERIFY2(result.ok(), qPrintable(reasonOf(result)));
    QCOMPARE(*result, ThumbnailOutcome::Kept);
    // A folder and a broken link have no bytes to compare, so they are left to the checks below.
    if (before.isFile())
        QCOMPARE(fileBytes(thumbnail), bytes);
    // Asks through a new QFileInfo, because before may answer from its cache and hide a change.
    QCOMPARE(QFileInfo(thumbnail).lastModified(), modified);
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("a_t.jpg")});
}

void FilesTest::nameTakenWhileMaking_data()
{
    QTest::addColumn<Placer>("place");
    // newFileIsWhole runs over these rows too, so a third way of placing a file added here is
    // covered by both tests.
    QTest::newRow("unnamed file") << &placeNewFile;
    QTest::newRow("hidden name") << &placeNewFileThroughHiddenName;
}

// The steps of makeThumbnail one by one, with a file appearing under the name
// after the check found it free: that file wins.
void FilesTest::nameTakenWhileMaking()
{
    QFETCH(Placer, place);
    QTemporaryDir dir;
    const QString thumbnail = dir.filePath(QStringLiteral("a_t.png"));
    // The name has to be free at this point, or the test would not reach the case it is for: a
    // name lost between this check and the placing.
    QVERIFY(!nameTaken(thumbnail));
    const Result<QImage> rendered = renderThumbnail(kPhoto, 48);
    QVERIFY2(rendered.ok(), qPrintable(reasonOf(rendered)));
    // The format comes from the thumbnail's name, as in makeThumbnail, and the bytes stay in
    // memory until place is called. Nothing claims the name before then.
    const Result<QByteArray> encoded = encodeThumbnail(*rendered, thumbnailFormat(thumbnail), thumbnail);
    QVERIFY(encoded.ok() && !encoded->isEmpty());

    const QByteArray theirs("written by someone else meanwhile");
    QVERIFY(writeBytes(thumbnail, theirs));
    const Result<Placed> placed = place(thumbnail, *encoded);
    // Losing the name is no fault: the result is ok and its value says NameTaken. That is why both
    // are checked.
    QVERIFY(placed.ok());
    QCOMPARE(*placed, Placed::NameTaken);
    QCOMPARE(fileBytes(thumbnail), theirs);
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("a_t.png")});
}

void FilesTest::newFileIsWhole_data()
{
    // The column place and its rows are shared, so a change to them there reaches this test as
    // well.
    nameTakenWhileMaking_data();
}

void FilesTest::newFileIsWhole()
{
    QFETCH(Placer, place);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.bin"));
    QByteArray bytes(3 << 20, '\0');
    // k * 7 repeats every 256 bytes, which alone would make all blocks of 4096 bytes alike. Adding
    // k / 4096 moves each block on by one: byte 0 is 0, byte 4096 is 28672 + 1, which leaves 1 in
    // a char. A block swapped with its neighbour therefore shows in the comparison.
    for (qsizetype k = 0; k < bytes.size(); ++k)
        bytes[k] = char(k * 7 + k / 4096);
    const Result<Placed> placed = place(path, bytes);
    QVERIFY(placed.ok());
    QCOMPARE(*placed, Placed::Written);
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("new.bin")});
}

void FilesTest::missingFolderIsMadeOneLevelDeep()
{
    QTemporaryDir dir;
    const QString thumbnail = dir.filePath(QStringLiteral("thumbs/a_t.jpg"));
    const ThumbnailResult made = makeThumbnail({kPhoto, thumbnail}, 48);
    QVERIFY2(made.ok() && *made == ThumbnailOutcome::Made, qPrintable(reasonOf(made)));
    QVERIFY(QFileInfo(thumbnail).isFile());

    // Here site is missing too, so two levels would have to be made. The reason names site/thumbs,
    // the folder asked for, and not the missing parent.
    const QString deeper = dir.filePath(QStringLiteral("site/thumbs/a_t.jpg"));
    const ThumbnailResult result = makeThumbnail({kPhoto, deeper}, 48);
    QVERIFY(!result.ok());
    QCOMPARE(reasonOf(result), cannotCreate(dir.filePath(QStringLiteral("site/thumbs")), "No such file or directory"));
    // thumbs comes from the first half of the test; site must not have been made on the way to
    // failing.
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("thumbs")});
}

void FilesTest::folderThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("thumbnail");  // below the temporary folder, which holds a file "plain"
    QTest::addColumn<QString>("folder");     // the folder the reason names
    // chmod does not stop root, who runs the suites in CI; a regular file does.
    QTest::newRow("the folder is a regular file") << "plain/a_t.jpg"
                                                  << "plain";
    // The reason names plain/thumbs, the folder that was to be made, although it is plain that
    // stands in the way.
    QTest::newRow("its parent is a regular file") << "plain/thumbs/a_t.jpg"
                                                  << "plain/thumbs";
}

void FilesTest::folderThatCannotBeWritten()
{
    QFETCH(QString, thumbnail);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QVERIFY(writeBytes(plain, "a file, not a folder"));

    const ThumbnailResult result = makeThumbnail({kPhoto, dir.filePath(thumbnail)}, 48);
    QVERIFY(!result.ok());
    QCOMPARE(reasonOf(result), cannotCreate(dir.filePath(folder), "Not a directory"));
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("plain")});
    // The file in the way must come through unchanged, neither replaced by a folder nor emptied.
    QCOMPARE(fileBytes(plain), QByteArray("a file, not a folder"));

    // Writing there straight away fails as plainly, for both ways of writing.
    for (const Placer place : {&placeNewFile, &placeNewFileThroughHiddenName}) {
        // place is called without the step that makes the folder, so the failure now comes from
        // the write. Its fault names the whole path of the file, where the reason above named the
        // folder.
        const Result<Placed> placed = place(dir.filePath(thumbnail), "bytes");
        QVERIFY(!placed.ok());
        // std::get throws if the fault is of another type, so a fault from some other step would
        // not pass.
        const FileFault &fault = std::get<FileFault>(placed.fault());
        QCOMPARE(fault.what, FileFault::What::CannotWrite);
        QCOMPARE(fault.path, dir.filePath(thumbnail));
        QCOMPARE(systemErrorText(fault.systemError), QStringLiteral("Not a directory"));
    }
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("plain")});
}

void FilesTest::unreadablePhotoWritesNothing()
{
    QTemporaryDir dir;
    const QString photo = thumbnailFixture(QStringLiteral("not-an-image.jpg"));
    const ThumbnailResult result = makeThumbnail({photo, dir.filePath(QStringLiteral("a_t.jpg"))}, 48);
    QVERIFY(!result.ok());
    // Compares the reason as far as the colon, which fixes the photo it names and leaves the cause
    // after it open.
    QVERIFY2(reasonOf(result).startsWith(QStringLiteral("Cannot read photo %1: ").arg(QDir::toNativeSeparators(photo))),
             qPrintable(reasonOf(result)));
    QCOMPARE(folderEntries(dir.path()), QStringList());
}

void FilesTest::photosThatAreNotRegularFilesAreNotOpened_data()
{
    // fifo and folder are made by the test itself. Any other kind is the path of a device, to
    // which the photo's name becomes a link, so the photo has to be judged by what the link leads
    // to.
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe that no one writes") << "fifo";
    QTest::newRow("a device that never ends") << "/dev/zero";
    QTest::newRow("a device that is always empty") << "/dev/null";
    QTest::newRow("a folder") << "folder";
}

// A pipe under a photo's name would keep the open waiting for a writer, a
// device would be read for ever: the photo fails at once, and nothing is written.
void FilesTest::photosThatAreNotRegularFilesAreNotOpened()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("x.jpg"));
    // The mode 0600 is octal and lets the owner read and write, which the test needs to open the
    // writing end further down.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(photo).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.jpg")));
    else
        QVERIFY(QFile::link(kind, photo));
    const QString thumbnail = dir.filePath(QStringLiteral("thumbs/x_t.jpg"));
    // Runs on its own thread so that the test can notice a photo that keeps its reader waiting.
    // Without std::launch::async the call could be deferred, and wait_for would then never report
    // it ready.
    auto made = std::async(std::launch::async, [&] { return makeThumbnail({photo, thumbnail}, 48); });
    if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A writer that comes and goes lets the waiting open end.
        if (kind == QLatin1String("fifo"))
            ::close(::open(QFile::encodeName(photo).constData(), O_WRONLY));
        // The task uses photo and thumbnail by reference, and QFAIL returns from the test, so the
        // task has to end first.
        made.wait();
        QFAIL("the photo was waited on");
    }
    const ThumbnailResult result = made.get();
    QCOMPARE(reasonOf(result),
             QStringLiteral("Cannot read photo %1: it is not a regular file").arg(QDir::toNativeSeparators(photo)));
    // The photo is refused before a thumbnail appears under its name, so a failed job leaves that
    // name free for a later run.
    QVERIFY(!QFile::exists(thumbnail));
}

QTEST_GUILESS_MAIN(FilesTest)
#include "thumbnail_files_test.moc"
