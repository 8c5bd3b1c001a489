/*
 * Words the messages that belong to the command line alone. Paths are shown with the platform's
 * own separators, and nothing is printed here.
 */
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

// The errno is handed in rather than read here, because any call made after the failed write may
// have changed it. The output stands in for a file name in the usual message for files.
QString standardOutputNotWrittenMessage(int error)
{
    return cannotWriteFileMessage(QStringLiteral("(standard output)"), systemErrorText(error));
}
