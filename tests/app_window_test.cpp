/*
 * Checks the main window by itself: the fixed places and names of its controls, the tab order, the
 * text boxes, the message box, and how a run shares the window with its user. Each test gets a
 * fresh Form1, already on screen, whose messages go into m_dialogs instead of onto the desktop.
 * The run tests pass a lambda to runAction() as the run's body and queue the user's deeds with
 * zero-length timers beforehand; those happen when the body calls YieldToWindow(), whose result
 * says whether the run may go on.
 */
#include "app/form1.h"
#include "app/multilinebox.h"
#include "app/windowrunhost.h"
#include "fakedialogs.h"
#include "runs/numbersetting.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Gives the text a control shows, whatever its kind, so that one table column can serve labels,
// buttons, the check box and both sorts of text box. The casts try one type after another; a
// control of another type, or a null pointer, gives an empty string.
QString captionOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text();
    if (auto *box = qobject_cast<MultiLineBox *>(control))
        return box->text();
    return {};
}

}  // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowHasItsTitleAndSize();
    void everyControlStandsInItsPlace_data();
    void everyControlStandsInItsPlace();
    void boxesAreNamedByTheirLabels();
    void buttonsLieOverTheRightOfTheirLabels();
    void tabVisitsEveryControlInOrder();
    void multiLineBoxesKeepCrLfLineBreaks();
    void appendedLinesFollowWhatTheBoxHolds();
    void clearButtonsEmptyOnlyTheirBox();
    void runKeepsTheBoxCurrentForTheUser();
    void pressesDuringARunAreIgnored();
    void closingEndsTheRunAtItsNextYield();
    void messageDuringARunSeesTheWholeWindow();
    void numberBoxOutsideTheRangeIsNamed();
    void messageBoxHasTitleTextAndOneOkButton();

private:
    // The form's dialogs hold a pointer to m_dialogs, which is declared later and so destroyed
    // first. cleanup() drops the form after a test, so that it does not outlive the record.
    std::unique_ptr<Form1> m_form;
    FakeDialogs::Record m_dialogs;
};

void WindowTest::init()
{
    m_dialogs = {};
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    m_form->show();
    // Focus, painting and lookups by position depend on a window that is really on screen, and
    // show() alone may return before it is.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void WindowTest::cleanup()
{
    m_form.reset();
}

void WindowTest::windowHasItsTitleAndSize()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Folvane 2.3"));
    QCOMPARE(m_form->size(), QSize(1131, 590));
    QVERIFY(!m_form->windowIcon().isNull());
    const QRect before = m_form->findChild<QWidget *>("TextDebug")->geometry();
    m_form->resize(800, 400);
    // The controls stand at fixed places: a smaller window cuts them off but must not move or
    // shrink them.
    QCOMPARE(m_form->findChild<QWidget *>("TextDebug")->geometry(), before);
}

// One row for each control: the row's name is the control's object name, by which the test finds
// it. Places and sizes are in twips, 15 to a pixel, so TextDebug at 7920, 360 with 8775 by 7455
// stands at pixel 528, 24 and measures 585 by 497.
void WindowTest::everyControlStandsInItsPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    auto row = [](const char *name, const char *kind, const QString &text, int l, int t, int w, int h) {
        QTest::newRow(name) << QString(kind) << text << QRect(l, t, w, h);
    };
    row("CommandSaveINI", "QPushButton", "Save Current Configuration", 480, 120, 1455, 615);
    row("CommandOpenINI", "QPushButton", "Open Saved Configuration", 2520, 120, 1455, 615);
    row("LabelFileType", "QLabel", "File Type", 240, 840, 1095, 255);
    row("TextFileType", "QLineEdit", "*.jpg", 240, 1080, 1815, 285);
    row("LabelGraphicsPath", "QLabel", "Graphics Path String for HTML Code", 240, 1440, 3015, 255);
    row("TextGraphicsPath", "QLineEdit", "graphics/Guatemala_2005/", 240, 1680, 3255, 285);
    row("LabelThumbnailPath", "QLabel", "Thumbnail Path String for HTML Code", 240, 2040, 3135, 255);
    row("TextThumbnailPath", "QLineEdit", "graphics/Guatemala_2005/thumbnails/", 240, 2280, 3255, 285);
    row("Label10", "QLabel", "HTML Filename Prefix", 240, 2640, 3255, 255);
    row("TextHTMLPrefix", "QLineEdit", "", 240, 2880, 3255, 285);
    row("TextIndentValue", "QLineEdit", "18", 240, 3240, 495, 285);
    row("LabelIndentValue", "QLabel", "Indent Value", 840, 3240, 2655, 255);
    row("TextCaptionLines", "QLineEdit", "4", 240, 3600, 495, 285);
    row("LabelCaptionLines", "QLabel", "# Caption Lines", 840, 3600, 2655, 255);
    row("TextPrefixLength", "QLineEdit", "9", 240, 4080, 615, 285);
    row("Label8", "QLabel", "Digital Camera Prefix Length", 960, 4080, 2655, 255);
    row("Label9", "QLabel", "Index Page Link", 240, 4440, 1215, 255);
    row("TextIndexLink", "QLineEdit", "https://www.example.com/photos/guatemala_2005/index.html", 240, 4680, 4095, 285);
    row("Label7", "QLabel", "Photo Page Title", 240, 5040, 4095, 255);
    row("TextPhotoPageTitle", "QLineEdit", "Guatemala 2005 Photo", 240, 5280, 4095, 285);
    row("Label1", "QLabel", "Graphics Path for Input to Ravlo Program", 240, 5640, 4095, 255);
    row("TextGraphicsPathInput", "QLineEdit",
        "C:\\Documents and Settings\\dorvan\\Desktop\\Working Directory\\graphics\\Guatemala_2005\\", 240, 5880, 4095,
        285);
    row("Label2", "QLabel", "Thumbnail Path Input to Ravlo Program", 240, 6240, 3135, 255);
    row("TextThumbnailsPathInput", "QLineEdit",
        "C:\\Documents and Settings\\dorvan\\Desktop\\Working Directory\\graphics\\Guatemala_2005\\thumbnails\\", 240,
        6480, 4095, 285);
    row("Label3", "QLabel", "Thumbnail Suffix", 240, 6840, 4095, 255);
    row("TextThumbnailSuffix", "QLineEdit", "", 240, 7080, 4095, 285);
    row("CommandReadGraphicsDirectory", "QPushButton", "Read Graphics Directory", 240, 7440, 1095, 735);
    row("CommandStartIndividualPages", "QPushButton", "Create Page for Each Photo, Generate Thumbnail Code at Right",
        1440, 7440, 2055, 735);
    row("CommandStartSlideshow", "QPushButton", "Create Slideshow List", 3600, 7440, 975, 735);
    row("Label4", "QLabel", "Current Photo", 240, 8280, 2535, 255);
    row("TextCurrentPhoto", "QLineEdit", "Text2", 240, 8520, 2535, 285);
    row("Label5", "QLabel", "File List", 4680, 120, 3135, 255);
    row("Command1", "QPushButton", "Clear File List", 5640, 120, 2055, 255);
    row("TextFileList", "MultiLineBox", "", 4680, 360, 3135, 7455);
    row("CheckIntermediate", "QCheckBox", "Individual Pages Link to Full Size Images", 4800, 7920, 4575, 255);
    row("Label11", "QLabel", "Suffix for Intermediate File - must be in same directory as full res image", 4800, 8280,
        5415, 255);
    row("TextIntermediateSuffix", "QLineEdit", "_reduced", 4800, 8520, 3975, 285);
    row("Label6", "QLabel", "HTML Output to Copy and Paste", 7920, 120, 2895, 255);
    row("CommandClearTextDebug", "QPushButton", "Clear Output Box", 10440, 120, 1695, 255);
    row("TextDebug", "MultiLineBox", "Text1", 7920, 360, 8775, 7455);
}

void WindowTest::everyControlStandsInItsPlace()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    auto *control = m_form->findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(control);
    // inherits() goes by class name and accepts subclasses too, so a control may be of a type
    // derived from the one in the table.
    QVERIFY(control->inherits(kind.toLatin1()));
    QCOMPARE(captionOf(control), text);
    QCOMPARE(control->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QVERIFY(control->isVisible());
}

void WindowTest::boxesAreNamedByTheirLabels()
{
    const QList<std::pair<const char *, const char *>> pairs{
        {"TextFileType", "LabelFileType"}, {"TextIndentValue", "LabelIndentValue"},
        {"TextPrefixLength", "Label8"},    {"TextFileList", "Label5"},
        {"TextDebug", "Label6"},           {"TextIntermediateSuffix", "Label11"},
    };
    for (const auto &[boxName, labelName] : pairs) {
        auto *box = m_form->findChild<QWidget *>(boxName);
        auto *label = m_form->findChild<QLabel *>(labelName);
        QCOMPARE(label->buddy(), box);
        QCOMPARE(box->accessibleName(), label->text());
    }
    // The pairs above are a sample; this loop makes sure that no single-line box is left without a
    // name for screen readers.
    for (auto *box : m_form->findChildren<QLineEdit *>())
        QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));

    auto *line = m_form->findChild<QFrame *>("Line1");
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->geometry().left(), 8);
    // QRect::right() is the last pixel inside, left plus width minus 1, so a line that ends at
    // twip 5040, pixel 336, gives 335.
    QCOMPARE(line->geometry().right(), 5040 / 15 - 1);
}

// Label5 spans pixels 312 to 520 and Command1 376 to 512, so the two overlap on purpose. childAt()
// gives the topmost child, which shows that the button gets the clicks. The caption has to end
// before the button starts, which leaves it less than 64 pixels here.
void WindowTest::buttonsLieOverTheRightOfTheirLabels()
{
    for (const auto &[buttonName, labelName] :
         QList<std::pair<const char *, const char *>>{{"Command1", "Label5"}, {"CommandClearTextDebug", "Label6"}}) {
        auto *button = m_form->findChild<QPushButton *>(buttonName);
        auto *label = m_form->findChild<QLabel *>(labelName);
        // The button is painted over the label, which keeps its caption visible at its left.
        QCOMPARE(m_form->childAt(button->geometry().center()), button);
        const int captionWidth = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY(label->x() + captionWidth < button->x());
    }
    // Every caption can be read in full, in the toolkit's own font, made no
    // larger than it is and only as small as the fixed places need.
    QCOMPARE(m_form->font().family(), QApplication::font().family());
    QVERIFY(m_form->font().pointSizeF() <= QApplication::font().pointSizeF());
    QVERIFY(m_form->font().pointSizeF() >= 6.0);
    // Checked over all labels, so a longer caption or a larger font that no longer fits in its
    // fixed width fails here with the label's name.
    for (auto *label : m_form->findChildren<QLabel *>())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
}

void WindowTest::tabVisitsEveryControlInOrder()
{
    // Key focus needs an active window, so the test waits for that before it asks which control
    // has the focus.
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TextGraphicsPath"));

    const QStringList expected{
        "TextThumbnailPath",
        "TextIndentValue",
        "TextDebug",
        "TextCaptionLines",
        "TextFileType",
        "CommandStartSlideshow",
        "CommandStartIndividualPages",
        "TextGraphicsPathInput",
        "TextCurrentPhoto",
        "TextThumbnailsPathInput",
        "TextThumbnailSuffix",
        "TextFileList",
        "CommandReadGraphicsDirectory",
        "CommandClearTextDebug",
        "TextPhotoPageTitle",
        "TextPrefixLength",
        "TextIndexLink",
        "Command1",
        "CommandSaveINI",
        "CommandOpenINI",
        "TextHTMLPrefix",
        "CheckIntermediate",
        "TextIntermediateSuffix",
        "TextGraphicsPath",
    };
    QStringList visited;
    // Each Tab goes to the control that has the focus at that moment, so one that kept the key for
    // itself would show up twice in visited. The 24 presses start from TextGraphicsPath, and the
    // expected list ends with it: the order is a closed circle.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
    // Tab typed into the multi-line boxes moved the focus and typed nothing.
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("Text1"));
    QCOMPARE(m_form->TextFileList->text(), QString());
}

void WindowTest::multiLineBoxesKeepCrLfLineBreaks()
{
    MultiLineBox *box = m_form->TextFileList;
    box->setText("image=\"a.jpg\"\r\nthumb=\"a.jpg\"\r\n\r\nEND");
    QCOMPARE(box->text(), QStringLiteral("image=\"a.jpg\"\r\nthumb=\"a.jpg\"\r\n\r\nEND"));
    // Four blocks are the two named lines, the empty one and END. Were CR and LF taken as a break
    // each, there would be more.
    QCOMPARE(box->document()->blockCount(), 4);

    box->setText(QString());
    box->setFocus();
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "c");
    // Shift+Return puts a line separator inside the block instead of starting a new one; text()
    // has to give it as CR LF all the same.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, "d");
    QCOMPARE(box->text(), QStringLiteral("ab\r\nc\r\nd"));

    // Long lines wrap on screen only.
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // 2000 characters are far wider than the box, so the line wraps on screen, and text() must
    // come back without any added break.
    const QString longLine(2000, QLatin1Char('x'));
    box->setText(longLine);
    QCOMPARE(box->text(), longLine);
}

// The line break goes before the appended line and not after it. An empty box therefore begins
// with a break once a line is appended, and appending an empty string adds just the break.
void WindowTest::appendedLinesFollowWhatTheBoxHolds()
{
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("Text1"));
    m_form->AppendOutputLine("a");
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("Text1\r\na"));

    m_form->TextDebug->setText(QString());
    m_form->AppendOutputLine("a");
    m_form->AppendOutputLine("b");
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("\r\na\r\nb"));

    m_form->TextDebug->setText("x");
    m_form->AppendOutputLine(QString());
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("x\r\n"));
}

void WindowTest::clearButtonsEmptyOnlyTheirBox()
{
    m_form->TextFileList->setText("image=\"a.jpg\"\r\nEND");
    m_form->TextGraphicsPath->setText("g/");
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QCOMPARE(m_form->TextFileList->text(), QString());
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("Text1"));
    QCOMPARE(m_form->TextGraphicsPath->text(), QStringLiteral("g/"));
    // A second click, on a box that is already empty, must do no harm.
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QCOMPARE(m_form->TextFileList->text(), QString());

    m_form->TextFileList->setText("kept");
    QTest::mouseClick(m_form->CommandClearTextDebug, Qt::LeftButton);
    QCOMPARE(m_form->TextDebug->text(), QString());
    QCOMPARE(m_form->TextFileList->text(), QStringLiteral("kept"));
    QCOMPARE(m_form->TextCurrentPhoto->text(), QStringLiteral("Text2"));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void WindowTest::runKeepsTheBoxCurrentForTheUser()
{
    MultiLineBox *box = m_form->TextDebug;
    box->setText("Text1");
    box->setFocus();
    m_form->runAction([&] {
        for (int i = 1; i <= 100; ++i) {
            m_form->AppendOutputLine(QString::number(i));
            if (i == 40)  // reading the text sees every line appended so far
                QVERIFY(box->text().endsWith("38\r\n39\r\n40"));
            if (i == 50) {
                // The user types at the end of the box during the yield after line 50.
                QTimer::singleShot(0, box, [box] {
                    box->moveCursor(QTextCursor::End);
                    QTest::keyClicks(box, " typed");
                    QTest::keyClick(box, Qt::Key_Return);
                    QTest::keyClicks(box, "own line");
                });
            }
            QVERIFY(m_form->YieldToWindow());
        }
    });
    QStringList expected{"Text1"};
    // Pass 50 gives two lines in place of one, so the box ends with 102 lines: Text1, 99 plain
    // numbers and these two.
    for (int i = 1; i <= 100; ++i)
        expected.append(i == 50 ? QStringList{"50 typed", "own line"} : QStringList{QString::number(i)});
    QCOMPARE(box->text(), expected.join("\r\n"));

    // Copied text breaks its lines as any text does.
    box->selectAll();
    box->copy();
    QCOMPARE(QApplication::clipboard()->text(), expected.join("\n"));
}

void WindowTest::pressesDuringARunAreIgnored()
{
    m_form->TextFileList->setText("my edits");
    // A failing QVERIFY inside the lambda returns from the lambda only. This flag shows that
    // runAction() did call the body and that it came to its end.
    bool ran = false;
    m_form->runAction([&] {
        QTimer::singleShot(0, m_form.get(), [this] {
            QTest::mouseClick(m_form->Command1, Qt::LeftButton);
            QTest::mouseClick(m_form->CommandClearTextDebug, Qt::LeftButton);
        });
        QVERIFY(m_form->YieldToWindow());
        // The clicks arrive in the first yield; the second gives anything they may have left
        // queued its chance to act before the boxes are checked.
        QVERIFY(m_form->YieldToWindow());
        ran = true;
    });
    QVERIFY(ran);
    QCOMPARE(m_form->TextFileList->text(), QStringLiteral("my edits"));
    QCOMPARE(m_form->TextDebug->text(), QStringLiteral("Text1"));
    // After the run the buttons work again.
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QCOMPARE(m_form->TextFileList->text(), QString());
}

void WindowTest::closingEndsTheRunAtItsNextYield()
{
    // The close is handled inside the first YieldToWindow(), which must return false at once, so
    // the count stays at 0. The limit of 1000 keeps the test from looping for ever should the
    // close go unnoticed.
    int yields = 0;
    m_form->runAction([&] {
        QTimer::singleShot(0, m_form.get(), [this] { m_form->close(); });
        while (m_form->YieldToWindow() && yields < 1000)
            ++yields;
    });
    QCOMPARE(yields, 0);
    QVERIFY(!m_form->isVisible());
}

namespace {

// Notes, when a message is shown, whether the window behind it can paint and
// shows all its text.
class PaintCheckingDialogs : public FakeDialogs
{
public:
    PaintCheckingDialogs(Record *record, const std::function<void()> &check) : FakeDialogs(record), m_check(check) {}
    void showMessage(QWidget *parent, const QString &text) override
    {
        // The check comes first, at the moment a real box would open, so it sees the window just
        // as the user would see it behind the message.
        m_check();
        FakeDialogs::showMessage(parent, text);
    }

private:
    std::function<void()> m_check;
};

}  // namespace

void WindowTest::messageDuringARunSeesTheWholeWindow()
{
    bool currentPhotoPaints = false;
    QString outputAtMessage;
    // Replaces the dialogs given in init() but writes to the same record. The lambda refers to
    // this test's own variables, so no message may be shown through it after the test has
    // returned.
    m_form->setDialogs(std::make_unique<PaintCheckingDialogs>(&m_dialogs, [&] {
        currentPhotoPaints = m_form->TextCurrentPhoto->updatesEnabled();
        // toPlainText() reads what the box's document holds, with LF breaks, instead of going
        // through text(), so a line still waiting to be shown would be absent here.
        outputAtMessage = m_form->TextDebug->toPlainText();
    }));
    m_form->runAction([&] {
        QVERIFY(m_form->YieldToWindow());
        m_form->TextCurrentPhoto->setText("b.jpg");
        m_form->AppendOutputLine("held back until shown");
        // The line is appended after one yield and followed by another straight away, and the
        // message must still find it on screen.
        QVERIFY(m_form->YieldToWindow());
        m_form->showMessage("during the run");
    });
    QCOMPARE(m_dialogs.messages, QStringList{"during the run"});
    QVERIFY(currentPhotoPaints);
    QCOMPARE(outputAtMessage, QStringLiteral("Text1\nheld back until shown"));
}

void WindowTest::numberBoxOutsideTheRangeIsNamed()
{
    // A run reads a number box through the window's host, which names the box by its label.
    WindowRunHost host(*m_form);
    m_form->TextIndentValue->setText("40000");
    // 40000 is above 32767, so there is no value at all, and the one message names the box and its
    // permitted range.
    QCOMPARE(numberSetting(m_form->TextIndentValue->text(), Setting::IndentValue, host), std::nullopt);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(m_dialogs.messages.first().contains("\"Indent Value\""));
    // The name is taken from the label itself, so the message has to agree with what the user
    // reads in the window.
    QVERIFY(m_dialogs.messages.first().contains("\"" + m_form->LabelIndentValue->text() + "\""));
    QVERIFY(m_dialogs.messages.first().contains("-32768 to 32767"));

    m_form->TextIndentValue->setText("2.5");
    // A fraction is accepted: 2.5 gives 2, and the count of messages stays at 1 because nothing
    // new was said.
    QCOMPARE(numberSetting(m_form->TextIndentValue->text(), Setting::IndentValue, host), std::optional<int>(2));
    QCOMPARE(m_dialogs.messages.size(), 1);
}

void WindowTest::messageBoxHasTitleTextAndOneOkButton()
{
    // The box has the form as its parent and the unique_ptr as its owner. It is deleted when this
    // test returns, before cleanup() drops the form, and a deleted child leaves its parent, so it
    // is not deleted twice.
    std::unique_ptr<QMessageBox> box(createMessageBox(m_form.get(), "Current Configuration Saved as /x.ini"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Folvane"));
    QCOMPARE(box->text(), QStringLiteral("Current Configuration Saved as /x.ini"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    // With plain text, a file name that contains angle brackets is shown as it stands and not read
    // as markup.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);

    // The desktop's message box is modal and comes back on OK.
    QTimer::singleShot(0, this, [] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Folvane"));
        shown->button(QMessageBox::Ok)->click();
    });
    DesktopDialogs().showMessage(m_form.get(), "shown");
}

QTEST_MAIN(WindowTest)
#include "app_window_test.moc"
