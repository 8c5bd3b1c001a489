// Read Graphics Directory through the window: the settings read from the boxes
// at the click, the File List box growing block by block, the Current Photo
// box, a caption count typed during the run, a fault's message box, and
// closing the window mid-run. What the run lists and writes, and what it
// refuses, is the run core's (runs_core_test).
#include "app/form1.h"
#include "app/multilinebox.h"
#include "fakedialogs.h"
#include "photofolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString lakeBlock = "image=\"IMG_0042_Lake_at_dawn.jpg\"\r\nthumb=\"IMG_0042_Lake_at_dawn_t.jpg\"\r\n"
                          "alt=\"Lake at dawn\"\r\n";

}  // namespace

class ReadDirectoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missingDirectoryKeepsTheList();
    void listGrowsAndCaptionCountIsTakenPerBlock();
    void closingTheWindowEndsTheRun();
    void photosOfAnotherKindGetNoMessageAndSeveralPatternsTakeThem();

private:
    void setSettings(const QString &fileType, const QString &prefix, const QString &suffix, const QString &captions);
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

void ReadDirectoryTest::missingDirectoryKeepsTheList()
{
    m_form->TextGraphicsPathInput->setText(m_dir->path() + "/gone/");
    m_form->TextFileList->setText("my edits");

    clickRead();
    QCOMPARE(
        m_dialogs.messages,
        QStringList{"The photo directory " + m_dir->path() + "/gone cannot be listed:\nThe directory does not exist."});
    QCOMPARE(m_form->TextFileList->text(), "my edits");
    QCOMPARE(m_form->TextCurrentPhoto->text(), "Text2");
}

void ReadDirectoryTest::listGrowsAndCaptionCountIsTakenPerBlock()
{
    createEntries(m_dir->path(), {"IMG_0042_Lake_at_dawn.jpg", "IMG_0043_Hill.jpg", "IMG_0044_Sea.jpg"});
    setSettings("*.jpg", "9", "_t", "1");
    m_form->TextFileList->setText("old list");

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
             lakeBlock
                 + "<br>\r\n\r\n"
                   "image=\"IMG_0043_Hill.jpg\"\r\nthumb=\"IMG_0043_Hill_t.jpg\"\r\nalt=\"Hill\"\r\n"
                   "<br>\r\n<br>\r\n<br>\r\n\r\n"
                   "image=\"IMG_0044_Sea.jpg\"\r\nthumb=\"IMG_0044_Sea_t.jpg\"\r\nalt=\"Sea\"\r\n"
                   "<br>\r\n<br>\r\n<br>\r\nEND");
    // The run's photos are done: the Current Photo box is emptied.
    QCOMPARE(m_form->TextCurrentPhoto->text(), QString());
    QCOMPARE(m_dialogs.messages, QStringList());
}

// Read Graphics Directory lists what FileType matches, as it always has, with
// no word on the photos it leaves out; several patterns take several kinds.
void ReadDirectoryTest::photosOfAnotherKindGetNoMessageAndSeveralPatternsTakeThem()
{
    createEntries(m_dir->path(), {"IMG_0001_a.jpg", "IMG_0002_b.png"});
    setSettings("*.jpg", "9", "", "0");
    clickRead();
    QCOMPARE(m_form->TextFileList->text(), "image=\"IMG_0001_a.jpg\"\r\nthumb=\"IMG_0001_a.jpg\"\r\nalt=\"a\"\r\nEND");
    QCOMPARE(m_dialogs.messages, QStringList());

    setSettings("*.jpg; *.png", "9", "", "0");
    clickRead();
    QCOMPARE(m_form->TextFileList->text(),
             "image=\"IMG_0001_a.jpg\"\r\nthumb=\"IMG_0001_a.jpg\"\r\nalt=\"a\"\r\n\r\n"
             "image=\"IMG_0002_b.png\"\r\nthumb=\"IMG_0002_b.png\"\r\nalt=\"b\"\r\nEND");
    QCOMPARE(m_dialogs.messages, QStringList());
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
