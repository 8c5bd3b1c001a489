#pragma once

#include "thumbnail/thumbnail.h"

class MemoryBudget;

// makeThumbnail, its decode taking its memory from budget (none when null).
ThumbnailResult makeThumbnailWithin(const ThumbnailJob &job, int longSide, MemoryBudget *budget);
