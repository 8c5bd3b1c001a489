/*
 * Joins list entries to their photo and thumbnail paths, then sorts the jobs by what exists on
 * disk; the thumbnail is tested first, so a job whose thumbnail name is taken counts as present
 * even when its photo is gone.
 */
#include "thumbnail/thumbnailjobs.h"

#include "files/newfile.h"

#include <QFileInfo>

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
    // One look at each name: the same rules as missingThumbnails.
    ThumbnailNeeds needs;
    for (const ThumbnailJob &job : jobs) {
        if (nameTaken(job.thumbnailPath))
            ++needs.present;
        else if (QFileInfo::exists(job.photoPath))
            needs.toMake.append(job);
        else
            needs.photoMissing.append(job);
    }
    return needs;
}

bool thumbnailFolderUsable(const QString &thumbnailFolder)
{
    // Folder and name are joined without a separator: "thumbs" and "a.jpg" would give
    // "thumbsa.jpg".
    return thumbnailFolder.isEmpty() || thumbnailFolder.endsWith(QLatin1Char('/'));
}
