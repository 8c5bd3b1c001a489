#pragma once

#include "cli/commandoptions.h"
#include "config/configuration.h"
#include "runs/photofacts.h"

// folvane list --update LIST [--prune]: brings LIST up to date with the photo
// folder (updatePhotoList) and writes it in place, atomically and only when
// something changed (a list that stays as it was keeps its time); a LIST that
// is not there yet is written as `list -o` writes it. Prints a line per photo
// added, missing or pruned, then the summary, on standard output; a fault on
// standard error, with LIST untouched. Gives 0, or 1 after a message.
int runListUpdate(const CommandOptions &options, const Configuration &settings);

// What --no-metadata-text and --sort ask of the blocks a command makes.
NewBlockChoices newBlockChoicesOf(const CommandOptions &options);
