#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The dialogs and message boxes of the window, behind one small interface so that
// tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // The full path the user chose, or the empty text when they cancelled.
    // Filter and starting directory as given; no overwrite question, no
    // existence check, no extension added.
    virtual QString chooseSaveFile(QWidget *parent, const QString &filter, const QString &startDir) = 0;
    virtual QString chooseOpenFile(QWidget *parent, const QString &filter, const QString &startDir) = 0;

    // A modal message titled "Folvane" with one OK button and no icon.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;

    // The question whether to make the missing thumbnails, titled "Folvane",
    // with the buttons Make Thumbnails and Skip. True for Make Thumbnails;
    // Skip, Escape and closing the box give false, and so does a Dialogs that
    // does not ask.
    virtual bool askToMakeThumbnails(QWidget *, const QString &) { return false; }
};

// The real dialogs of the desktop.
class DesktopDialogs : public Dialogs
{
public:
    QString chooseSaveFile(QWidget *parent, const QString &filter, const QString &startDir) override;
    QString chooseOpenFile(QWidget *parent, const QString &filter, const QString &startDir) override;
    void showMessage(QWidget *parent, const QString &text) override;
    bool askToMakeThumbnails(QWidget *parent, const QString &question) override;
};

// The program's message box, built but not shown: title "Folvane", the text, one
// OK button, no icon. The caller owns it.
QMessageBox *createMessageBox(QWidget *parent, const QString &text);

// The thumbnails question, built but not shown: title "Folvane", the question,
// Make Thumbnails (the default) and Skip (also Escape). The caller owns it.
QMessageBox *createThumbnailsQuestion(QWidget *parent, const QString &question);
