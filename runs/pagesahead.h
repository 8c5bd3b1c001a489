#pragma once

#include "runs/pagesplan.h"
#include "runs/runresult.h"
#include "runs/unmeasuredimages.h"

// The entries of the pages run with their file work on other threads: a few
// measure photos and thumbnails, one writes the pages in list order, at most
// ahead entries past the one the host was last shown. The calling thread takes
// the turns, shows each entry and appends its block in list order, as the run
// does in turn. A stop ends the writing at the writer's next entry; a page that
// cannot be written ends it there, with every page before it whole and none
// after it written, and is told when the run reaches it.
RunResult::Ending runEntriesAhead(const PagesRunSettings &run, const PagesRunPlan &plan, int ahead,
                                  UnmeasuredImages &unmeasured, RunHost &host);
