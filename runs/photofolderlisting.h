#pragma once

#include "config/configuration.h"
#include "files/listfiles.h"
#include "photolist/photoblock.h"
#include "runs/runhost.h"

#include <QString>
#include <optional>

// The photo folder as directory reading lists it: GraphicsPathInput's files
// that match FileType, split into those the list can hold and those it cannot.
struct PhotoFolderListing {
    QString pattern;      // the folder joined to FileType
    FileListing listing;  // every matching file, in the listing's order
    ListableNames names;  // of listing.names: those a list can hold, and the rest
};

// The listing pattern of the photo folder: GraphicsPathInput joined to
// FileType. Tells PhotoDirectoryWithoutSlash and gives nullopt when the folder
// is typed without its trailing "/", so names would be joined to it wrongly.
std::optional<QString> photoFolderPattern(const Configuration &settings, RunHost &host);

// The files that pattern lists. Tells DirectoryNotListed and gives nullopt
// when the folder cannot be listed.
std::optional<PhotoFolderListing> listPhotoFolder(const QString &pattern, RunHost &host);

// Tells what the listing left alone, as warnings: NoFileMatches when no file
// matches FileType, NamesLeftOut for the names a list cannot hold.
void tellWhatTheListingLeftOut(const PhotoFolderListing &folder, const QString &fileType, RunHost &host);
