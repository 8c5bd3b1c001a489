#include "thumbnail/thumbnailjobs.h"

#include "thumbnail/newfile.h"

QList<ThumbnailJob> thumbnailJobsOf(const std::vector<PhotoEntry> &entries, const QString &photoFolder,
                                    const QString &thumbnailFolder)
{
    QList<ThumbnailJob> jobs;
    jobs.reserve(qsizetype(entries.size()));
    for (const PhotoEntry &entry : entries)
        jobs.append({photoFolder + entry.ImageName, thumbnailFolder + entry.ThumbName});
    return jobs;
}

ThumbnailNeeds thumbnailNeedsOf(const QList<ThumbnailJob> &jobs)
{
    ThumbnailNeeds needs;
    needs.toMake = missingThumbnails(jobs);
    qsizetype next = 0;  // toMake keeps the jobs' order
    for (const ThumbnailJob &job : jobs) {
        if (next < needs.toMake.size() && needs.toMake.at(next).thumbnailPath == job.thumbnailPath
            && needs.toMake.at(next).photoPath == job.photoPath) {
            ++next;
        } else if (nameTaken(job.thumbnailPath)) {
            ++needs.present;
        } else {
            needs.photoMissing.append(job);
        }
    }
    return needs;
}

bool thumbnailFolderUsable(const QString &thumbnailFolder)
{
    return thumbnailFolder.isEmpty() || thumbnailFolder.endsWith(QLatin1Char('/'));
}
