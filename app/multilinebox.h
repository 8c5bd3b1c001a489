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
//
// Every change of the text can be undone (Ctrl+Z, or Undo in the context menu)
// and redone (Ctrl+Shift+Z or Ctrl+Y). Replacing the whole text is one step;
// what one run writes, from the start to the end of holding back, is one step
// too, unless the user changes the text in between, which ends that step and
// lets the run's later writes make a new one.
//
// The context menu is the toolkit's, with the actions added to the box
// (QWidget::addAction) after a separator; a box without any has the toolkit's
// menu alone.
class MultiLineBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineBox(QWidget *parent = nullptr);

    // The whole text, every line break as CR LF.
    QString text() const;
    // Replaces the whole text; CR LF, CR and LF each break a line. A box's first
    // text begins its history; any later replacement can be undone.
    void setText(const QString &text);
    // Replaces the whole text as one step that can be undone, even a box's
    // first text: what the user opens into an empty box can be taken back.
    void replaceText(const QString &text);
    // Puts piece at the end of the text without touching what stands before it.
    void appendText(const QString &piece);
    // Puts CR LF and then line at the end of the text.
    void appendLine(const QString &line);

    // Starts or ends holding back appended text; ending writes what was held.
    // Either way the run's undo step ends here.
    void setHoldingBack(bool holdBack);
    // Writes held-back text into the widget now.
    void writeHeldBack();

signals:
    // The context menu is about to open: the actions added may still change.
    void contextMenuOpening();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Makes one change of the text, as part of the run's open undo step when
    // there is one.
    template<typename Edit>
    void write(Edit edit);
    void writeAtEnd(const QString &piece);
    void noteChange();

    QString m_heldBack;  // line breaks as LF
    bool m_holdingBack = false;
    bool m_writing = false;       // a change now is the box's own
    bool m_writeChanged = false;  // the box's own change reached the document
    bool m_runStepOpen = false;   // the run's next write joins the last undo step
};
