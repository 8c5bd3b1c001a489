#pragma once

#include "faults/result.h"
#include "files/placefile.h"
#include "imagesize/imagesize.h"
#include "runs/measurefirst.h"
#include "runs/pagesplan.h"
#include "runs/runhost.h"

#include <QString>

// The steps of one entry of the photo pages run, in the order the run takes
// them: measure its photo, write its page, measure its thumbnail, append its
// block. The loop that runs the entries (runs/pagesahead.h) calls them, on
// whichever thread does that part of the work.

// The size of the image file at path (as typed; 0 x 0 when it cannot be sized).
ImageSize measureImage(const QString &path);

inline bool notMeasured(const ImageSize &size)
{
    return size.width == 0 && size.height == 0;
}

// Where the page of entry index + 1 goes.
QString pagePathOf(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index);

// Writes the page of entry index + 1, whole, over any old file of its name
// (an old file that holds these very bytes is left untouched, its time kept),
// linking to the full-size photo when checkIntermediate says so: the site's
// page template filled, or the built-in page. Touches nothing but that file,
// so it may run on any thread. Gives Written, or Unchanged for an old file
// left as it was. On failure a FileFault (CannotWrite) names the page and why.
Result<Placed> writePhotoPage(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
                              const EntrySizes &sizes, bool checkIntermediate);

// Appends the block of entry index + 1 for the index page, the site's index
// template filled or the built-in block, with the web paths, the check box
// and the caption count of live. A caption count without a value writes the
// captions the entry has.
void appendThumbnailCode(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
                         const LiveSettings &live, const EntrySizes &sizes, RunHost &host);
