#pragma once

#include "config/configuration.h"
#include "photolist/listmerge.h"
#include "runs/photofacts.h"
#include "runs/runhost.h"
#include "runs/runresult.h"

#include <QByteArray>
#include <optional>

// What bringing a list up to date came to.
struct ListUpdateResult {
    RunResult::Ending ending = RunResult::Ending::Finished;
    ListMerge merge;  // with Finished: the list's new bytes and what changed
};

// Brings the list file whose bytes are oldBytes up to date with the photos of
// GraphicsPathInput that match FileType (mergePhotoList, its blocks made as
// directory reading makes them); with oldBytes nullopt, the list is new and
// its bytes are the whole list as `list -o` writes it, every photo added.
// Writes nothing. Fails, telling why, as directory reading does (a directory
// without its "/", a number setting without a value, a directory that cannot
// be listed) and with ListNotUsable when the old list cannot be read; tells
// NoFileMatches, NamesLeftOut and PhotosOfOtherKinds as warnings. A block whose
// photo is a file of the folder that FileType leaves out is kept, never
// missing nor pruned, and told with PhotosKeptOutsideFileType.
// The new photos' blocks are filled and placed as choices asks (runs/photofacts.h):
// only the new photos are read for it.
ListUpdateResult updatePhotoList(const Configuration &settings, const std::optional<QByteArray> &oldBytes, bool prune,
                                 RunHost &host, const NewBlockChoices &choices = {});
