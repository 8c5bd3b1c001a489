// thumbnail/: thumbnails made from photos: the long side a gallery's
// thumbnails share, making one, and (thumbnailbatch.h) making many on every
// core. Which of a list are missing is the thumbnails run's (runs/).
#pragma once

#include "faults/result.h"

#include <QList>
#include <QString>

// One photo of the list and the thumbnail that stands for it, both full paths:
// the photo folder joined to an entry's ImageName, the thumbnail folder joined
// to its ThumbName.
struct ThumbnailJob {
    QString photoPath;
    QString thumbnailPath;
};

enum class ThumbnailOutcome {
    Made,  // the thumbnail was written whole
    Kept,  // a file of the thumbnail's name was there already and is untouched
};

// What became of one thumbnail; a fault (a ThumbnailFault, or a FileFault for
// its folder) when nothing was written.
using ThumbnailResult = Result<ThumbnailOutcome>;

// The long side of a thumbnail when no thumbnail of the list exists yet.
inline constexpr int kDefaultThumbnailLongSide = 150;

// The long side (the larger of width and height) that most of the jobs' existing
// thumbnails have, measured by their headers, so that new ones match the
// gallery; a tie goes to the side met first in list order. Thumbnails that
// cannot be measured, and a thumbnail path that is the photo's own, do not
// count. kDefaultThumbnailLongSide when none counts.
int thumbnailLongSide(const QList<ThumbnailJob> &jobs);

// Makes the job's thumbnail, its long side longSide pixels (a smaller photo keeps
// its size): upright as a browser shows the photo, in sRGB, in the format that
// the thumbnail name's extension names (.jpg or .jpeg, .png, .bmp, .webp, in any
// case). Never overwrites: Kept when a file of that name exists before or
// appears while the thumbnail is made. A missing thumbnail folder is created,
// one level only, before the photo is read. A fault, with no file written, when
// the extension names no such format, the folder cannot be created (FileFault
// CannotCreateFolder), the photo cannot be read or the file cannot be written
// whole (ThumbnailFault).
ThumbnailResult makeThumbnail(const ThumbnailJob &job, int longSide);
