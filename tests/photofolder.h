#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

// Creates the files of a photo directory, and the directory itself when it is
// missing; a name ending in "/" makes a directory. Empty files: the listing
// looks at names only.
inline void createEntries(const QString &directory, const QStringList &names)
{
    QVERIFY(QDir().mkpath(directory));
    for (const QString &name : names) {
        if (name.endsWith('/')) {
            QVERIFY(QDir(directory).mkdir(name.chopped(1)));
        } else {
            QFile file(directory + '/' + name);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
        }
    }
}
