#pragma once

#include "files/folderpath.h"
#include "files/maderecord.h"
#include "photolist/photoentry.h"

#include <QString>
#include <QStringList>
#include <vector>

// The files a photo leaves in the published folders once it is gone from the
// photo folder: its page, its thumbnail and the thumbnail's @2x copy, which
// would go online with an image that is not there.

// Where a site's photo files go, and how they are named.
struct PhotoFileFolders {
    FolderPath photos;      // GraphicsPathInput: the pages
    FolderPath thumbnails;  // ThumbnailsPathInput
    QString htmlPrefix;
    QString thumbnailSuffix;
    QString fileType;  // the photos' patterns
};

// One such file.
struct LeftBehindFile {
    enum class Kind { Page, Thumbnail, DoubleSizeThumbnail };
    Kind kind = Kind::Page;
    QString path;         // as the folder setting joins its name
    QString photo;        // the image name of the photo that is gone
    qsizetype entry = 0;  // the block that names the photo, from 1; 0 when no block does
    bool made = false;    // the record proves that Folvane made it as it is
};

// The files of the photos of entries that are there, each entry's page (when
// its image name gives one), thumbnail and @2x copy in that order, with entry
// their place in entries + 1 and made as record proves it; a file that an
// entry of others names (its photo, page or thumbnails) is not among them.
// Looks at the file system only.
std::vector<LeftBehindFile> filesOfEntries(const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders,
                                           const MadeRecord &record, const std::vector<PhotoEntry> &others = {});

// The files left behind in a site whose list holds entries: those of each
// entry whose photo is not there (in list order, numbered), then, by path,
// those of photos that neither a block names nor the photo folder holds and
// that are named as Folvane names a photo's files: a file the record holds for
// such a photo, a thumbnail or @2x copy of the thumbnail folder whose name is
// one of a photo of FileType (ThumbnailSuffix taken back out), and that
// photo's page beside it. A file that an entry whose photo is there names is
// never among them, nor is a file told twice. Looks at the file system only.
std::vector<LeftBehindFile> filesLeftBehind(const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders,
                                            const MadeRecord &record);
