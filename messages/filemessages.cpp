/*
 * Words a FileFault as a message: fileFaultText chooses the sentence by what was attempted, and
 * fileFaultCause supplies the reason that goes into it. Reasons for the read and write messages
 * have no full stop, because those messages add it; reasons for a folder that cannot be listed
 * bring their own.
 */
#include "messages/filemessages.h"

#include "files/systemerror.h"
#include "messages/faulttext.h"

#include <QDir>

#include <cerrno>

// Pass reason without a final full stop, and path with either kind of separator.
QString cannotWriteFileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
}

QString cannotReadFileMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
}

namespace {

// The one cause that the system gives no number for.
QString notRegularFileReason()
{
    return QStringLiteral("It is not a regular file");
}

// The most a file may hold, in MiB when it is a whole number of them.
QString sizeLimitText(qint64 limit)
{
    constexpr qint64 mebibyte = qint64(1) << 20;
    // 16777216 bytes give "16 MiB", 1500000 give "1500000 bytes". The test for more than 0 keeps a
    // limit of 0 from reading "0 MiB", as 0 leaves no remainder either.
    if (limit > 0 && limit % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(limit / mebibyte);
    return QStringLiteral("%1 bytes").arg(limit);
}

// A folder that cannot be listed is told in a sentence of its own.
QString notListedReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("The directory does not exist.");
    case ENOTDIR:
        return QStringLiteral("It is not a directory.");
    // Also covers an error of 0, when no number was recorded.
    default:
        return QStringLiteral("The directory cannot be read.");
    }
}

}  // namespace

// The order of the tests matters: the first three kinds keep their own wording even when
// systemError is set, and for the others the system's error goes before the fault's cause.
QString fileFaultCause(const FileFault &fault)
{
    using What = FileFault::What;
    if (fault.what == What::CannotList)
        return notListedReason(fault.systemError);
    if (fault.what == What::TooLarge)
        return QStringLiteral("It holds more than %1, the most that is read of a list file or a page")
            .arg(sizeLimitText(fault.sizeLimit));
    if (fault.what == What::OutsideItsFolder)
        return QStringLiteral("It is a link that leads out of the folder it stands in");
    if (fault.systemError != 0)
        return systemErrorText(fault.systemError);
    // A cause given with the fault takes precedence over the standard reason.
    if ((fault.what == What::NotRegularFile || fault.what == What::NotRegularFileToReplace) && fault.cause.isEmpty())
        return notRegularFileReason();
    return fault.cause;
}

QString fileFaultText(const FileFault &fault)
{
    // For the last three cases only; the read and write messages convert fault.path themselves.
    const QString path = QDir::toNativeSeparators(fault.path);
    switch (fault.what) {
    case FileFault::What::CannotRead:
    case FileFault::What::NotRegularFile:
    case FileFault::What::TooLarge:
    case FileFault::What::OutsideItsFolder:
        return cannotReadFileMessage(fault.path, fileFaultCause(fault));
    case FileFault::What::CannotWrite:
    case FileFault::What::NotRegularFileToReplace:
        return cannotWriteFileMessage(fault.path, fileFaultCause(fault));
    case FileFault::What::CannotCreateFolder:
        return QStringLiteral("Cannot create folder %1: %2").arg(path, fileFaultCause(fault));
    // No full stop after the marker, since the reasons of notListedReason end in one.
    case FileFault::What::CannotList:
        return QStringLiteral("Cannot list folder %1:\n%2").arg(path, fileFaultCause(fault));
    case FileFault::What::AlreadyExists:
        return QStringLiteral("The file %1 exists already.").arg(path);
    }
    return {};
}
