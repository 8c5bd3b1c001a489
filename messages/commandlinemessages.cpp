#include "messages/commandlinemessages.h"

#include "files/systemerror.h"
#include "messages/filemessages.h"

#include <QDir>

QString listFileExistsMessage(const QString &path)
{
    return QStringLiteral("The list file %1 exists already and may hold captions written by hand; it was not "
                          "replaced. Give --force to replace it.")
        .arg(QDir::toNativeSeparators(path));
}

QString pageMarkersMessage(const QString &path, const QByteArray &beginMarker, const QByteArray &endMarker)
{
    return QStringLiteral("The page %1 does not hold the line %2 and, on a later line, %3. The page was not "
                          "changed.")
        .arg(QDir::toNativeSeparators(path), QString::fromLatin1(beginMarker), QString::fromLatin1(endMarker));
}

QString outputIsTheListMessage(const QString &path)
{
    return QStringLiteral("%1 is the list file the command reads; its output would replace it. Nothing was "
                          "written.")
        .arg(QDir::toNativeSeparators(path));
}

QString usageHint()
{
    return QStringLiteral("Try 'folvane --help' for more information.");
}

QString standardOutputNotWrittenMessage(int error)
{
    return cannotWriteFileMessage(QStringLiteral("(standard output)"), systemErrorText(error));
}
