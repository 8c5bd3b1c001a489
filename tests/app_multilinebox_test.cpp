#include "app/form1.h"
#include "app/multilinebox.h"
#include "fakedialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <functional>

namespace {

constexpr int photoCount = 30;

QString photoName(int k)
{
    return QStringLiteral("IMG_%1_Photo_%2.jpg").arg(k, 4, 10, QLatin1Char('0')).arg(k);
}

// What the user does to a box at one of the run's yields.
using UserAction = std::function<void(MultiLineBox *)>;

void typeAtEnd(MultiLineBox *box, const QString &typed)
{
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, typed);
}

void undoKey(MultiLineBox *box)
{
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
}

// The texts a box goes through when every step is undone, then every step redone.
struct History {
    QStringList undone;  // after each undo, the first entry before any
    QStringList redone;  // after each redo
};

History undoAndRedoEverything(MultiLineBox *box)
{
    constexpr int mostSteps = 200;
    History history{{box->text()}, {}};
    while (box->document()->isUndoAvailable() && history.undone.size() <= mostSteps) {
        undoKey(box);
        history.undone.append(box->text());
    }
    while (box->document()->isRedoAvailable() && history.redone.size() <= mostSteps) {
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        history.redone.append(box->text());
    }
    return history;
}

// The texts after each undo step, each by its length and its last line, for a
// failure message.
QString describeSteps(const QString &target, const QStringList &texts)
{
    auto describe = [](const QString &text) {
        return QStringLiteral("%1 characters ending in \"%2\"").arg(text.size()).arg(text.section("\r\n", -1));
    };
    QString description = "wanted " + describe(target) + "; got";
    for (const QString &text : texts)
        description += "\n  " + describe(text);
    return description;
}

}  // namespace

class MultiLineBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clickThatReplacesTheTextIsUndoneInOneStep_data();
    void clickThatReplacesTheTextIsUndoneInOneStep();
    void runIsOneUndoStep();
    void userActingDuringARunKeepsUndoAndRedoWhole_data();
    void userActingDuringARunKeepsUndoAndRedoWhole();
    void contextMenuUndoesAndRedoes();
    void startingTextIsNoUndoStep();
    void pastedParagraphWrapsAsItsBreaksAllow_data();
    void pastedParagraphWrapsAsItsBreaksAllow();
    void typingABreakIntoALongRunWrapsItAtWordsAgain();

private:
    void readDirectory() { QTest::mouseClick(m_form->CommandReadGraphicsDirectory, Qt::LeftButton); }
    // The File List as a user leaves it: read from the directory, then a
    // caption written into it by hand.
    void writeCaptionsIntoTheList();
    // At the yield that follows the Current Photo showing photo k, does what
    // action says.
    void atPhoto(int k, MultiLineBox *box, const UserAction &action);
    MultiLineBox *box(const char *name) { return m_form->findChild<MultiLineBox *>(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs::Record m_dialogs;
    std::unique_ptr<Form1> m_form;
};

void MultiLineBoxTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    for (int k = 1; k <= photoCount; ++k) {
        QFile photo(m_dir->path() + '/' + photoName(k));
        QVERIFY(photo.open(QIODevice::WriteOnly));
    }
    m_dialogs = {};
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    m_form->TextGraphicsPathInput->setText(m_dir->path() + '/');
    m_form->TextFileType->setText("*.jpg");
    m_form->TextPrefixLength->setText("9");
    m_form->TextCaptionLines->setText("2");
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Both big boxes are read at every photo, which writes what they hold back:
    // every run writes into them in many pieces rather than once at its end.
    connect(m_form->TextCurrentPhoto, &QLineEdit::textChanged, m_form.get(), [this] {
        m_form->TextFileList->text();
        m_form->TextDebug->text();
    });
}

void MultiLineBoxTest::cleanup()
{
    m_form.reset();
    m_dir.reset();
}

void MultiLineBoxTest::writeCaptionsIntoTheList()
{
    readDirectory();
    MultiLineBox *list = m_form->TextFileList;
    list->setFocus();
    QTextCursor firstCaption = list->document()->find("<br>");
    firstCaption.setPosition(firstCaption.selectionStart());
    list->setTextCursor(firstCaption);
    QTest::keyClicks(list, "Sunrise over the lake ");
    QVERIFY(list->text().contains("\r\nSunrise over the lake <br>\r\n"));
}

void MultiLineBoxTest::atPhoto(int k, MultiLineBox *box, const UserAction &action)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_form->TextCurrentPhoto, &QLineEdit::textChanged, box,
                          [k, box, action, connection](const QString &name) {
                              if (name != photoName(k))
                                  return;
                              QObject::disconnect(*connection);
                              QTimer::singleShot(0, box, [box, action] { action(box); });
                          });
}

void MultiLineBoxTest::clickThatReplacesTheTextIsUndoneInOneStep_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QKeyCombination>("redo");

    const QKeyCombination shiftZ(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    const QKeyCombination ctrlY(Qt::ControlModifier, Qt::Key_Y);
    QTest::newRow("Clear File List, Ctrl+Shift+Z") << "Command1"
                                                   << "TextFileList" << shiftZ;
    QTest::newRow("Clear File List, Ctrl+Y") << "Command1"
                                             << "TextFileList" << ctrlY;
    QTest::newRow("Read Graphics Directory, Ctrl+Shift+Z") << "CommandReadGraphicsDirectory"
                                                           << "TextFileList" << shiftZ;
    QTest::newRow("Read Graphics Directory, Ctrl+Y") << "CommandReadGraphicsDirectory"
                                                     << "TextFileList" << ctrlY;
    QTest::newRow("Clear Output Box, Ctrl+Shift+Z") << "CommandClearTextDebug"
                                                    << "TextDebug" << shiftZ;
    QTest::newRow("Clear Output Box, Ctrl+Y") << "CommandClearTextDebug"
                                              << "TextDebug" << ctrlY;
}

void MultiLineBoxTest::clickThatReplacesTheTextIsUndoneInOneStep()
{
    QFETCH(QString, button);
    QFETCH(QString, boxName);
    QFETCH(QKeyCombination, redo);

    writeCaptionsIntoTheList();
    QTest::mouseClick(m_form->CommandStartSlideshow, Qt::LeftButton);
    MultiLineBox *changed = box(qPrintable(boxName));
    typeAtEnd(changed, "my own note");
    const QString before = changed->text();
    const QString otherBox = (changed == m_form->TextDebug ? m_form->TextFileList : m_form->TextDebug)->text();

    QTest::mouseClick(m_form->findChild<QPushButton *>(button), Qt::LeftButton);
    const QString after = changed->text();
    QVERIFY(after != before);
    QVERIFY(after.isEmpty() || after.endsWith("END"));

    changed->setFocus();
    undoKey(changed);
    QCOMPARE(changed->text(), before);
    QTest::keyClick(changed, redo.key(), redo.keyboardModifiers());
    QCOMPARE(changed->text(), after);
    undoKey(changed);
    QCOMPARE(changed->text(), before);
    // The other box's history is its own.
    QCOMPARE((changed == m_form->TextDebug ? m_form->TextFileList : m_form->TextDebug)->text(), otherBox);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void MultiLineBoxTest::runIsOneUndoStep()
{
    readDirectory();
    const QString list = m_form->TextFileList->text();
    MultiLineBox *output = m_form->TextDebug;
    QTest::mouseClick(m_form->CommandStartSlideshow, Qt::LeftButton);
    const QString firstRun = output->text();
    QTest::mouseClick(m_form->CommandClearTextDebug, Qt::LeftButton);
    QTest::mouseClick(m_form->CommandStartSlideshow, Qt::LeftButton);
    const QString secondRun = output->text();
    QCOMPARE(secondRun.count("<option"), photoCount);

    // Each run wrote its lines at every photo; undoing takes back a whole run,
    // then the clearing, then the first run, and redoing brings them back in turn.
    output->setFocus();
    const History history = undoAndRedoEverything(output);
    QCOMPARE(history.undone, (QStringList{secondRun, QString(), firstRun, "Text1"}));
    QCOMPARE(history.redone, (QStringList{firstRun, QString(), secondRun}));

    // Reading the directory is one step too, however many pieces it wrote.
    MultiLineBox *fileList = m_form->TextFileList;
    fileList->setFocus();
    const History listHistory = undoAndRedoEverything(fileList);
    QCOMPARE(listHistory.undone, (QStringList{list, QString()}));
    QCOMPARE(listHistory.redone, QStringList{list});
}

void MultiLineBoxTest::userActingDuringARunKeepsUndoAndRedoWhole_data()
{
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<int>("steps");  // back to the text before the click

    // The run's writes before and after the user's own steps are one step each.
    QTest::newRow("typing a line at the end: Enter, then the word")
        << UserAction([](MultiLineBox *box) { typeAtEnd(box, "mine"); }) << 4;
    QTest::newRow("typing at the start") << UserAction([](MultiLineBox *box) {
        box->moveCursor(QTextCursor::Start);
        QTest::keyClicks(box, "mine ");
    }) << 3;
    QTest::newRow("deleting what the run wrote") << UserAction([](MultiLineBox *box) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
    }) << 3;
    // Undoing the run's first writes leaves them to redo, until the run writes again.
    QTest::newRow("undo") << UserAction(undoKey) << 1;
    QTest::newRow("undo, then redo") << UserAction([](MultiLineBox *box) {
        undoKey(box);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }) << 2;
}

void MultiLineBoxTest::userActingDuringARunKeepsUndoAndRedoWhole()
{
    QFETCH(UserAction, action);
    QFETCH(int, steps);

    writeCaptionsIntoTheList();
    MultiLineBox *list = m_form->TextFileList;
    const QString before = list->text();
    atPhoto(photoCount / 2, list, action);
    readDirectory();
    const QString after = list->text();
    QVERIFY(after.endsWith(photoName(photoCount) + "\"\r\nthumb=\"" + photoName(photoCount) + "\"\r\nalt=\"Photo "
                           + QString::number(photoCount) + "\"\r\n<br>\r\n<br>\r\nEND"));

    // Whatever the user did between the run's writes, stepping back gives the
    // text before the click, and forward again the text after the run.
    list->setFocus();
    QStringList undone;
    while (list->text() != before && undone.size() < steps + 5) {
        undoKey(list);
        undone.append(list->text());
    }
    QVERIFY2(list->text() == before, qPrintable(describeSteps(before, undone)));
    QCOMPARE(undone.size(), steps);
    for (int step = 0; step < undone.size(); ++step)
        QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(list->text(), after);
    QVERIFY(!list->document()->isRedoAvailable());
}

void MultiLineBoxTest::contextMenuUndoesAndRedoes()
{
    writeCaptionsIntoTheList();
    MultiLineBox *list = m_form->TextFileList;
    const QString before = list->text();
    QTest::mouseClick(m_form->Command1, Qt::LeftButton);
    QCOMPARE(list->text(), QString());

    // Chooses an entry of the box's context menu as the user does: right click,
    // then the entry.
    auto choose = [list](const char *entry) {
        bool chosen = false;
        QTimer::singleShot(0, list, [&chosen, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto *action = menu->findChild<QAction *>(QLatin1String(entry));
            QVERIFY(action && action->isEnabled());
            menu->close();
            action->trigger();
            chosen = true;
        });
        const QPoint inside = list->viewport()->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, list->viewport()->mapToGlobal(inside));
        QApplication::sendEvent(list->viewport(), &click);
        QTRY_VERIFY(chosen);
    };
    choose("edit-undo");
    QCOMPARE(list->text(), before);
    choose("edit-redo");
    QCOMPARE(list->text(), QString());
}

void MultiLineBoxTest::startingTextIsNoUndoStep()
{
    for (MultiLineBox *fresh : {m_form->TextFileList, m_form->TextDebug}) {
        const QString starting = fresh->text();
        fresh->setFocus();
        undoKey(fresh);
        QCOMPARE(fresh->text(), starting);
        QVERIFY(!fresh->document()->isUndoAvailable());
    }
    // Reading into the empty File List is one step back to empty.
    readDirectory();
    QVERIFY(m_form->TextFileList->document()->isUndoAvailable());
    undoKey(m_form->TextFileList);
    QCOMPARE(m_form->TextFileList->text(), QString());
}

void MultiLineBoxTest::pastedParagraphWrapsAsItsBreaksAllow_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QTextOption::WrapMode>("wrap");
    QTest::addColumn<QString>("lineEnds");  // what a wrapped line ends in; empty: lines are full

    const QTextOption::WrapMode words = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QChar ideograph(0x6E56);
    QTest::newRow("one run of 5,000 characters") << QString(5000, 'x') << QTextOption::WrapAnywhere << "";
    QTest::newRow("a run of 1,001 characters") << QString(1001, 'x') << QTextOption::WrapAnywhere << "";
    // Too long for a line, it is broken anywhere all the same.
    QTest::newRow("a run of 1,000 characters") << QString(1000, 'x') << words << "";
    QTest::newRow("words, then a run of 3,000 characters")
        << QString("lake at dawn ").repeated(20) + QString(3000, 'x') << QTextOption::WrapAnywhere << "";
    QTest::newRow("5,000 characters of words") << QString("dawn ").repeated(1000) << words << " ";
    QTest::newRow("hyphens, no blank") << QString("lake-").repeated(1000) << words << "-";
    QTest::newRow("ideographs, no blank") << QString(3000, ideograph) << words << QString(ideograph);
    QTest::newRow("a short line") << QStringLiteral("alt=\"Lake at dawn\"") << words << "";
}

void MultiLineBoxTest::pastedParagraphWrapsAsItsBreaksAllow()
{
    QFETCH(QString, paragraph);
    QFETCH(QTextOption::WrapMode, wrap);
    QFETCH(QString, lineEnds);

    MultiLineBox *list = m_form->TextFileList;
    QApplication::clipboard()->setText(paragraph + "\r\nEND");
    QTest::mouseClick(list->viewport(), Qt::LeftButton);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(list->text(), paragraph + "\r\nEND");

    // The paragraph laid out as the box shows it.
    const QTextBlock pasted = list->document()->firstBlock();
    list->document()->documentLayout()->blockBoundingRect(pasted);
    const QTextLayout *layout = pasted.layout();
    QCOMPARE(layout->textOption().wrapMode(), wrap);
    // A paragraph wrapped anywhere keeps its shaped text between paints.
    QCOMPARE(layout->cacheEnabled(), wrap == QTextOption::WrapAnywhere);
    QCOMPARE(layout->lineCount() > 1, paragraph.size() > 100);
    const qreal widestCharacter = QFontMetricsF(layout->font()).maxWidth();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QChar last = paragraph.at(line.textStart() + line.textLength() - 1);
        if (lineEnds.isEmpty())
            QVERIFY(line.naturalTextWidth() + widestCharacter > line.width());
        else
            QVERIFY2(lineEnds.contains(last), qPrintable(QString(last)));
    }
    // The line after it, like every ordinary line, wraps at word boundaries.
    list->document()->documentLayout()->blockBoundingRect(pasted.next());
    QCOMPARE(pasted.next().layout()->textOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MultiLineBoxTest::typingABreakIntoALongRunWrapsItAtWordsAgain()
{
    MultiLineBox *list = m_form->TextFileList;
    list->setFocus();
    list->setText(QString(1500, 'x'));
    const QTextBlock paragraph = list->document()->firstBlock();
    list->document()->documentLayout()->blockBoundingRect(paragraph);
    QCOMPARE(paragraph.layout()->textOption().wrapMode(), QTextOption::WrapAnywhere);

    QTextCursor middle(list->document());
    middle.setPosition(750);
    list->setTextCursor(middle);
    QTest::keyClick(list, Qt::Key_Space);
    list->document()->documentLayout()->blockBoundingRect(paragraph);
    QCOMPARE(paragraph.layout()->textOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(list->text(), QString(750, 'x') + ' ' + QString(750, 'x'));

    undoKey(list);
    list->document()->documentLayout()->blockBoundingRect(paragraph);
    QCOMPARE(paragraph.layout()->textOption().wrapMode(), QTextOption::WrapAnywhere);
}

QTEST_MAIN(MultiLineBoxTest)
#include "app_multilinebox_test.moc"
