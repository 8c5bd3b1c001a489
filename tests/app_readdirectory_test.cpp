#include "app/form1.h"
#include "app/multilinebox.h"
#include "fakedialogs.h"
#include "messages/faulttext.h"
#include "photolist/parsephotolist.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Creates the files of a photo directory; a name ending in "/" makes a directory.
void createEntries(const QString &directory, const QStringList &names)
{
    for (const QString &name : names) {
        if (name.endsWith('/')) {
            QVERIFY(QDir(directory).mkdir(name.chopped(1)));
        } else {
            QFile file(directory + '/' + name);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
        }
    }
}

const QString lakeBlock = "image=\"IMG_0042_Lake_at_dawn.jpg\"\r\nthumb=\"IMG_0042_Lake_at_dawn_t.jpg\"\r\n"
                          "alt=\"Lake at dawn\"\r\n";

} // namespace

class ReadDirectoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesOneBlockPerMatchingFile_data();
    void writesOneBlockPerMatchingFile();
    void missingDirectoryKeepsTheList();
    void directoryWithoutTrailingSlashKeepsTheList();
    void captionCountOutOfRangeDuringTheRunEndsTheList();
    void noMatchingFileLeavesEndAlone();
    void namesTheListCannotHoldAreLeftOut();
    void boxWithoutValueChangesNothing_data();
    void boxWithoutValueChangesNothing();
    void listGrowsAndCaptionCountIsTakenPerBlock();
    void closingTheWindowEndsTheRun();

private:
    void setSettings(const QString &fileType, const QString &prefix, const QString &suffix,
                     const QString &captions);
    void clickRead() { QTest::mouseClick(m_form->CommandReadGraphicsDirectory, Qt::LeftButton); }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs::Record m_dialogs;
    std::unique_ptr<Form1> m_form;
};

void ReadDirectoryTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    m_form->TextGraphicsPathInput->setText(m_dir->path() + '/');
    setSettings("*.jpg", "9", "_t", "2");
}

void ReadDirectoryTest::cleanup()
{
    m_form.reset();
    m_dir.reset();
}

void ReadDirectoryTest::setSettings(const QString &fileType, const QString &prefix, const QString &suffix,
                                    const QString &captions)
{
    m_form->TextFileType->setText(fileType);
    m_form->TextPrefixLength->setText(prefix);
    m_form->TextThumbnailSuffix->setText(suffix);
    m_form->TextCaptionLines->setText(captions);
}

void ReadDirectoryTest::writesOneBlockPerMatchingFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("settings");  // file type, prefix, suffix, caption lines
    QTest::addColumn<QString>("list");

    QTest::newRow("one file: END right after its block")
        << QStringList{"IMG_0042_Lake_at_dawn.jpg"} << QStringList{"*.jpg", "9", "_t", "2"}
        << lakeBlock + "<br>\r\n<br>\r\nEND";
    QTest::newRow("case ignored, sorted by name, files only, nothing hidden")
        << QStringList{"IMG_0042_Lake_at_dawn.jpg", "b.JPG", "album.jpg/", ".hidden.jpg", "notes.txt", "a.jpeg"}
        << QStringList{"*.jpg", "9", "_t", "1"}
        << "image=\"b.JPG\"\r\nthumb=\"b_t.JPG\"\r\nalt=\"\"\r\n<br>\r\n\r\n" + lakeBlock + "<br>\r\nEND";
    QTest::newRow("extension of four letters split four from the end")
        << QStringList{"IMG_1.jpeg"} << QStringList{"*.jpeg", "0", "_t", "0"}
        << "image=\"IMG_1.jpeg\"\r\nthumb=\"IMG_1._tjpeg\"\r\nalt=\"IMG 1.\"\r\nEND";
    QTest::newRow("prefix that reads as 0, empty suffix, no captions")
        << QStringList{"P_1_x.gif", "P_2_y.GIF"} << QStringList{"*.gif", "abc", "", "-3"}
        << "image=\"P_1_x.gif\"\r\nthumb=\"P_1_x.gif\"\r\nalt=\"P 1 x\"\r\n\r\n"
           "image=\"P_2_y.GIF\"\r\nthumb=\"P_2_y.GIF\"\r\nalt=\"P 2 y\"\r\nEND";
    QTest::newRow("question mark pattern")
        << QStringList{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0010.jpg"} << QStringList{"IMG_000?.jpg", "4", "", "0"}
        << "image=\"IMG_0001.jpg\"\r\nthumb=\"IMG_0001.jpg\"\r\nalt=\"0001\"\r\n\r\n"
           "image=\"IMG_0002.jpg\"\r\nthumb=\"IMG_0002.jpg\"\r\nalt=\"0002\"\r\nEND";
}

void ReadDirectoryTest::writesOneBlockPerMatchingFile()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, settings);
    createEntries(m_dir->path(), files);
    setSettings(settings[0], settings[1], settings[2], settings[3]);
    m_form->TextFileList->setText("old list");

    clickRead();
    QTEST(m_form->TextFileList->text(), "list");
    QCOMPARE(m_form->TextCurrentPhoto->text(), QString());
    QCOMPARE(m_dialogs.messages, QStringList());
}

void ReadDirectoryTest::missingDirectoryKeepsTheList()
{
    m_form->TextGraphicsPathInput->setText(m_dir->path() + "/gone/");
    m_form->TextFileList->setText("my edits");

    clickRead();
    QCOMPARE(m_dialogs.messages, QStringList{"The photo directory " + m_dir->path()
                                             + "/gone cannot be listed:\nThe directory does not exist."});
    QCOMPARE(m_form->TextFileList->text(), "my edits");
    QCOMPARE(m_form->TextCurrentPhoto->text(), "Text2");
}

void ReadDirectoryTest::directoryWithoutTrailingSlashKeepsTheList()
{
    createEntries(m_dir->path(), {"IMG_0042_Lake_at_dawn.jpg"});
    m_form->TextFileList->setText("my edits");
    for (const QString &directory : {m_dir->path(), QStringLiteral("C:\\Photos\\Guatemala_2005\\")}) {
        m_dialogs.messages.clear();
        m_form->TextGraphicsPathInput->setText(directory);
        clickRead();
        QCOMPARE(m_dialogs.messages, QStringList{"The photo directory \"" + directory
                                                 + "\" does not end in \"/\". The file list was not changed."});
        QCOMPARE(m_form->TextFileList->text(), "my edits");
    }
}

void ReadDirectoryTest::captionCountOutOfRangeDuringTheRunEndsTheList()
{
    createEntries(m_dir->path(), {"IMG_0042_Lake_at_dawn.jpg", "IMG_0043_Hill.jpg", "IMG_0044_Sea.jpg"});
    setSettings("*.jpg", "9", "_t", "2");
    QTimer::singleShot(0, m_form.get(), [&] { m_form->TextCaptionLines->setText("99999"); });
    clickRead();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(m_dialogs.messages.first().contains("# Caption Lines"));
    QCOMPARE(m_form->TextFileList->text(), lakeBlock + "<br>\r\n<br>\r\nEND");
    QCOMPARE(m_form->TextCurrentPhoto->text(), QString());
}

void ReadDirectoryTest::noMatchingFileLeavesEndAlone()
{
    createEntries(m_dir->path(), {"photo.png", "sub.jpg/"});
    m_form->TextFileList->setText("my edits");

    clickRead();
    QCOMPARE(m_form->TextFileList->text(), "END");
    QCOMPARE(m_form->TextCurrentPhoto->text(), QString());
    QCOMPARE(m_dialogs.messages,
             QStringList{"No file in the photo directory " + m_dir->path() + " matches the file type \"*.jpg\"."});
}

void ReadDirectoryTest::namesTheListCannotHoldAreLeftOut()
{
    createEntries(m_dir->path(), {"a", "ab", "abc", "abcd", "q\"t\".jpg", "two\nlines.jpg", "cr\rx.jpg",
                                  "sep\u2028x.jpg", "tab\there.jpg"});
    setSettings("*", "0", "_t", "0");

    clickRead();
    QCOMPARE(m_dialogs.messages,
             QStringList{"7 files were left out of the file list: a name in the list needs at least four "
                         "characters and cannot hold a line break or a double quote.\n"
                         "\"a\"\n\"ab\"\n\"abc\"\n\"cr\u21B5x.jpg\"\n\"q\"t\".jpg\"\n\"sep\u21B5x.jpg\"\n"
                         "\"two\u21B5lines.jpg\""});
    // What is listed reads back whole: the left-out names cannot break its lines.
    const Result<PhotoList> parse = ParsePhotoList(m_form->TextFileList->text(), {0});
    QVERIFY2(parse.ok(), qPrintable(parse.ok() ? QString() : faultText(parse.fault())));
    QCOMPARE(parse->EntryCount(), 2);
    QCOMPARE(parse->entries[0].ImageName, "abcd");
    QCOMPARE(parse->entries[1].ImageName, "tab\there.jpg");
    QCOMPARE(parse->entries[1].ThumbName, "tab\there_t.jpg");
}

void ReadDirectoryTest::boxWithoutValueChangesNothing_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("label");

    QTest::newRow("prefix length") << "TextPrefixLength" << "Digital Camera Prefix Length";
    QTest::newRow("caption lines") << "TextCaptionLines" << "# Caption Lines";
}

void ReadDirectoryTest::boxWithoutValueChangesNothing()
{
    QFETCH(QString, boxName);
    QFETCH(QString, label);
    createEntries(m_dir->path(), {"IMG_0042_Lake_at_dawn.jpg"});
    m_form->findChild<QLineEdit *>(boxName)->setText("40000");
    m_form->TextFileList->setText("my edits");

    clickRead();
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages[0].contains(label), qPrintable(m_dialogs.messages[0]));
    QCOMPARE(m_form->TextFileList->text(), "my edits");
    QCOMPARE(m_form->TextCurrentPhoto->text(), "Text2");
}

void ReadDirectoryTest::listGrowsAndCaptionCountIsTakenPerBlock()
{
    createEntries(m_dir->path(), {"IMG_0042_Lake_at_dawn.jpg", "IMG_0043_Hill.jpg", "IMG_0044_Sea.jpg"});
    setSettings("*.jpg", "9", "_t", "1");

    // The first event the window handles comes at the run's first yield, after the
    // first block: the user sees it and changes the caption count there.
    QString listAtYield, photoAtYield;
    QTimer::singleShot(0, m_form.get(), [&] {
        listAtYield = m_form->TextFileList->text();
        photoAtYield = m_form->TextCurrentPhoto->text();
        m_form->TextCaptionLines->setText("3");
    });
    clickRead();

    QCOMPARE(listAtYield, lakeBlock + "<br>\r\n");
    QCOMPARE(photoAtYield, "IMG_0042_Lake_at_dawn.jpg");
    QCOMPARE(m_form->TextFileList->text(),
             lakeBlock + "<br>\r\n\r\n"
                 "image=\"IMG_0043_Hill.jpg\"\r\nthumb=\"IMG_0043_Hill_t.jpg\"\r\nalt=\"Hill\"\r\n"
                 "<br>\r\n<br>\r\n<br>\r\n\r\n"
                 "image=\"IMG_0044_Sea.jpg\"\r\nthumb=\"IMG_0044_Sea_t.jpg\"\r\nalt=\"Sea\"\r\n"
                 "<br>\r\n<br>\r\n<br>\r\nEND");
}

void ReadDirectoryTest::closingTheWindowEndsTheRun()
{
    createEntries(m_dir->path(), {"IMG_0042_Lake_at_dawn.jpg", "IMG_0043_Hill.jpg"});
    m_form->show();
    QTimer::singleShot(0, m_form.get(), [&] { m_form->close(); });
    clickRead();

    QCOMPARE(m_form->TextFileList->text(), lakeBlock + "<br>\r\n<br>\r\n");
    QCOMPARE(m_dialogs.messages, QStringList());
}

QTEST_MAIN(ReadDirectoryTest)
#include "app_readdirectory_test.moc"
