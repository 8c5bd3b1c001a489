#pragma once

#include "config/configuration.h"
#include "runs/photofacts.h"
#include "runs/runhost.h"
#include "runs/runresult.h"

// Whether directory reading tells the photos that FileType leaves out by their
// kind: `folvane list` does; the window's Read Graphics Directory tells only
// what it always told.
enum class OtherKinds { Untold, Told };

// Read Graphics Directory: lists the files of GraphicsPathInput that match
// FileType and writes the photo list through host.startList/appendToList, one
// block per file, then "END". PrefixLength and ThumbnailSuffix are taken once;
// the caption count is taken anew (host.liveSettings) for every block, and one
// that has no value ends the list there, complete as far as it goes.
// Fails, with the list untouched, when the directory does not end in "/", a
// number setting has no value, or the directory cannot be listed. Tells
// NoFileMatches and NamesLeftOut at the end as warnings, and with
// OtherKinds::Told PhotosOfOtherKinds after them.
// The blocks are filled and ordered as choices asks (runs/photofacts.h), the
// photos read before the list is started; the window's Read Graphics
// Directory asks for the blocks of the names alone.
RunResult readDirectory(const Configuration &settings, RunHost &host, OtherKinds otherKinds = OtherKinds::Untold,
                        const NewBlockChoices &choices = blocksOfNamesAlone);
