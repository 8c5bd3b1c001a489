/*
 * Drives a real Form1 through the actions of its File List and checks what reaches the box, the
 * disk and the user. Each test gets its own temporary folder, with XDG_STATE_HOME pointing into
 * it, so the copy kept on closing stays apart from the user's own and from other tests'. The form
 * talks to FakeDialogs, which takes its answers from m_dialogs.fileNames and records there what
 * was asked and told. A test therefore sets fileNames before it triggers an action and reads
 * messages after it. Calling makeForm() again stands for starting the program anew over the same
 * state folder.
 */
#include "app/dialogstartfolder.h"
#include "app/form1.h"
#include "app/multilinebox.h"
#include "fakedialogs.h"
#include "metadata_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// A file that cannot be read gives a text naming it, so that a comparison fails with the path in
// its output instead of passing for an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot read " + path.toUtf8() + ")";
    return file.readAll();
}

// Replaces whatever the file held; true only when every byte was taken.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The status starts zeroed, so a path that cannot be looked up gives 0, which the caller checks
// for.
ino_t inodeOf(const QString &path)
{
    struct stat status {
    };
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_ino;
}

// In the box's own form: CR LF between the lines and none after END. The accented letter and the
// curly quotes make a wrong encoding show in the comparisons.
const QString typedList = QStringLiteral("photo=\"IMG_1.jpg\"\r\nthumb=\"IMG_1t.jpg\"\r\nalt=\"Lago de Atitlán\"\r\n"
                                         "Evening over the lake, “San Pedro” beyond\r\n<br>\r\nEND");

}  // namespace

// The File List's context menu: list files opened and saved as the command
// line reads and writes them, and the copy kept on closing brought back.
class FileListMenuTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every test function, and around each data row of
    // one.
    void init();
    void cleanup();
    void menuAddsTheListEntriesToTheFileListOnly();
    void openReadsAListFileAsOneUndoStep_data();
    void openReadsAListFileAsOneUndoStep();
    void saveWritesTheListFileByteForByte();
    void failingOpenOrSaveGivesOneMessage();
    void closingKeepsTheListAndRestoreBringsItBack();
    void closingWithTheSameListLeavesTheCopyUntouched();
    void closingWithAnEmptyListKeepsNothing();
    void closingWhereNoCopyCanBeKeptAsksNothing();
    void addNewPhotosKeepsEveryTypedByteAsOneUndoStep();
    void addNewPhotosTakesThePhotosTextsReadGraphicsDirectoryNot();

private:
    void makeForm();
    // The File List's context menu as the user opens it: its entries, by
    // object name, with whether each is enabled.
    QMap<QString, bool> menuEntries(MultiLineBox *box);
    void trigger(const char *entry);
    QString statePath() const { return m_dir->path() + QStringLiteral("/state"); }
    QString copyPath() const { return statePath() + QStringLiteral("/folvane/filelist.txt"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;
    // The form's FakeDialogs holds the address of this record, so the form must go first. Members
    // are destroyed in reverse order, which would take the record before m_form; cleanup() resets
    // the form ahead of that.
    FakeDialogs::Record m_dialogs;
};

void FileListMenuTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The state folder does not exist yet: closing makes it.
    qputenv("XDG_STATE_HOME", QFile::encodeName(statePath()));
    // Made only after the variable is set, so that the form cannot meet the user's own state
    // folder.
    makeForm();
}

void FileListMenuTest::cleanup()
{
    // The form goes while its folder is still there.
    m_form.reset();
    m_dir.reset();
}

// Clears the record first, so that messages counted after a restart come from the new form only.
// The assignment deletes the previous form once the new one is built.
void FileListMenuTest::makeForm()
{
    m_dialogs = {};
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Sends the box a context menu event and reads the popup from a timer, since the menu may hold up
// the call that opens it. Use this to see what the user is offered; trigger() goes past the menu.
QMap<QString, bool> FileListMenuTest::menuEntries(MultiLineBox *box)
{
    QMap<QString, bool> entries;
    bool seen = false;
    // Set before the event is sent: if the menu runs its own event loop, sendEvent() returns only
    // after the menu is closed, and this callback is what closes it.
    QTimer::singleShot(0, box, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (const QAction *action : menu->actions()) {
            // Separators and other actions without an object name could not be looked up, so they
            // are left out.
            if (!action->objectName().isEmpty())
                entries.insert(action->objectName(), action->isEnabled());
        }
        menu->close();
        seen = true;
    });
    // The viewport is the widget that gets mouse and context menu events in a scroll area, so the
    // event goes there and not to the box itself.
    const QPoint inside = box->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, box->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(box->viewport(), &click);
    // If the menu did not block, this waits for the timer. The lambda is needed because
    // QTRY_VERIFY returns without a value on failure, which a function returning a map does not
    // allow.
    [&] { QTRY_VERIFY(seen); }();
    return entries;
}

// Finds the action among those attached to the box and fires it without opening the menu. An
// unknown name fails the test, with that name as the message.
void FileListMenuTest::trigger(const char *entry)
{
    for (QAction *action : m_form->TextFileList->actions()) {
        if (action->objectName() == QLatin1String(entry)) {
            action->trigger();
            return;
        }
    }
    QFAIL(entry);
}

void FileListMenuTest::menuAddsTheListEntriesToTheFileListOnly()
{
    // The first two names belong to Qt's standard edit menu: the list's entries must be added to
    // it, not put in its place.
    const QMap<QString, bool> entries = menuEntries(m_form->TextFileList);
    QVERIFY(entries.contains("edit-undo"));
    QVERIFY(entries.contains("select-all"));
    QCOMPARE(entries.value("openPhotoList"), true);
    QCOMPARE(entries.value("savePhotoListAs"), true);
    QCOMPARE(entries.value("addNewPhotos"), true);
    // Nothing was kept yet.
    QVERIFY(entries.contains("restoreLastFileList"));
    QCOMPARE(entries.value("restoreLastFileList"), false);

    // The output box is of the same class, so this shows that the entries belong to one box and
    // not to the class.
    const QMap<QString, bool> outputEntries = menuEntries(m_form->TextDebug);
    QVERIFY(outputEntries.contains("edit-undo"));
    QVERIFY(!outputEntries.contains("openPhotoList"));
    QVERIFY(!outputEntries.contains("restoreLastFileList"));

    // Both file dialogs start in the dialogs' folder and show list files.
    trigger("openPhotoList");
    trigger("savePhotoListAs");
    // Worked out with the program's own function, so the check holds wherever the test program
    // lies.
    const QString startFolder = dialogStartFolder(QCoreApplication::applicationDirPath(), QDir::currentPath());
    QCOMPARE(m_dialogs.askedFilters, QStringList({"*.txt", "*.txt"}));
    QCOMPARE(m_dialogs.askedDirs, QStringList({startFolder, startFolder}));
    // The fake was given no file names, so neither action had a file to work on: the box stays
    // empty and nothing is told.
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(m_form->TextFileList->text(), QString());
}

// Each row pairs a file's raw bytes with the text the box must show, where line ends are CR LF
// whatever the file used.
void FileListMenuTest::openReadsAListFileAsOneUndoStep_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8, LF") << QByteArray("photo=\"Lago.jpg\"\nalt=\"Lago de Atitl\xc3\xa1n\"\n<br>\nEND\n")
                               << QStringLiteral("photo=\"Lago.jpg\"\r\nalt=\"Lago de Atitlán\"\r\n<br>\r\nEND\r\n");
    // The byte E1 before an n is not valid UTF-8, and 93 and 94 are the curly quotes of
    // windows-1252.
    QTest::newRow("windows-1252, CR LF")
        << QByteArray("photo=\"Lago.jpg\"\r\nalt=\"Lago de Atitl\xe1n \x93San Pedro\x94\"\r\n<br>\r\nEND\r\n")
        << QStringLiteral("photo=\"Lago.jpg\"\r\nalt=\"Lago de Atitlán “San Pedro”\"\r\n<br>\r\nEND\r\n");
    // "à", a no-break space and "»" are also one UTF-8 character; the other
    // lines show the file to be windows-1252.
    QTest::newRow("windows-1252 French, a line that is also UTF-8")
        << QByteArray("photo=\"March\xE9.jpg\"\r\nalt=\"Le march\xE9 d'Aix\"\r\n\xAB\xA0Les olives\r\n"
                      "et voil\xE0\xA0\xBB\r\nEND\r\n")
        << QStringLiteral("photo=\"Marché.jpg\"\r\nalt=\"Le marché d'Aix\"\r\n«\u00a0Les olives\r\n"
                          "et voilà\u00a0»\r\nEND\r\n");
    // The reverse case: the first two lines hold valid UTF-8 letters and stay UTF-8, while FC and
    // DF in the third are not valid there, so that line alone is read as windows-1252.
    QTest::newRow("UTF-8 German, one windows-1252 line")
        << QByteArray(
               "photo=\"K\xC3\xB6ln.jpg\"\nalt=\"Gro\xC3\x9Fstadt K\xC3\xB6ln\"\nGr\xFC\xDF Gott vom Rhein\nEND\n")
        << QStringLiteral("photo=\"Köln.jpg\"\r\nalt=\"Großstadt Köln\"\r\nGrüß Gott vom Rhein\r\nEND\r\n");
}

void FileListMenuTest::openReadsAListFileAsOneUndoStep()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = m_dir->filePath("photos.txt");
    QVERIFY(writeBytes(path, bytes));

    // Into the empty box first, then over a list the user typed: each can be undone.
    MultiLineBox *list = m_form->TextFileList;
    // One name for each of the two openings below.
    m_dialogs.fileNames = QStringList{path, path};
    trigger("openPhotoList");
    QCOMPARE(list->text(), text);
    // The undo shortcut is sent as a key press, so the box needs the focus.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->text(), QString());

    list->setText(typedList);
    trigger("openPhotoList");
    QCOMPARE(list->text(), text);
    // One undo must bring back the whole typed list: had clearing and inserting been separate
    // steps, the box would be empty here.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->text(), typedList);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(list->text(), text);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void FileListMenuTest::saveWritesTheListFileByteForByte()
{
    MultiLineBox *list = m_form->TextFileList;
    list->setText(typedList);
    const QString saved = m_dir->filePath("saved.txt");
    const QString again = m_dir->filePath("again.txt");
    // The file exists beforehand, so the comparison also shows that saving replaces the old text
    // and does not add to it.
    QVERIFY(writeBytes(saved, "an older list\n"));
    // Taken in order: the first save, the opening, then the second save.
    m_dialogs.fileNames = QStringList{saved, saved, again};
    trigger("savePhotoListAs");
    // UTF-8, every line ending in LF, as folvane list -o writes a list.
    QCOMPARE(bytesOf(saved),
             QByteArray("photo=\"IMG_1.jpg\"\nthumb=\"IMG_1t.jpg\"\nalt=\"Lago de Atitl\xc3\xa1n\"\n"
                        "Evening over the lake, \xe2\x80\x9cSan Pedro\xe2\x80\x9d beyond\n<br>\nEND\n"));

    // Read back and saved again, the list file is the same to the byte.
    list->setText(QString());
    // The opened text has a line end after END, which typedList lacks, so the second save also
    // shows that no further one is added.
    trigger("openPhotoList");
    trigger("savePhotoListAs");
    QCOMPARE(bytesOf(again), bytesOf(saved));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void FileListMenuTest::failingOpenOrSaveGivesOneMessage()
{
    MultiLineBox *list = m_form->TextFileList;
    list->setText(typedList);
    // The parent folder does not exist, so both writing and reading fail, whoever runs the test.
    const QString missing = m_dir->filePath("no-folder/photos.txt");
    m_dialogs.fileNames = QStringList{missing};
    trigger("savePhotoListAs");
    QCOMPARE(m_dialogs.messages.size(), 1);
    // Only the start is compared, as the reason after the line break can differ between systems.
    QVERIFY2(m_dialogs.messages.at(0).startsWith("Cannot write file " + missing + ":\n"),
             qPrintable(m_dialogs.messages.at(0)));
    QVERIFY(!QFile::exists(missing));

    m_dialogs.fileNames = QStringList{missing};
    trigger("openPhotoList");
    // The record was not cleared, so the message for opening is the second one.
    QCOMPARE(m_dialogs.messages.size(), 2);
    QVERIFY2(m_dialogs.messages.at(1).startsWith("Cannot read file " + missing + ":\n"),
             qPrintable(m_dialogs.messages.at(1)));
    // A failed opening must leave the typed list in the box.
    QCOMPARE(list->text(), typedList);
}

void FileListMenuTest::closingKeepsTheListAndRestoreBringsItBack()
{
    m_form->TextFileList->setText(typedList);
    QVERIFY(m_form->close());
    QVERIFY(m_dialogs.messages.isEmpty());
    // The kept copy has the box's text as it is, CR LF included, unlike a list saved from the
    // menu, which has LF.
    QCOMPARE(bytesOf(copyPath()), typedList.toUtf8());

    // A new window starts as it always has, its File List empty.
    makeForm();
    MultiLineBox *list = m_form->TextFileList;
    QCOMPARE(list->text(), QString());
    QCOMPARE(menuEntries(list).value("restoreLastFileList"), true);
    // Gives the undo below something to return to, which shows that restoring is a single step as
    // well.
    list->setText(QStringLiteral("typed after starting"));
    trigger("restoreLastFileList");
    QCOMPARE(list->text(), typedList);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->text(), QStringLiteral("typed after starting"));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void FileListMenuTest::closingWithTheSameListLeavesTheCopyUntouched()
{
    m_form->TextFileList->setText(typedList);
    QVERIFY(m_form->close());
    // The inode tells whether the copy was put in place anew even when its bytes are the same,
    // which comparing the contents could not.
    const ino_t first = inodeOf(copyPath());
    QVERIFY(first != 0);

    makeForm();
    // The box now holds exactly the kept text, so closing has nothing new to keep.
    trigger("restoreLastFileList");
    QVERIFY(m_form->close());
    QCOMPARE(inodeOf(copyPath()), first);

    // A changed list replaces the copy.
    makeForm();
    m_form->TextFileList->setText(QStringLiteral("END"));
    QVERIFY(m_form->close());
    QCOMPARE(bytesOf(copyPath()), QByteArray("END"));
}

void FileListMenuTest::closingWithAnEmptyListKeepsNothing()
{
    QVERIFY(m_form->close());
    // Not even the state folder is made when there is nothing to keep.
    QVERIFY(!QFile::exists(statePath()));

    makeForm();
    // The menu shows this entry disabled when no copy exists, but the action fired directly still
    // answers, with one message.
    trigger("restoreLastFileList");
    QCOMPARE(m_dialogs.messages, QStringList("No File List was kept when the window last closed."));
    QCOMPARE(m_form->TextFileList->text(), QString());

    // An emptied list leaves the last copy as it was.
    m_form->TextFileList->setText(typedList);
    QVERIFY(m_form->close());
    makeForm();
    m_form->TextFileList->setText(QStringLiteral("about to be cleared"));
    // The button empties the box, so the close that follows meets an empty list, and the copy from
    // the earlier close must survive it.
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QVERIFY(m_form->close());
    QCOMPARE(bytesOf(copyPath()), typedList.toUtf8());
}

void FileListMenuTest::closingWhereNoCopyCanBeKeptAsksNothing()
{
    // The state folder's place is taken by a file: not even root can make it.
    QVERIFY(writeBytes(statePath(), "not a folder\n"));
    m_form->TextFileList->setText(typedList);
    QVERIFY(m_form->close());
    // The user is not held up: the window closes without a question or a message, and the file in
    // the way keeps its contents.
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(bytesOf(statePath()), QByteArray("not a folder\n"));
}

// The box's list brought up to date with its folder as `list --update` brings
// a list file: what was typed stays byte for byte, the new photo takes its
// place by name, and the summary is shown once.
void FileListMenuTest::addNewPhotosKeepsEveryTypedByteAsOneUndoStep()
{
    const QString photos = m_dir->path() + QStringLiteral("/photos/");
    QVERIFY(QDir().mkpath(photos));
    // Empty files will do here, as the new entry gets its texts from the file name.
    for (const char *name : {"IMG_1.jpg", "IMG_3.jpg"})
        QVERIFY(writeBytes(photos + name, QByteArray()));
    // These settings shape the new block: suffix t turns IMG_2.jpg into IMG_2t.jpg, and one
    // caption line gives one br line.
    m_form->TextGraphicsPathInput->setText(photos);
    m_form->TextFileType->setText("*.jpg");
    m_form->TextPrefixLength->setText("0");
    m_form->TextCaptionLines->setText("1");
    m_form->TextThumbnailSuffix->setText("t");
    const QString typed = "image=\"IMG_1.jpg\"\r\nthumb=\"IMG_1t.jpg\"\r\nalt=\"Lago de Atitlán\"\r\n"
                          "Evening over the lake, “San Pedro” beyond\r\n\r\n"
                          "image=\"IMG_3.jpg\"\r\nthumb=\"IMG_3t.jpg\"\r\nalt=\"Three\"\r\nmy own caption\r\nEND";
    m_form->TextFileList->setText(typed);
    // Made after the list was typed, so it is the one photo in the folder that the list lacks.
    QVERIFY(writeBytes(photos + "IMG_2.jpg", QByteArray()));

    trigger("addNewPhotos");
    const QString merged = m_form->TextFileList->text();
    const QString newBlock = "image=\"IMG_2.jpg\"\r\nthumb=\"IMG_2t.jpg\"\r\nalt=\"IMG 2\"\r\n<br>\r\n";
    const qsizetype third = typed.indexOf("image=\"IMG_3.jpg\"");
    // The block goes in right before IMG_3's, followed by a blank line. Everything on either side
    // is cut from the typed text itself, so a single changed byte would show.
    QCOMPARE(merged, typed.first(third) + newBlock + "\r\n" + typed.sliced(third));
    // IMG_1 and IMG_3 are the 2 kept, and no listed photo lacks its file.
    QCOMPARE(m_dialogs.messages, QStringList{"1 added, 0 missing, 2 kept.\nAdded:\nIMG_2.jpg"});

    m_form->TextFileList->undo();
    QCOMPARE(m_form->TextFileList->text(), typed);
}

void FileListMenuTest::addNewPhotosTakesThePhotosTextsReadGraphicsDirectoryNot()
{
    const QString photos = m_dir->path() + QStringLiteral("/photos/");
    QVERIFY(QDir().mkpath(photos));
    // The photo carries a description in Exif and a title in IPTC, so the two texts can be told
    // apart in the result.
    const Bytes described = jpegWithSegments(
        exifApp1(exifTiff({{"Exif.Image.ImageDescription", "Evening over the lake"}}))
        + segment(0xED, iptcApp13Payload({{"Iptc.Application2.ObjectName", "Lago de Atitl\xc3\xa1n"}})));
    QVERIFY(writeBytes(photos + "IMG_1.jpg",
                       QByteArray(reinterpret_cast<const char *>(described.data()), qsizetype(described.size()))));
    m_form->TextGraphicsPathInput->setText(photos);
    m_form->TextFileType->setText("*.jpg");
    m_form->TextPrefixLength->setText("0");
    m_form->TextCaptionLines->setText("2");
    m_form->TextThumbnailSuffix->setText("t");

    // Read Graphics Directory writes what it always wrote.
    QTest::mouseClick(m_form->CommandReadGraphicsDirectory, Qt::LeftButton);
    // The alt text comes from the file name, and both caption lines are left as placeholders,
    // although the photo has texts of its own.
    QCOMPARE(m_form->TextFileList->text(),
             QString("image=\"IMG_1.jpg\"\r\nthumb=\"IMG_1t.jpg\"\r\nalt=\"IMG 1\"\r\n<br>\r\n<br>\r\nEND"));

    // Emptied so that IMG_1.jpg counts as new; a photo already listed would keep its entry.
    m_form->TextFileList->setText(QString());
    trigger("addNewPhotos");
    // The title becomes the alt text and the description the first caption line; the second of the
    // two lines stays a placeholder.
    QCOMPARE(m_form->TextFileList->text(), QString("image=\"IMG_1.jpg\"\r\nthumb=\"IMG_1t.jpg\"\r\n"
                                                   "alt=\"Lago de Atitl\u00e1n\"\r\nEvening over the lake\r\n"
                                                   "<br>\r\nEND\r\n"));
}

// The tests show real windows, so they need the QApplication that this macro makes, not the
// guiless variant.
QTEST_MAIN(FileListMenuTest)
#include "app_filelistmenu_test.moc"
