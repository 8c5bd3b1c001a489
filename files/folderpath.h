#pragma once

#include <QString>
#include <QStringView>

// A folder as a setting types it: names are joined to it as they are, so it
// must end in "/"; the empty text stands for the current folder.
class FolderPath
{
public:
    FolderPath() = default;
    explicit FolderPath(QString typed) : m_typed(std::move(typed)) {}

    // The text as typed.
    const QString &text() const { return m_typed; }
    bool isCurrentFolder() const { return m_typed.isEmpty(); }
    // Whether names can be joined to it: empty, or ending in "/". A folder
    // typed without it (or with "\") would put its files beside it instead.
    bool joinsNames() const { return m_typed.isEmpty() || m_typed.endsWith(QLatin1Char('/')); }

    // The path of name inside the folder, as typed.
    QString join(QStringView name) const
    {
        QString path;
        path.reserve(m_typed.size() + name.size());
        return path.append(m_typed).append(name);
    }

private:
    QString m_typed;
};
