#pragma once

#include "runs/runmessage.h"

#include <QString>

// The photos and thumbnails of a run that measured 0 x 0 (missing, or not an
// image the reader knows): their pages and blocks still go out with 0 for both
// numbers, and the run tells about them once at its end.
class UnmeasuredImages
{
public:
    void notePhoto(const QString &path);
    // A thumbnail of path that measured 0 x 0; photoThere says that its
    // photo measured, so that a missing thumbnail could be made from it.
    void noteThumbnail(const QString &path, bool photoThere);
    bool isEmpty() const { return m_fact.photos == 0 && m_fact.thumbnails == 0; }

    // How many of each, and the paths of the first few of them.
    const ImagesNotMeasured &fact() const { return m_fact; }

private:
    void notePath(const QString &path);

    ImagesNotMeasured m_fact;
};
