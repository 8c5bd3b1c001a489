// The words of the file system's faults: every message as the user reads it,
// the system's text from the one thread-safe helper.
#include "files/systemerror.h"
#include "messages/faulttext.h"
#include "messages/filemessages.h"
#include "messages/runmessages.h"

#include <QTest>

#include <cerrno>
#include <thread>
#include <vector>

// Makes FileFault known to Qt's meta-type system, by which addColumn and QFETCH store a table cell
// and check its type. The macro has to stand at file scope, outside any class or function.
Q_DECLARE_METATYPE(FileFault)

class FilesFaultTextTest : public QObject
{
    Q_OBJECT

private slots:
    void faultsAreWorded_data();
    void faultsAreWorded();
    void folderNotListedIsWorded_data();
    void folderNotListedIsWorded();
    void systemTextsAreSafeOnEveryThread();
};

void FilesFaultTextTest::faultsAreWorded_data()
{
    using What = FileFault::What;
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<QString>("text");
    // The fields are the kind of fault, the path, an errno and a library's own cause. Here EACCES
    // supplies "Permission denied", and the wording adds the full stop.
    QTest::newRow("cannot read") << FileFault{What::CannotRead, "/home/u/FVN.ini", EACCES, {}}
                                 << "Cannot read file /home/u/FVN.ini:\nPermission denied.";
    QTest::newRow("not regular, read") << FileFault{What::NotRegularFile, "/dev/zero", 0, {}}
                                       << "Cannot read file /dev/zero:\nIt is not a regular file.";
    // The fifth field is the limit in bytes: 256 << 20 is 268435456, which the message gives as
    // 256 MiB.
    QTest::newRow("too large") << FileFault{What::TooLarge, "/dev/stdin", 0, {}, qint64(256) << 20}
                               << "Cannot read file /dev/stdin:\nIt holds more than 256 MiB, the most that is read of "
                                  "a list file or a page.";
    QTest::newRow("cannot write") << FileFault{What::CannotWrite, "/p/a.html", ENOSPC, {}}
                                  << "Cannot write file /p/a.html:\nNo space left on device.";
    // With errno 0 the words come from the cause, closed with a full stop in the same way.
    QTest::newRow("a library's cause") << FileFault{What::CannotWrite, "/p/a.html", 0, "Disk full"}
                                       << "Cannot write file /p/a.html:\nDisk full.";
    QTest::newRow("not regular, written") << FileFault{What::NotRegularFileToReplace, "/p/b.html", 0, {}}
                                          << "Cannot write file /p/b.html:\nIt is not a regular file.";
    // A folder that cannot be created is worded on one line, without a full stop at the end.
    QTest::newRow("folder") << FileFault{What::CannotCreateFolder, "/p/thumbs", ENOTDIR, {}}
                            << "Cannot create folder /p/thumbs: Not a directory";
    // For a listing, ENOENT has a sentence of its own in place of the system's "No such file or
    // directory".
    QTest::newRow("list") << FileFault{What::CannotList, "/p/", ENOENT, {}}
                          << "Cannot list folder /p/:\nThe directory does not exist.";
    QTest::newRow("exists") << FileFault{What::AlreadyExists, "/p/photos.txt", EEXIST, {}}
                            << "The file /p/photos.txt exists already.";
}

void FilesFaultTextTest::faultsAreWorded()
{
    QFETCH(FileFault, fault);
    QFETCH(QString, text);
    // Both entry points must give the same words: the one for file faults alone and the general
    // one that also words the faults of a Result.
    QCOMPARE(fileFaultText(fault), text);
    QCOMPARE(faultText(fault), text);
}

void FilesFaultTextTest::folderNotListedIsWorded_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing") << ENOENT << "The directory does not exist.";
    QTest::newRow("not a directory") << ENOTDIR << "It is not a directory.";
    QTest::newRow("not readable") << EACCES << "The directory cannot be read.";
}

void FilesFaultTextTest::folderNotListedIsWorded()
{
    QFETCH(int, error);
    QFETCH(QString, cause);
    // The inner fault has the path "gone/", but the message must show the full directory instead.
    const DirectoryNotListed fact{"/home/u/gone", {FileFault::What::CannotList, "gone/", error, {}}};
    QCOMPARE(messageText(fact), "The photo directory /home/u/gone cannot be listed:\n" + cause);
}

// The page threads word their faults at once: no text may stand in another's.
void FilesFaultTextTest::systemTextsAreSafeOnEveryThread()
{
    // The last number is no errno, so the fallback text is covered too.
    const std::vector<std::pair<int, QString>> expected{
        {ENOENT, "No such file or directory"}, {EACCES, "Permission denied"}, {EFBIG, "File too large"},
        {ENOSPC, "No space left on device"},   {ENOTDIR, "Not a directory"},  {12345, "Unknown error 12345"}};
    std::vector<std::thread> threads;
    // One counter per thread, so no two threads write the same element. They are compared only on
    // the main thread.
    std::vector<int> wrong(8, 0);
    for (std::size_t t = 0; t < wrong.size(); ++t) {
        // t is copied because the loop changes it; the vectors taken by reference outlive the
        // threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2000; ++round) {
                // Each thread starts one entry further on, so different texts are asked for at
                // once: in round 0 thread 0 takes ENOENT, thread 1 EACCES, and thread 7 wraps
                // round to EACCES.
                const auto &[error, text] = expected[(t + std::size_t(round)) % expected.size()];
                if (systemErrorText(error) != text)
                    ++wrong[t];
            }
        });
    }
    // Joining comes before the counters are read, and a thread still joinable when destroyed would
    // end the program.
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong, std::vector<int>(wrong.size(), 0));
}

QTEST_GUILESS_MAIN(FilesFaultTextTest)
#include "files_faulttext_test.moc"
