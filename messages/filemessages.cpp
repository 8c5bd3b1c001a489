#include "messages/filemessages.h"

#include "files/fileresult.h"
#include "files/systemerror.h"
#include "messages/faulttext.h"

#include <QDir>

QString cannotWriteFileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
}

QString cannotReadFileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
}

namespace {

// The cause of a file fault: the system's text for its errno, else the cause
// given in words.
QString causeOf(const FileFault &fault)
{
    if (fault.systemError != 0)
        return systemErrorText(fault.systemError);
    if (fault.what == FileFault::What::NotRegularFile && fault.cause.isEmpty())
        return notRegularFileReason();
    return fault.cause;
}

} // namespace

QString fileFaultText(const FileFault &fault)
{
    const QString path = QDir::toNativeSeparators(fault.path);
    switch (fault.what) {
    case FileFault::What::CannotRead:
    case FileFault::What::NotRegularFile:
        return cannotReadFileMessage(fault.path, causeOf(fault));
    case FileFault::What::CannotWrite:
        return cannotWriteFileMessage(fault.path, causeOf(fault));
    case FileFault::What::CannotCreateFolder:
        return QStringLiteral("Cannot create folder %1: %2").arg(path, causeOf(fault));
    case FileFault::What::CannotList:
        return QStringLiteral("Cannot list folder %1:\n%2").arg(path, causeOf(fault));
    case FileFault::What::AlreadyExists:
        return QStringLiteral("The file %1 exists already.").arg(path);
    }
    return {};
}
