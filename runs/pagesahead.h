#pragma once

#include "runs/pagesplan.h"
#include "runs/runresult.h"
#include "runs/unmeasuredimages.h"

// The entries of the pages run with their file work on other threads: a few
// measure photos and thumbnails, and with ahead.pagesToo one writes the pages
// in list order, at most ahead.entries past the one the host was last shown.
// The calling thread takes the turns, shows each entry, writes its page when
// the threads do not, and appends its block, in list order, as the run does in
// turn. A stop ends the threads at their next entry; a page that cannot be
// written ends the writing there, with every page before it whole and none
// after it written, and is told when the run reaches it.
RunResult::Ending runEntriesAhead(const PagesRunSettings &run, const PagesRunPlan &plan, FileWorkAhead ahead,
                                  UnmeasuredImages &unmeasured, RunHost &host);
