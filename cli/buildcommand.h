#pragma once

#include "cli/commandoptions.h"
#include "config/configuration.h"

// folvane build LIST: from a folder of photos to an up-to-date site. Brings
// LIST up to date (list --update, making it when absent), makes the missing
// thumbnails (as `thumbnails`), measures every photo and thumbnail and then
// writes the photo pages (none when one cannot be measured), and fills every
// page of the current folder that holds a pair of marker lines: the index
// code between the folvane:index markers, the slideshow lines between the
// folvane:slideshow markers. A page that would not change is left untouched.
// Prints one line per step on standard output, a fault on standard error.
// Gives 0, 1 after a message, or 128 + the signal that stopped it.
int runBuildCommand(const CommandOptions &options, const Configuration &settings);
