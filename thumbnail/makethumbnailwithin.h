#pragma once

#include "thumbnail/thumbnail.h"

class MemoryBudget;
class StopRequest;

// makeThumbnail, its decode taking its memory from budget (none when null).
// Once stop (when not null) is asked, the decode under way ends early and
// nothing is written: the job fails with the cause Stopped.
ThumbnailResult makeThumbnailWithin(const ThumbnailJob &job, int longSide, MemoryBudget *budget,
                                    const StopRequest *stop = nullptr);
