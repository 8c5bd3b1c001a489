#pragma once

#include "faults/fault.h"

#include <QString>
#include <QStringList>
#include <variant>

// The facts a run tells its front end; messages/runmessages.h words them.

// A number setting holds no value in BoxNumber's range.
struct NumberOutOfRange {
    QString key;             // the configuration key without "=", e.g. "CaptionLines"
};

// Which run a fact about the photo directory stopped.
enum class StoppedRun { DirectoryReading, PhotoPages };

// The photo directory's text does not end in "/", so names would be joined to
// it wrongly; the run changed nothing.
struct PhotoDirectoryWithoutSlash {
    QString directory;
    StoppedRun run = StoppedRun::DirectoryReading;
};

// The photo directory of a pages run does not exist; no page was written.
struct PhotoDirectoryMissing {
    QString directory;
};

// Directory reading could not list the photo directory.
struct DirectoryNotListed {
    QString directory;       // absolute, as the user can find it
    QString reason;
};

// No file of the photo directory matches the file type; the list holds only "END".
struct NoFileMatches {
    QString directory;       // absolute, as the user can find it
    QString fileType;
};

// Files that the photo list cannot hold, left out of it.
struct NamesLeftOut {
    QStringList names;        // in listing order
    QStringList notUtf8;      // names that are not UTF-8, their other bytes shown as \xHH
};

// The photo list cannot be read, or its entries cannot have a page each: the
// ListFault says what and where.
struct ListNotUsable {
    Fault fault;
};

// A page could not be written; the run stopped before the entry's block. The
// FileFault names the page.
struct PageNotWritten {
    Fault fault;
};

// Photos and thumbnails that measured 0 x 0; their pages and blocks went out
// with 0 for both numbers.
struct ImagesNotMeasured {
    int photos = 0;
    int thumbnails = 0;
    QStringList firstPaths;  // the first few, in the run's order
};

using RunMessage = std::variant<NumberOutOfRange, PhotoDirectoryWithoutSlash, PhotoDirectoryMissing,
                                DirectoryNotListed, NoFileMatches, NamesLeftOut, ListNotUsable, PageNotWritten,
                                ImagesNotMeasured>;
