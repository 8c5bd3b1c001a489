/*
 * Sets the window up and runs its actions one at a time. A button press goes through runAction,
 * which brackets the action with the repaint throttle's startRun and endRun. An action that calls
 * YieldToWindow lets waiting events in and learns from the result whether the window was closed.
 * Two flags link the events to the action: m_running turns away a second press, and m_closed tells
 * the action to end.
 */
#include "app/form1.h"

#include "app/captionfit.h"
#include "app/dialogstartfolder.h"
#include "app/multilinebox.h"
#include "app/repaintthrottle.h"
#include "app/wrappingbutton.h"
#include "icon/folvaneicon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form1::Form1(std::unique_ptr<Dialogs> dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs ? std::move(dialogs) : std::make_unique<DesktopDialogs>())
{
    setWindowTitle(QStringLiteral("Folvane 2.3"));
    setWindowIcon(folvaneIcon());
    resize(1131, 590);
    // Comes before the other steps because font fitting, tab order, connections, the menu and the
    // throttle all use control pointers that are null until now.
    createControls();
    showEveryCaptionInFull();
    setTabOrder();
    connectButtons();
    createFileListMenu();
    m_repaintThrottle = new RepaintThrottle({TextFileList, TextDebug}, {TextCurrentPhoto});
    // Comes last: loading the default file writes to the boxes and may show a message, and
    // showMessage uses m_repaintThrottle.
    loadWindow();
}

Form1::~Form1()
{
    // Deleted here, while the boxes it was given still exist; the QWidget base destroys the child
    // controls only after this body.
    delete m_repaintThrottle;
}

void Form1::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    // Unlike the constructor, this puts no DesktopDialogs in place of a null pointer, so dialogs
    // must not be null.
    m_dialogs = std::move(dialogs);
}

QList<CaptionRoom> Form1::captionRooms() const
{
    QList<CaptionRoom> rooms;
    for (const QLabel *label : findChildren<QLabel *>()) {
        // A label that a button lies over shows its caption left of the button.
        QRect visible = label->geometry();
        for (const QPushButton *button : {Command1, CommandClearTextDebug}) {
            // Label5 spans x 312 to 520 and Command1 starts at 376, so the right edge moves to 375
            // and the caption has 64 pixels.
            if (visible.intersects(button->geometry()))
                visible.setRight(button->geometry().left() - 1);
        }
        rooms.append({label->text(), visible.size(), false});
    }
    for (const auto *button : findChildren<WrappingButton *>())
        rooms.append({button->text(), button->captionArea().size(), true});
    // The check box's caption stands right of its indicator.
    rooms.append({CheckIntermediate->text(), CheckIntermediate->size() - QSize(24, 0), false});
    return rooms;
}

void Form1::showEveryCaptionInFull()
{
    QFont shown = fontShowingEveryCaption(font(), captionRooms());
    // Text that needs no shaping (Latin names and HTML, most of what the boxes
    // show) is laid out without it: the Current Photo box changes at every photo.
    shown.setStyleStrategy(QFont::PreferNoShaping);
    // Set on the window, the font passes down to the child controls, so they need not be set one
    // by one.
    setFont(shown);
}

void Form1::setTabOrder()
{
    const QList<QWidget *> focusOrder{
        TextGraphicsPath,
        TextThumbnailPath,
        TextIndentValue,
        TextDebug,
        TextCaptionLines,
        TextFileType,
        CommandStartSlideshow,
        CommandStartIndividualPages,
        TextGraphicsPathInput,
        TextCurrentPhoto,
        TextThumbnailsPathInput,
        TextThumbnailSuffix,
        TextFileList,
        CommandReadGraphicsDirectory,
        CommandClearTextDebug,
        TextPhotoPageTitle,
        TextPrefixLength,
        TextIndexLink,
        Command1,
        CommandSaveINI,
        CommandOpenINI,
        TextHTMLPrefix,
        CheckIntermediate,
        TextIntermediateSuffix,
    };
    for (QWidget *control : focusOrder)
        control->setFocusPolicy(Qt::StrongFocus);
    // Each call links one neighbouring pair, so the 24 controls take 23 calls. The QWidget::
    // prefix is needed because Form1's own setTabOrder hides the static one.
    for (qsizetype i = 0; i + 1 < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder.at(i), focusOrder.at(i + 1));
    TextGraphicsPath->setFocus();
}

void Form1::connectButtons()
{
    const QList<std::pair<QPushButton *, void (Form1::*)()>> actions{
        {CommandSaveINI, &Form1::saveConfiguration},
        {CommandOpenINI, &Form1::openConfiguration},
        {Command1, &Form1::clearFileList},
        {CommandClearTextDebug, &Form1::clearOutputBox},
        {CommandReadGraphicsDirectory, &Form1::ReadDirectory},
        {CommandStartIndividualPages, &Form1::PhotoPagesRun},
        {CommandStartSlideshow, &Form1::SlideshowRun},
    };
    for (const auto &[button, action] : actions)
        connect(button, &QPushButton::clicked, this,
                [this, action] { runAction([this, action] { (this->*action)(); }); });
}

void Form1::loadWindow()
{
    m_programDirectory = dialogStartFolder(QCoreApplication::applicationDirPath(), QDir::currentPath());
    // Without a default file the window keeps its starting values.
    const QString defaultFile = QStringLiteral("FVNDefault.ini");
    // The name is relative, so the file is looked for in the current directory, not in
    // m_programDirectory.
    if (QFileInfo::exists(defaultFile))
        LoadINI(defaultFile);
}

void Form1::runAction(const std::function<void()> &action)
{
    // A press during a run's yield would start a second action inside the first:
    // it is ignored.
    if (m_running)
        return;
    // Stays set until the action returns, which includes the time its dialogs are open, as they
    // run their own event loops inside the action.
    m_running = true;
    m_repaintThrottle->startRun();
    action();
    m_repaintThrottle->endRun();
    m_running = false;
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The running action sees this at its next yield and ends there.
    m_closed = true;
    // The result of keeping the copy does not matter to the close, which is accepted either way.
    keepFileListOnClose();
    event->accept();
}

void Form1::AppendOutputLine(const QString &line)
{
    TextDebug->appendLine(line);
}

bool Form1::YieldToWindow()
{
    m_repaintThrottle->beforeEvents();
    QCoreApplication::processEvents();
    m_repaintThrottle->afterEvents();
    // Read after processEvents, because closeEvent may have run inside that call.
    return !m_closed;
}

void Form1::showMessage(const QString &text)
{
    // Has to come before the box, since the next call does not return until the user has answered
    // it.
    m_repaintThrottle->showEverything();
    m_dialogs->showMessage(this, text);
}

bool Form1::askToMakeThumbnails(const QString &question)
{
    m_repaintThrottle->showEverything();
    return m_dialogs->askToMakeThumbnails(this, question);
}

void Form1::clearFileList()
{
    TextFileList->setText(QString());
}

void Form1::clearOutputBox()
{
    TextDebug->setText(QString());
}
