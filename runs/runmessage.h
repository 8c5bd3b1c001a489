#pragma once

#include "config/settingstable.h"
#include "faults/fault.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// The facts a run tells its front end; messages/runmessages.h words them.

// A number setting holds no value in BoxNumber's range.
struct NumberOutOfRange {
    Setting setting;  // a setting of SettingKind::Number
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
    QString directory;  // absolute, as the user can find it
    FileFault fault;
};

// No file of the photo directory matches the file type; the list holds only "END".
struct NoFileMatches {
    QString directory;  // absolute, as the user can find it
    QString fileType;
};

// Files that the photo list cannot hold, left out of it.
struct NamesLeftOut {
    QStringList names;         // in listing order
    QStringList notUtf8 = {};  // names that are not UTF-8, their other bytes shown as \xHH
};

// Photos of the photo directory, of kinds that Folvane reads, that FileType
// leaves out (runs/photofolderlisting.h photosOfOtherKinds); the list was made
// without them.
struct PhotosOfOtherKinds {
    QString directory;     // absolute, as the user can find it
    QString fileType;      // FileType as it is
    QString takingThemIn;  // FileType with a pattern added for each of their kinds: "*.jpg;*.png"
    QStringList names;     // in listing order
};

// Photos of the photo directory that FileType leaves out but that the photo
// list names (runs/photofolderlisting.h namedPhotosOutsideFileType): their
// blocks are kept, not gone, and the pages run takes them as the list has them.
struct PhotosKeptOutsideFileType {
    QString directory;     // absolute, as the user can find it
    QString fileType;      // FileType as it is
    QString takingThemIn;  // FileType with a pattern added that takes them in
    QStringList names;     // in listing order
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
    // Of the thumbnails, those that are missing while their photo is there:
    // making thumbnails would give them. A front end says how.
    int thumbnailsToMake = 0;
    // Every image was measured before any page was written, and firstPaths
    // names them all: the run wrote nothing.
    bool nothingWritten = false;
};

// Thumbnails are missing but the thumbnail folder's text does not end in "/",
// so they would land beside it; none was made, and nothing was asked.
struct ThumbnailFolderWithoutSlash {
    QString folder;
};

// The thumbnails that could not be made, told together once the making is
// over: missing photos first, then the others in list order.
struct ThumbnailsNotMade {
    QList<Fault> faults;
};

// One thumbnail that could not be made (the thumbnails run tells each).
struct ThumbnailNotMade {
    Fault fault;
};

// What making a list's missing thumbnails came to.
struct ThumbnailCounts {
    qsizetype made = 0;
    qsizetype kept = 0;    // there before, or meanwhile
    qsizetype failed = 0;  // missing photos among them
};

// What making the missing thumbnails before the pages came to, when the front
// end had them made and some were tried.
struct ThumbnailsTallied {
    qsizetype made = 0;
    qsizetype kept = 0;  // there before, or meanwhile
    qsizetype failed = 0;
    // The @2x copies' own counts, when the front end asked for them too.
    std::optional<ThumbnailCounts> doubleSize;
};

// A site's template cannot be read or does not compile; the pages run wrote
// nothing. The FileFault or the PageFault names the file.
struct TemplateNotUsable {
    Fault fault;
};

// A photo's page would be written over a template in use (a photo named
// FVNPage.jpg in the site's folder); the pages run wrote nothing.
struct PageOverTemplate {
    QString page;
    QString templatePath;
};

// What a file that a photo page is never written over is to the site, but
// for a template: a page of its own that holds Folvane's marker lines, a
// file that the command reads or writes beside the photo pages, or a file
// that is not shown to be a photo page (NotFolvanesPage: neither written as
// Folvane writes a page nor held as it is by the record of what build made).
enum class KeptFile { MarkedPage, PhotoList, Configuration, Output, NotFolvanesPage };

// A photo's page would be written over a file of the site that is no photo
// page (a photo named index.jpg beside the site's index.html); the pages run
// wrote nothing.
struct PageOverKeptFile {
    QString photo;  // joined to the photo folder
    QString page;
    KeptFile file = KeptFile::MarkedPage;
    QByteArray marker = {};  // MarkedPage: a marker line the page holds
};

// The pages run wrote its pages or its index code from the site's templates:
// the files, as named, or empty for what was written built in. Told after the
// closing lines, only when a template was used.
struct TemplatesUsed {
    QString page;
    QString index;
};

using RunMessage = std::variant<NumberOutOfRange, PhotoDirectoryWithoutSlash, PhotoDirectoryMissing, DirectoryNotListed,
                                NoFileMatches, NamesLeftOut, PhotosOfOtherKinds, ListNotUsable, PageNotWritten,
                                PhotosKeptOutsideFileType,
                                ImagesNotMeasured,
                                ThumbnailFolderWithoutSlash, ThumbnailsNotMade, ThumbnailNotMade, ThumbnailsTallied,
                                TemplateNotUsable, TemplatesUsed, PageOverTemplate, PageOverKeptFile>;
