#pragma once

// How close a thumbnail comes to the photo: SSIM on luma against a reference
// made from the whole photo in linear light with a Lanczos-3 filter, at the
// thumbnail's own width and height (so that a thumbnail a pixel wider or
// narrower than another is compared with a reference of its own size).

#include <QImage>
#include <QList>
#include <QString>

// The photo at photoPath resized to size in linear light (sRGB decoded, a
// separable Lanczos-3 filter of the reduction's width, sRGB encoded), as RGB888;
// kept in cacheFolder as a PNG and read from there next time. A null image when
// the photo cannot be read.
QImage referenceThumbnail(const QString &photoPath, QSize size, const QString &cacheFolder);

// The mean SSIM of two pictures of one size, on luma (0.299 R + 0.587 G +
// 0.114 B of the sRGB values), with an 11 x 11 Gaussian window of sigma 1.5
// over the positions where the window lies wholly inside, K1 0.01, K2 0.03,
// L 255. NaN when the sizes differ or the pictures are smaller than the window.
double structuralSimilarity(const QImage &a, const QImage &b);

struct QualityJob {
    QString photoPath;
    QString thumbnailPath;
};

// The mean SSIM of the jobs' thumbnails against their references, on up to
// threads threads; NaN when no thumbnail can be read.
double meanStructuralSimilarity(const QList<QualityJob> &jobs, const QString &cacheFolder, int threads);
