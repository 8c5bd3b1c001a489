#pragma once

#include "app/dialogs.h"

#include <QStringList>

// Dialogs that tests answer: file names are taken from a queue (the empty text,
// a cancel, when it runs dry), and so are the answers to the thumbnails
// question (Skip when it runs dry); messages and questions are recorded instead
// of shown.
class FakeDialogs : public Dialogs
{
public:
    struct Record {
        QStringList messages;
        QStringList fileNames;       // answers for the next file dialogs, in order
        QStringList askedFilters;    // the filter each file dialog was shown with
        QStringList askedDirs;       // the starting directory of each file dialog
        QStringList questions;       // each thumbnails question, in order
        QList<bool> makeThumbnails;  // answers to the next questions; Skip when it runs dry
    };

    explicit FakeDialogs(Record *record) : m_record(record) {}

    QString chooseSaveFile(QWidget *, const QString &filter, const QString &startDir) override
    {
        return answer(filter, startDir);
    }
    QString chooseOpenFile(QWidget *, const QString &filter, const QString &startDir) override
    {
        return answer(filter, startDir);
    }
    void showMessage(QWidget *, const QString &text) override { m_record->messages.append(text); }
    bool askToMakeThumbnails(QWidget *, const QString &question) override
    {
        m_record->questions.append(question);
        return !m_record->makeThumbnails.isEmpty() && m_record->makeThumbnails.takeFirst();
    }

private:
    QString answer(const QString &filter, const QString &startDir)
    {
        m_record->askedFilters.append(filter);
        m_record->askedDirs.append(startDir);
        return m_record->fileNames.isEmpty() ? QString() : m_record->fileNames.takeFirst();
    }

    Record *m_record;
};
