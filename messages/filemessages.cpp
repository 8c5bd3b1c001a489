#include "messages/filemessages.h"

#include <QDir>

QString cannotWriteFileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
}

QString cannotReadFileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
}
