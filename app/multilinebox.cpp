#include "app/multilinebox.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int linesPerParagraph = 32;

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

} // namespace

MultiLineBox::MultiLineBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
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
    setPlainText(text);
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
    // Inside one edit the cursor does not lay out the last line to find its
    // place, so appending costs the same however long the text is.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
    cursor.endEditBlock();
}

bool MultiLineBox::event(QEvent *event)
{
    if (actsOnText(event->type()))
        writeHeldBack();
    return QPlainTextEdit::event(event);
}

bool MultiLineBox::viewportEvent(QEvent *event)
{
    if (actsOnText(event->type()))
        writeHeldBack();
    return QPlainTextEdit::viewportEvent(event);
}
