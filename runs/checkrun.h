#pragma once

#include "config/configuration.h"
#include "faults/listfault.h"
#include "metadata/photometadata.h"
#include "runs/leftbehind.h"
#include "runs/runhost.h"

#include <QString>
#include <optional>
#include <vector>

// One thing wrong with a gallery: its photo folder, its thumbnails and its
// photo list as the pages run would take them.
struct GalleryProblem {
    enum class What {
        // A photo of the folder (matching FileType) that no entry names.
        NotInList,
        // A file of the folder that matches FileType but whose name the list
        // cannot hold (photoblock.h listCanHoldName), or that is not UTF-8.
        NameNotListable,
        // A photo of the folder, of a kind that Folvane reads, that FileType
        // leaves out (photofolderlisting.h photosOfOtherKinds) and no entry
        // names; fileType would take it in.
        OtherKind,
        // The photo of `entry`, in the folder, that FileType leaves out
        // (photofolderlisting.h namedPhotosOutsideFileType): build keeps its
        // block as the list has it; fileType would take it in.
        NamedOutsideFileType,
        // The photo or the thumbnail of `entry` is not there.
        PhotoMissing,
        ThumbnailMissing,
        // The photo or the thumbnail of `entry` is there but cannot be sized.
        PhotoNotMeasured,
        ThumbnailNotMeasured,
        // The alt text of `entry` holds a '"', which ends the pages' alt="…"
        // attribute early.
        QuoteInAltText,
        // `entry` would write the page pageName that `otherEntry`
        // (otherPath) writes before it.
        SharedPage,
        // The photo at path of `entry` (or its full-size original) carries
        // what `privacy` says in its metadata; the photo pages link it.
        MetadataGivesAway,
        // The metadata of the photo at path of `entry` (or of its full-size
        // original) cannot be read for `metadataFault` (Unreadable or
        // TooMuchToHold), so whether it gives anything away is not known.
        MetadataNotRead,
        // The pages run would refuse the list for pageFault (NameTooShort,
        // PageNameTooLong or PageNamedLikePhoto); path is the photo of the
        // entry whose page it is.
        PageRefused,
        // The page, thumbnail or @2x copy at path of a photo that is gone
        // (runs/leftbehind.h filesLeftBehind), told by leftBehind.
        LeftBehind,
    };
    What what = What::NotInList;
    QString path;         // the file, as the folder setting joins its name
    qsizetype entry = 0;  // the entry's number, from 1; 0 for a file no entry names
    qsizetype otherEntry = 0;
    QString otherPath;
    QString pageName;
    QString fileType;  // OtherKind, NamedOutsideFileType: FileType with a pattern that takes the photo in
    MetadataPrivacy privacy;
    MetadataFault metadataFault;
    ListFault pageFault;
    LeftBehindFile leftBehind;
};

// What checking a gallery found.
struct GalleryCheck {
    // In list order, an entry's problems together; then the first page-name
    // fault other than two entries sharing a page, when no two share one; then
    // the folder's files that the list lacks, in listing order, and last the
    // photos that FileType leaves out by their kind, and the entries' photos
    // that FileType leaves out, in listing order; then the files that
    // photos gone from the folder left behind.
    std::vector<GalleryProblem> problems;

    bool clean() const { return problems.empty(); }
};

// Checks the gallery of settings and listText without changing anything:
// lists GraphicsPathInput by FileType, measures every entry's photo and
// thumbnail, reads the metadata of each photo and full-size original (on all
// cores, before the entries are gone through), looks for the files of photos
// that are gone (with the record of the files build made, madeRecordName in
// the current folder), and gives every problem found.
// Tells the host and gives nullopt when the check cannot be done: a caption
// count with no value (NumberOutOfRange), a list that cannot be read
// (ListNotUsable), a photo folder without its "/" or that cannot be listed.
std::optional<GalleryCheck> checkGallery(const Configuration &settings, const QString &listText, RunHost &host);
