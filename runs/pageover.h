#pragma once

#include "runs/pagesplan.h"
#include "runs/runmessage.h"

#include <QString>
#include <optional>
#include <vector>

// What keeps a photo page from replacing a file that is no photo page. A page
// may replace only a page of its own: Folvane's pages have no mark of their
// own (the built-in page's bytes are fixed), so the files that are not are
// told apart instead.

// A file that the front end reads or writes beside the photo pages, in the
// same command: no photo page is written over it.
struct RunFile {
    KeptFile role = KeptFile::Output;  // PhotoList, Configuration or Output
    QString path;
};

// The first page of plan, in list order, that would be written over a file
// that no pages run writes, as the fact that refuses the run; nullopt when
// every page may be written. Such a file is
// - a template: one in use, or the site's own in the current folder, in use
//   or not (PageOverTemplate);
// - one of runFiles (PageOverKeptFile with its role), also while it is not
//   there yet (an output that the command places at its end);
// - a page that holds one of Folvane's marker lines that the page template
//   in use does not hold itself, so that pages filled from such a template
//   are still the run's own (PageOverKeptFile, MarkedPage);
// - a page not shown to be a photo page (PageOverKeptFile, NotFolvanesPage):
//   neither framed as the built-in page, the page template in use or the
//   modern one frames its pages (the fixed text before the first slot and
//   after the last), nor held with its present bytes by the site's record
//   of what build made (.folvane-made in the current folder).
// Files are compared by the file, not the name: a link or a hard link of
// another name counts. Each page that is there is read; one that cannot be
// read is left to its write, which tells why it cannot be replaced.
std::optional<RunMessage> pageOverKeptFile(const PagesRunSettings &run, const PagesRunPlan &plan,
                                           const std::vector<RunFile> &runFiles);
