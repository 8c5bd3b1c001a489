#pragma once

#include "runs/measurefirst.h"
#include "runs/pagesplan.h"
#include "runs/runhost.h"
#include "runs/runresult.h"
#include "runs/unmeasuredimages.h"

// The entries of the pages run, in list order, with their file work on
// threads of their own: a few measure photos and thumbnails, and with
// ahead.pagesToo one writes the pages in list order, at most ahead.entries
// past the entry the host was last shown (with 0, only that entry's). For each
// entry the calling thread takes the turn, shows the entry, writes its page
// when the threads do not, and appends its block. A stop ends the threads at
// their next entry; a page that cannot be written ends the writing there, with
// every page before it whole and none after it written, and is told when the
// run reaches it. With measured, the entries' sizes are those, and no image
// is measured again. Each page of an entry that the run reached and that held
// its bytes already adds one to pagesUnchanged.
RunResult::Ending runPageEntries(const PagesRunSettings &run, const PagesRunPlan &plan, FileWorkAhead ahead,
                                 UnmeasuredImages &unmeasured, qsizetype &pagesUnchanged, RunHost &host,
                                 const std::vector<EntrySizes> *measured = nullptr);
