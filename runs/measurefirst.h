#pragma once

#include "imagesize/imagesize.h"
#include "runs/pagesplan.h"
#include "runs/runmessage.h"

#include <vector>

// The sizes of one entry's photo and thumbnail.
struct EntrySizes {
    ImageSize photo;
    ImageSize thumbnail;
};

// Measures the photo and the thumbnail of every entry of plan, on a few
// threads, before any page is written; sizes[i] are entry i + 1's. unmeasured
// names every image that measured 0 x 0 (none: the list is whole), in list
// order, photo before thumbnail.
struct MeasuredFirst {
    std::vector<EntrySizes> sizes;
    ImagesNotMeasured unmeasured;
};
MeasuredFirst measureEveryImage(const PagesRunSettings &run, const PagesRunPlan &plan);
