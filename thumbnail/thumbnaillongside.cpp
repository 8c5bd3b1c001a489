/*
 * Finds the commonest long side among the thumbnails already on disk by tallying the size read
 * from each file, with a default when none could be measured.
 */
#include "thumbnail/thumbnail.h"

#include "imagesize/imagesize.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

int thumbnailLongSide(const QList<ThumbnailJob> &jobs)
{
    // Each long side met, with its count, in the order first met.
    std::vector<std::pair<int, int>> counts;
    for (const ThumbnailJob &job : jobs) {
        // Here the thumbnail path names the photo itself, whose size would distort the tally.
        if (QDir::cleanPath(job.thumbnailPath) == QDir::cleanPath(job.photoPath))
            continue;
        const ImageSize size = imageSizeOfFile(QFile::encodeName(job.thumbnailPath).toStdString());
        const int side = std::max(size.width, size.height);
        if (side <= 0)
            continue;
        // New sides go to the end, so first-met order settles ties: 200, 160, 160, 200 gives 200.
        const auto known = std::find_if(counts.begin(), counts.end(),
                                        [side](const auto &c) { return c.first == side; });
        if (known != counts.end())
            ++known->second;
        else
            counts.emplace_back(side, 1);
    }
    if (counts.empty())
        return kDefaultThumbnailLongSide;
    // max_element keeps the first of equal counts.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}
