#pragma once

#include <QPlainTextEdit>

// A multi-line box whose text, as the program reads and writes it, breaks its
// lines with CR LF, whatever the widget keeps inside. It wraps long lines on
// screen only, shows a vertical scroll bar only, and Tab leaves it.
//
// During a run the box may hold back what is appended and write it into the
// widget in one go: the widget lays out a line appended alone at once, which
// costs far more than the append itself. Held-back text is written before
// anything can see the box: before the box handles any event (typing, clicks,
// painting), whenever its text is read, and when holding back ends.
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

    // Starts or ends holding back appended text; ending writes what was held.
    void setHoldingBack(bool holdBack);
    // Writes held-back text into the widget now.
    void writeHeldBack();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void writeAtEnd(const QString &piece);

    QString m_heldBack;  // line breaks as LF
    bool m_holdingBack = false;
};
