#pragma once

#include "cli/commandoptions.h"

// folvane init: chooses the settings of the site in the current folder,
// writes FVNDefault.ini and the starter pages that are not there yet (and the
// photo pages' style sheet, or with --modern the modern template set), and
// prints each setting with why it was chosen on standard output, then each
// file written or kept, with --modern what the templates are for, and last the
// command to run next. A fault is told on standard error.
// Gives the exit status: 0, or 1 after a message, with nothing written unless
// it says so.
int runInitCommand(const CommandOptions &options);
