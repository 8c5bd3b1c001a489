#pragma once

#include "config/configuration.h"
#include "runs/runhost.h"
#include "runs/runresult.h"

// Read Graphics Directory: lists the files of GraphicsPathInput that match
// FileType and writes the photo list through host.startList/appendToList, one
// block per file, then "END". PrefixLength and ThumbnailSuffix are taken once;
// the caption count is taken anew (host.liveSettings) for every block, and one
// that has no value ends the list there, complete as far as it goes.
// Fails, with the list untouched, when the directory does not end in "/", a
// number setting has no value, or the directory cannot be listed. Tells
// NoFileMatches and NamesLeftOut at the end as warnings.
RunResult readDirectory(const Configuration &settings, RunHost &host);
