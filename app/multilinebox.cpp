#include "app/multilinebox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

constexpr int linesPerParagraph = 32;

// A run of characters without a break opportunity this long is wider than any
// line of either box, so wrapping at word boundaries would break it anywhere
// too; looking for the boundary that is not there costs the toolkit time that
// grows with the square of the run.
constexpr qsizetype longestRunWrappedAtWords = 1000;

// The events by which the user, or a tool acting for them, reads or changes
// the text, or moves through it.
bool actsOnText(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

// Redo answers the same keys on every desktop, whatever the desktop's own key
// scheme binds (some bind only one of the two).
bool isRedoKey(const QKeyEvent *event)
{
    const QKeyCombination key = event->keyCombination();
    return key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
        || key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// How a paragraph wraps: at word boundaries, unless it holds a run without a
// break opportunity longer than longestRunWrappedAtWords.
QTextOption::WrapMode wrapModeOf(const QTextBlock &paragraph)
{
    if (paragraph.length() <= longestRunWrappedAtWords)
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QString text = paragraph.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
        if (next - last > longestRunWrappedAtWords)
            return QTextOption::WrapAnywhere;
        last = next;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// The box's layout, which wraps each paragraph as wrapModeOf says. The plain
// text layout takes the wrap mode from the document's text option whenever it
// lays out a paragraph, so the option is set to the paragraph's mode just
// before: when the paragraph's size is asked for (how every paragraph is laid
// out first), and when a change within one paragraph is laid out at once.
class ParagraphWrapLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        if (block.isValid() && block.layout()->lineCount() == 0)
            const_cast<ParagraphWrapLayout *>(this)->prepareToLayOut(block);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        // Setting the document's option announces a change of every paragraph;
        // the paragraphs already laid out keep their own modes.
        if (m_settingOption)
            return;
        prepareToLayOut(document()->findBlock(from));
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    void prepareToLayOut(const QTextBlock &block)
    {
        QTextOption option = document()->defaultTextOption();
        if (!block.isValid() || option.wrapMode() == QTextOption::NoWrap)
            return;
        const QTextOption::WrapMode mode = wrapModeOf(block);
        // A paragraph wrapped anywhere also keeps its shaped text once laid out:
        // the toolkit would otherwise shape the whole paragraph again for every
        // paint, each blink of the cursor included.
        block.layout()->setCacheEnabled(mode == QTextOption::WrapAnywhere);
        if (option.wrapMode() == mode)
            return;
        option.setWrapMode(mode);
        m_settingOption = true;
        document()->setDefaultTextOption(option);
        m_settingOption = false;
    }

    bool m_settingOption = false;
};

}  // namespace

MultiLineBox::MultiLineBox(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *paragraphs = new QTextDocument(this);
    paragraphs->setDocumentLayout(new ParagraphWrapLayout(paragraphs));
    setDocument(paragraphs);
    // As for the document the widget makes itself: fonts measure as on the screen.
    paragraphs->documentLayout()->setPaintDevice(viewport());
    connect(paragraphs, &QTextDocument::contentsChange, this, &MultiLineBox::noteChange);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QString MultiLineBox::text() const
{
    const_cast<MultiLineBox *>(this)->writeHeldBack();
    // The document ends each paragraph with a paragraph separator; a line break
    // typed with Shift+Enter, and the breaks between held-back lines, are line
    // separators inside a paragraph. Both are line breaks of the text.
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 8);
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            text.append(QStringView(raw).sliced(start, i - start)).append(QLatin1String("\r\n"));
            start = i + 1;
        }
    }
    text.append(QStringView(raw).sliced(start));
    return text;
}

void MultiLineBox::setText(const QString &text)
{
    m_heldBack.clear();
    const QTextDocument *doc = document();
    // A box's first text begins its history: before it there is nothing to go
    // back to (the output box's starting text is one).
    if (doc->isEmpty() && !doc->isUndoAvailable() && !doc->isRedoAvailable()) {
        setPlainText(text);
        return;
    }
    replaceText(text);
}

void MultiLineBox::replaceText(const QString &text)
{
    m_heldBack.clear();
    write([&](QTextCursor &cursor) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.insertText(text);
    });
}

void MultiLineBox::appendText(const QString &piece)
{
    if (!m_holdingBack) {
        writeAtEnd(piece);
        return;
    }
    QString lines = piece;
    m_heldBack.append(lines.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void MultiLineBox::appendLine(const QString &line)
{
    if (!m_holdingBack) {
        writeAtEnd(QLatin1Char('\n') + line);
        return;
    }
    m_heldBack.append(QLatin1Char('\n')).append(line);
}

void MultiLineBox::setHoldingBack(bool holdBack)
{
    if (!holdBack)
        writeHeldBack();
    m_holdingBack = holdBack;
    m_runStepOpen = false;
    // Fitting the scroll range to the last page lays out the last lines after
    // every write; during a run the range may reach a page past the end instead.
    setCenterOnScroll(holdBack);
}

void MultiLineBox::writeHeldBack()
{
    if (m_heldBack.isEmpty())
        return;
    QString piece = std::exchange(m_heldBack, QString());
    // The widget's cost per paragraph grows with the number of paragraphs it
    // holds, so held-back lines go in as groups: a paragraph of lines broken by
    // line separators, which the box's text reads as line breaks all the same.
    int breaks = 0;
    for (QChar &c : piece) {
        if (c == QLatin1Char('\n') && breaks++ % linesPerParagraph != 0)
            c = QChar::LineSeparator;
    }
    writeAtEnd(piece);
}

void MultiLineBox::writeAtEnd(const QString &piece)
{
    write([&](QTextCursor &cursor) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(piece);
    });
}

template<typename Edit>
void MultiLineBox::write(Edit edit)
{
    // Inside one edit the cursor does not lay out the last line to find its
    // place, so appending costs the same however long the text is.
    QTextCursor cursor(document());
    if (m_runStepOpen)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    m_writing = true;
    m_writeChanged = false;
    edit(cursor);
    cursor.endEditBlock();
    m_writing = false;
    // A write that changed nothing added no undo step that a later one could join.
    if (m_writeChanged)
        m_runStepOpen = m_holdingBack;
}

void MultiLineBox::noteChange()
{
    if (m_writing)
        m_writeChanged = true;
    else
        m_runStepOpen = false;
}

bool MultiLineBox::event(QEvent *event)
{
    if (actsOnText(event->type()))
        writeHeldBack();
    if (event->type() == QEvent::ShortcutOverride && isRedoKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void MultiLineBox::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuOpening();
    // As the toolkit opens its own menu: shown without waiting, deleted once closed.
    QMenu *menu = createStandardContextMenu(event->pos());
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool MultiLineBox::viewportEvent(QEvent *event)
{
    if (actsOnText(event->type()))
        writeHeldBack();
    return QPlainTextEdit::viewportEvent(event);
}

void MultiLineBox::keyPressEvent(QKeyEvent *event)
{
    if (isRedoKey(event)) {
        redo();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
