#pragma once

#include <QString>
#include <QtGlobal>

// A thumbnail that could not be made, as a fact: which file, what went wrong,
// and the cause (an errno, one of the causes thumbnail/ knows, or a library's
// own text). messages/thumbnailfaulttext.cpp words it.
struct ThumbnailFault {
    enum class What {
        PhotoUnreadable,     // path is the photo: it could not be read or drawn
        CmykWithoutProfile,  // path is the photo: a CMYK JPEG whose colours cannot be known
        NameWithoutFormat,   // path is the thumbnail: its extension names no format it can take
        CannotWrite,         // path is the thumbnail: it could not be encoded or written whole
    };
    // The causes that thumbnail/ finds by itself, without a number or a text
    // from the system or a library.
    enum class Cause {
        None,                   // systemError or libraryText says it
        NotEnoughMemory,        // the picture could not be held
        EndsBeforeLastScan,     // a progressive JPEG cut short among its scans
        EndsBeforePixels,       // a BMP cut short
        EndsBeforeLastImage,    // a GIF cut short
        CmykWithoutProfile,     // CMYK samples came without a profile
        ProfileNotCmyk,         // the embedded profile is not a usable CMYK profile
        ProfileNotConvertible,  // the CMYK profile cannot be turned into sRGB
        NotRegularFile,         // a folder, pipe or device stands where the photo is
        NotAnImageFormat,       // the content is none of PNG, GIF, BMP, JPEG and WebP
        TooLarge,               // drawing it needs memoryNeeded bytes, more than memoryAllowed
        TooManyScans,           // a JPEG of more scans than scansAllowed
        Stopped,                // the run was stopped while the photo was being drawn
    };
    What what = What::PhotoUnreadable;
    QString path;  // as it was joined, before any native separators
    Cause cause = Cause::None;
    int systemError = 0;       // the errno, or 0
    QString libraryText;       // libjpeg's, Qt's reader's or writer's own text, or empty
    qint64 memoryNeeded = 0;   // with TooLarge: what drawing the photo would hold
    qint64 memoryAllowed = 0;  // with TooLarge: the most that thumbnails may hold at once
    int scansAllowed = 0;      // with TooManyScans: the most scans a JPEG is drawn with

    // What went wrong with path: for a cause of thumbnail/'s own, an errno,
    // or a library's text.
    static ThumbnailFault of(What what, QString path, Cause cause = Cause::None)
    {
        ThumbnailFault fault;
        fault.what = what;
        fault.path = std::move(path);
        fault.cause = cause;
        return fault;
    }
    static ThumbnailFault ofSystemError(What what, QString path, int error)
    {
        ThumbnailFault fault = of(what, std::move(path));
        fault.systemError = error;
        return fault;
    }
    static ThumbnailFault ofLibraryText(What what, QString path, QString text)
    {
        ThumbnailFault fault = of(what, std::move(path));
        fault.libraryText = std::move(text);
        return fault;
    }
};
