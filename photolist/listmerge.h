#pragma once

#include "faults/result.h"
#include "photolist/parsephotolist.h"
#include "photolist/photoblock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What a list is merged with its folder by.
struct ListMergeSettings {
    PhotoListSettings parse;   // how the list is read, its caption count included
    PhotoBlockSettings block;  // how a new photo's block is made, as directory reading makes it
    bool prune = false;        // remove the blocks whose photo is gone
    // The texts of the new photos' blocks (photolist/metadatatext.h): asked
    // once, before any takenBefore, with every new photo in the listing's
    // order, and given in that order. Unset or empty: each block as its name
    // makes it.
    std::function<std::vector<PhotoBlockTexts>(const QStringList &added)> newBlockTexts = {};
    // Set for a list in the order the photos were taken: whether photo a was
    // taken before photo b (photolist/takenorder.h). A new photo then goes
    // after the last block that stays whose photo was taken before it, the
    // blocks being looked at as if the list were in that order; the blocks
    // of photos that are gone are passed over.
    std::function<bool(const QString &a, const QString &b)> takenBefore = {};
};

// A list file brought up to date with its folder.
struct ListMerge {
    QByteArray bytes;     // the whole new file; the old bytes when nothing changed
    QStringList added;    // the new photos, in the listing's order (with takenBefore, in that order)
    QStringList missing;  // the blocks kept whose photo is gone, in the list's order
    QStringList pruned;   // the blocks removed, in the list's order
    qsizetype kept = 0;   // the blocks whose photo is in the folder
    bool changed() const { return !added.isEmpty() || !pruned.isEmpty(); }
};

// Merges the list file fileBytes with folderNames, the photos of its folder in
// the listing's order (listMatchingFiles, then splitListableNames' listed).
// Every byte of the file stays as it is, except that each photo of the folder
// that no block names gets the block photoBlock makes (with its newBlockTexts),
// put right after the last block whose image name comes before it in the
// listing's order, or with takenBefore whose photo was taken before it (before
// the first block when none does), with an empty line between two blocks; and with
// prune, a block whose photo is gone is removed with the empty line that
// parted it from its neighbour. A block the list's reader finds inside a line
// is never removed: it is named missing. The new lines take the file's line
// end (its first one; LF in a file that has none) and the encoding
// listEncodingOf finds in the lines that stay; in windows-1252 the texts from
// newBlockTexts write every character beyond ASCII as a reference. A file the list's reader
// refuses (photoListOfFileBytes, then ParsePhotoList with settings.parse)
// gives its ListFault; so does a merged file that would not read, by
// listEncodingOf, as the old lines kept and the new blocks: a new block whose
// bytes would read back as other text (NewBlockReadsBackChanged, for the first
// such photo), or kept lines that would (KeptLinesReadChanged). Then nothing
// is merged.
Result<ListMerge> mergePhotoList(QByteArrayView fileBytes, const QStringList &folderNames,
                                 const ListMergeSettings &settings);

// Whether a comes before b in the listing's order: by name with letter case
// ignored, ties broken by the exact name.
bool comesBeforeInListing(const QString &a, const QString &b);
