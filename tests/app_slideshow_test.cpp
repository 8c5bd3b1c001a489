// Make Slideshow List through the window: the output box each run appends to,
// the web path box read for every entry, closing the window mid-run, and the
// list that directory reading wrote, from the boxes at the click. The lines the
// run writes, and what it refuses, are the run core's (runs_core_test).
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

}  // namespace

class SlideshowRunTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoRunsAppendTwoLists();
    void webPathIsTakenPerEntry();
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
    QCOMPARE(lines.mid(1, 3),
             QStringList({"<option value=\"old/a.jpg\">Lake</option>",
                          "<option value=\"new/b.jpg\">say \"hi\" <b>now</b></option>",
                          "<option value=\"new/c.jpg\"></option>"}));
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
    QCOMPARE(m_form->TextCurrentPhoto->text(), "IMG_0043_Hill_top.jpg");
    // The name shows from its start, however long it is.
    QCOMPARE(m_form->TextCurrentPhoto->cursorPosition(), 0);
}

QTEST_MAIN(SlideshowRunTest)
#include "app_slideshow_test.moc"
