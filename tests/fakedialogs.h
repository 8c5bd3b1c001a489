#pragma once

#include "app/dialogs.h"

#include <QStringList>

// Dialogs that tests answer: file names are taken from a queue (the empty text,
// a cancel, when it runs dry) and messages are recorded instead of shown.
class FakeDialogs : public Dialogs
{
public:
    struct Record {
        QStringList messages;
        QStringList fileNames;     // answers for the next file dialogs, in order
        QStringList askedFilters;  // the filter each file dialog was shown with
        QStringList askedDirs;     // the starting directory of each file dialog
    };

    explicit FakeDialogs(Record *record)
        : m_record(record)
    {
    }

    QString chooseSaveFile(QWidget *, const QString &filter, const QString &startDir) override
    {
        return answer(filter, startDir);
    }
    QString chooseOpenFile(QWidget *, const QString &filter, const QString &startDir) override
    {
        return answer(filter, startDir);
    }
    void showMessage(QWidget *, const QString &text) override { m_record->messages.append(text); }

private:
    QString answer(const QString &filter, const QString &startDir)
    {
        m_record->askedFilters.append(filter);
        m_record->askedDirs.append(startDir);
        return m_record->fileNames.isEmpty() ? QString() : m_record->fileNames.takeFirst();
    }

    Record *m_record;
};
