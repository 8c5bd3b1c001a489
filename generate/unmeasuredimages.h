#pragma once

#include <QString>
#include <QStringList>

// The photos and thumbnails of a run that measured 0 x 0 (missing, or not an
// image the reader knows): their pages and blocks still go out with 0 for both
// numbers, and the run tells about them once at its end.
class UnmeasuredImages
{
public:
    void notePhoto(const QString &path);
    void noteThumbnail(const QString &path);
    bool isEmpty() const { return m_photos == 0 && m_thumbnails == 0; }

    // One message: how many photos and thumbnails could not be measured, and the
    // paths of the first few of them. The empty text when there were none.
    QString message() const;

private:
    void notePath(const QString &path);

    int m_photos = 0;
    int m_thumbnails = 0;
    QStringList m_firstPaths;
};
