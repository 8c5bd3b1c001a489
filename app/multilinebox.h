#pragma once

#include <QPlainTextEdit>

// A multi-line box whose text, as the program reads and writes it, breaks its
// lines with CR LF, whatever the widget keeps inside. It wraps long lines on
// screen only, shows a vertical scroll bar only, and Tab leaves it.
class MultiLineBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineBox(QWidget *parent = nullptr);

    // The whole text, every line break as CR LF.
    QString text() const;
    // Replaces the whole text; CR LF, CR and LF each break a line.
    void setText(const QString &text);
    // Puts piece at the end of the text without touching what stands before it.
    void appendText(const QString &piece);
    // Puts CR LF and then line at the end of the text.
    void appendLine(const QString &line);
};
