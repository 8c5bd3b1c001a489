#include "app/multilinebox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    // The document keeps each line as a block; a line break typed with Shift+Enter
    // is a line separator inside a block. Both are line breaks of the text.
    QString text;
    const QTextDocument *doc = document();
    text.reserve(doc->characterCount() + doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            text.append(QLatin1String("\r\n"));
        const QString line = block.text();
        if (line.contains(QChar::LineSeparator)) {
            QString broken = line;
            text.append(broken.replace(QChar::LineSeparator, QLatin1String("\r\n")));
        } else {
            text.append(line);
        }
    }
    return text;
}

void MultiLineBox::setText(const QString &text)
{
    setPlainText(text);
}

void MultiLineBox::appendText(const QString &piece)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
}

void MultiLineBox::appendLine(const QString &line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(line);
}
