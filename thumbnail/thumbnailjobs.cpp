#include "thumbnail/thumbnailjobs.h"

QList<ThumbnailJob> thumbnailJobsOf(const std::vector<PhotoEntry> &entries, const QString &photoFolder,
                                    const QString &thumbnailFolder)
{
    QList<ThumbnailJob> jobs;
    jobs.reserve(qsizetype(entries.size()));
    for (const PhotoEntry &entry : entries)
        jobs.append({photoFolder + entry.ImageName, thumbnailFolder + entry.ThumbName});
    return jobs;
}
