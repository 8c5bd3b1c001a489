#include "runs/unmeasuredimages.h"

#include "files/newfile.h"

namespace {

// Enough to find the problem; a gallery with a wrong directory would list them all.
constexpr qsizetype pathsKept = 5;

}  // namespace

void UnmeasuredImages::notePhoto(const QString &path)
{
    ++m_fact.photos;
    notePath(path);
}

void UnmeasuredImages::noteThumbnail(const QString &path, bool photoThere)
{
    ++m_fact.thumbnails;
    // Only a thumbnail that failed to measure costs this look.
    if (photoThere && !nameTaken(path))
        ++m_fact.thumbnailsToMake;
    notePath(path);
}

void UnmeasuredImages::notePath(const QString &path)
{
    if (m_fact.firstPaths.size() < pathsKept)
        m_fact.firstPaths.append(path);
}
