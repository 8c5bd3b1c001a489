#include "app/form1.h"
#include "app/multilinebox.h"
#include "fakedialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString block(const QString &image, const QString &alt)
{
    return "image=\"" + image + "\"\r\nthumb=\"t.jpg\"\r\nalt=\"" + alt + "\"\r\n<br>\r\n";
}

const QString threeEntries = block("a.jpg", "Lake") + "\r\n" + block("b.jpg", "say \"hi\" <b>now</b>") + "\r\n"
                             + block("c.jpg", "") + "END";

} // namespace

class SlideshowRunTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void appendsOneOptionLinePerEntry_data();
    void appendsOneOptionLinePerEntry();
    void listWithoutEntries();
    void twoRunsAppendTwoLists();
    void webPathIsTakenPerEntry();
    void unreadableListAppendsNothing();
    void boxWithoutValueAppendsNothing_data();
    void boxWithoutValueAppendsNothing();
    void closingTheWindowEndsTheRun();
    void listsWhatDirectoryReadingWrote();

private:
    void clickSlideshow() { QTest::mouseClick(m_form->CommandStartSlideshow, Qt::LeftButton); }

    FakeDialogs::Record m_dialogs;
    std::unique_ptr<Form1> m_form;
};

void SlideshowRunTest::init()
{
    m_dialogs = {};
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    m_form->TextCaptionLines->setText("1");
    m_form->TextFileList->setText(threeEntries);
}

void SlideshowRunTest::cleanup()
{
    m_form.reset();
}

void SlideshowRunTest::appendsOneOptionLinePerEntry_data()
{
    QTest::addColumn<QString>("indentValue");
    QTest::addColumn<QString>("graphicsPath");
    QTest::addColumn<QString>("indent");

    QTest::newRow("indent of 3, a web path") << "3" << "web/photos/" << "   ";
    QTest::newRow("indent 0, no web path") << "0" << "" << "";
    QTest::newRow("negative indent") << "-4" << "p/" << "";
}

void SlideshowRunTest::appendsOneOptionLinePerEntry()
{
    QFETCH(QString, indentValue);
    QFETCH(QString, graphicsPath);
    QFETCH(QString, indent);
    m_form->TextIndentValue->setText(indentValue);
    m_form->TextGraphicsPath->setText(graphicsPath);

    clickSlideshow();
    QCOMPARE(m_form->TextDebug->text(),
             "Text1\r\n"
                 + indent + "<option value=\"" + graphicsPath + "a.jpg\">Lake</option>\r\n"
                 + indent + "<option value=\"" + graphicsPath + "b.jpg\">say \"hi\" <b>now</b></option>\r\n"
                 + indent + "<option value=\"" + graphicsPath + "c.jpg\"></option>\r\n"
                 "End\r\n Number Images =  3");
    QCOMPARE(m_form->TextCurrentPhoto->text(), "c.jpg");
    // The name shows from its start, however long it is.
    QCOMPARE(m_form->TextCurrentPhoto->cursorPosition(), 0);
    QCOMPARE(m_dialogs.messages, QStringList());
}

void SlideshowRunTest::listWithoutEntries()
{
    m_form->TextFileList->setText("END");
    m_form->TextDebug->setText(QString());

    clickSlideshow();
    QCOMPARE(m_form->TextDebug->text(), "\r\nEnd\r\n Number Images =  0");
    QCOMPARE(m_form->TextCurrentPhoto->text(), "Text2");
}

void SlideshowRunTest::twoRunsAppendTwoLists()
{
    m_form->TextFileList->setText(block("a.jpg", "Lake") + "END");
    m_form->TextIndentValue->setText("1");
    m_form->TextGraphicsPath->setText("");
    m_form->TextDebug->setText("kept");

    clickSlideshow();
    clickSlideshow();
    const QString oneList = "\r\n <option value=\"a.jpg\">Lake</option>\r\nEnd\r\n Number Images =  1";
    QCOMPARE(m_form->TextDebug->text(), "kept" + oneList + oneList);
}

void SlideshowRunTest::webPathIsTakenPerEntry()
{
    m_form->TextIndentValue->setText("0");
    m_form->TextGraphicsPath->setText("old/");
    m_form->TextDebug->setText(QString());
    // Entry 2's name appears before its line is built; a new web path typed then
    // applies from that line on.
    connect(m_form->TextCurrentPhoto, &QLineEdit::textChanged, m_form.get(), [&](const QString &name) {
        if (name == "b.jpg")
            m_form->TextGraphicsPath->setText("new/");
    });

    clickSlideshow();
    const QStringList lines = m_form->TextDebug->text().split("\r\n");
    QCOMPARE(lines.mid(1, 3), QStringList({"<option value=\"old/a.jpg\">Lake</option>",
                                           "<option value=\"new/b.jpg\">say \"hi\" <b>now</b></option>",
                                           "<option value=\"new/c.jpg\"></option>"}));
}

void SlideshowRunTest::unreadableListAppendsNothing()
{
    m_form->TextFileList->setText(block("a.jpg", "Lake") + "\r\nEND");

    clickSlideshow();
    QCOMPARE(m_dialogs.messages,
             QStringList{"The file list cannot be read: no image line follows entry 1, and the end marker \"END\" "
                         "does not stand directly after that entry (line 5 is \"\"). Each entry is read with 1 "
                         "caption line."});
    QCOMPARE(m_form->TextDebug->text(), "Text1");
    QCOMPARE(m_form->TextCurrentPhoto->text(), "Text2");
}

void SlideshowRunTest::boxWithoutValueAppendsNothing_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("label");

    QTest::newRow("indent value") << "TextIndentValue" << "Indent Value";
    QTest::newRow("caption lines") << "TextCaptionLines" << "# Caption Lines";
}

void SlideshowRunTest::boxWithoutValueAppendsNothing()
{
    QFETCH(QString, boxName);
    QFETCH(QString, label);
    m_form->findChild<QLineEdit *>(boxName)->setText("-32769");

    clickSlideshow();
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages[0].contains(label), qPrintable(m_dialogs.messages[0]));
    QCOMPARE(m_form->TextDebug->text(), "Text1");
}

void SlideshowRunTest::closingTheWindowEndsTheRun()
{
    m_form->TextIndentValue->setText("0");
    m_form->TextGraphicsPath->setText("");
    m_form->show();
    // The first yield comes before the first entry's line.
    QTimer::singleShot(0, m_form.get(), [&] { m_form->close(); });

    clickSlideshow();
    QCOMPARE(m_form->TextDebug->text(), "Text1");
}

void SlideshowRunTest::listsWhatDirectoryReadingWrote()
{
    QTemporaryDir dir;
    for (const QString &name : QStringList{"IMG_0042_Lake_at_dawn.jpg", "IMG_0043_Hill_top.jpg"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_form->TextGraphicsPathInput->setText(dir.path() + '/');
    m_form->TextCaptionLines->setText("4");
    m_form->TextIndentValue->setText("2");
    m_form->TextGraphicsPath->setText("graphics/");
    m_form->TextDebug->setText(QString());

    QTest::mouseClick(m_form->CommandReadGraphicsDirectory, Qt::LeftButton);
    clickSlideshow();
    QCOMPARE(m_form->TextDebug->text(),
             "\r\n  <option value=\"graphics/IMG_0042_Lake_at_dawn.jpg\">Lake at dawn</option>"
             "\r\n  <option value=\"graphics/IMG_0043_Hill_top.jpg\">Hill top</option>"
             "\r\nEnd\r\n Number Images =  2");
    QCOMPARE(m_dialogs.messages, QStringList());
}

QTEST_MAIN(SlideshowRunTest)
#include "app_slideshow_test.moc"
