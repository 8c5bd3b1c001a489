#pragma once

#include "config/configuration.h"
#include "files/listfiles.h"
#include "photolist/photoblock.h"
#include "runs/runhost.h"

#include <QString>
#include <QStringList>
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

// The files that pattern lists, and in listing.alsoKept the photos of a kind
// Folvane reads that it does not match. Tells DirectoryNotListed and gives
// nullopt when the folder cannot be listed.
std::optional<PhotoFolderListing> listPhotoFolder(const QString &pattern, RunHost &host);

// Tells what the listing left alone, as warnings: NoFileMatches when no file
// matches FileType, NamesLeftOut for the names a list cannot hold.
void tellWhatTheListingLeftOut(const PhotoFolderListing &folder, const QString &fileType, RunHost &host);

// The photos of GraphicsPathInput that FileType leaves out by their kind: the
// files of a kind that Folvane reads (photolist/photokinds.h) whose names no
// pattern of FileType matches, nor could any pattern match a name of that kind
// (a pattern takes a kind when its part from its last '.' matches the kind, or
// when it has no '.' and ends in '*'), so that "IMG_*.jpg" leaves out no .jpg.
struct OtherKindsOfPhotos {
    QStringList names;     // in listing order; those that are not UTF-8 after the others, shown with \xHH
    QString takingThemIn;  // FileType with a pattern added for each of their kinds, the most common first
};

// The photos of the folder's listing that FileType leaves out by their kind,
// but for those named holds; none when there are none.
OtherKindsOfPhotos photosOfOtherKinds(const PhotoFolderListing &folder, const Configuration &settings,
                                      const QStringList &named = {});

// Tells PhotosOfOtherKinds, as a warning, when FileType leaves out photos of
// the folder's listing by their kind, but for those named holds.
void tellPhotosOfOtherKinds(const PhotoFolderListing &folder, const Configuration &settings, RunHost &host,
                            const QStringList &named = {});

// FileType with a pattern added for names: the pattern of each of their kinds
// that it does not take (the most common first), then the name itself of each
// whose kind it takes or that is of no kind, so that every name matches it.
QString fileTypeTakingIn(const QString &fileType, const QStringList &names);

// Of imageNames (a list's image names), those that name a visible file of
// GraphicsPathInput that no pattern of FileType matches: a photo the listing
// leaves out but that is there. Each once, in the listing's order; none when
// the folder is typed without its "/".
QStringList namedPhotosOutsideFileType(const Configuration &settings, const QStringList &imageNames);

// Tells PhotosKeptOutsideFileType, as a warning, when names holds any.
void tellPhotosKeptOutsideFileType(const Configuration &settings, const QStringList &names, RunHost &host);
