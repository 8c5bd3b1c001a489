/*
 * Words a thumbnail fault as one sentence for the user. thumbnailFaultText picks the sentence by
 * what failed; where a reason is needed, whyOf supplies the clause after the colon. Causes whose
 * text needs figures from the fault are worded in whyOf itself, the fixed ones in causeText. The
 * clauses start in lower case and have no full stop, so that they read on from the colon.
 */
#include "messages/faulttext.h"

#include "files/systemerror.h"

#include <QDir>

namespace {

// Gives an empty string for None, TooLarge and TooManyScans; whyOf deals with these three before
// it would call this.
QString causeText(ThumbnailFault::Cause cause)
{
    using Cause = ThumbnailFault::Cause;
    switch (cause) {
    case Cause::None:
        break;
    case Cause::NotEnoughMemory:
        return QStringLiteral("there is not enough memory to draw it");
    case Cause::EndsBeforeLastScan:
        return QStringLiteral("the file ends before its last scan does");
    case Cause::EndsBeforePixels:
        return QStringLiteral("the file ends before its pixels do");
    case Cause::EndsBeforeLastImage:
        return QStringLiteral("the file ends before its last image does");
    case Cause::CmykWithoutProfile:
        return QStringLiteral("it is a CMYK JPEG without a colour profile");
    case Cause::ProfileNotCmyk:
        return QStringLiteral("its colour profile is not a CMYK profile that can be used");
    case Cause::ProfileNotConvertible:
        return QStringLiteral("its CMYK colour profile cannot be turned into sRGB");
    case Cause::NotRegularFile:
        return QStringLiteral("it is not a regular file");
    case Cause::NotAnImageFormat:
        return QStringLiteral("it is not a PNG, GIF, BMP, JPEG or WebP file");
    case Cause::TooLarge:
    case Cause::TooManyScans:
        break;
    case Cause::Stopped:
        return QStringLiteral("the run was stopped while it was being drawn");
    }
    return {};
}

// Whole megabytes, rounded up, so that a need is never shown below the limit.
QString megabytes(qint64 bytes)
{
    constexpr qint64 megabyte = qint64(1) << 20;
    // Adding one byte less than a megabyte makes the division round up: 1048576 bytes give 1,
    // 1048577 give 2.
    return QString::number((bytes + megabyte - 1) / megabyte);
}

// Why: the system's text for the errno, else a cause of thumbnail/'s own,
// else the library's text.
QString whyOf(const ThumbnailFault &fault)
{
    // An errno wins over a cause set beside it.
    if (fault.systemError != 0)
        return systemErrorText(fault.systemError);
    if (fault.cause == ThumbnailFault::Cause::TooLarge)
        return QStringLiteral("it is too large: drawing it would take %1 MB, more than the %2 MB that thumbnails "
                              "may take at once")
            .arg(megabytes(fault.memoryNeeded), megabytes(fault.memoryAllowed));
    // Like TooLarge, this has to come before the general test below, which would end in
    // causeText's empty string.
    if (fault.cause == ThumbnailFault::Cause::TooManyScans)
        return QStringLiteral("it has more than %1 scans, more than any camera or program writes")
            .arg(fault.scansAllowed);
    if (fault.cause != ThumbnailFault::Cause::None)
        return causeText(fault.cause);
    return fault.libraryText;
}

}  // namespace

QString thumbnailFaultText(const ThumbnailFault &fault)
{
    const QString path = QDir::toNativeSeparators(fault.path);
    switch (fault.what) {
    case ThumbnailFault::What::PhotoUnreadable:
        // Both texts go into one arg() call: with chained calls, a "%2" inside the path itself
        // would be replaced too.
        return QStringLiteral("Cannot read photo %1: %2").arg(path, whyOf(fault));
    case ThumbnailFault::What::CmykWithoutProfile:
        return QStringLiteral("The CMYK photo %1 carries no colour profile, so its colours cannot be known").arg(path);
    case ThumbnailFault::What::NameWithoutFormat:
        return QStringLiteral("Cannot make thumbnail %1: its name must end in .jpg, .jpeg, .png, .bmp or .webp")
            .arg(path);
    case ThumbnailFault::What::CannotWrite:
        return QStringLiteral("Cannot write thumbnail %1: %2").arg(path, whyOf(fault));
    }
    return {};
}
