#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class MemoryBudget;

// The steps of makeThumbnail, for callers that need to stand between them.

// The image format that a thumbnail name's extension names: "jpeg" for .jpg and
// .jpeg, "png", "bmp" or "webp", in any letter case; empty for any other name.
QByteArray thumbnailFormat(const QString &thumbnailPath);

// A thumbnail drawn from a photo, or why there is none.
struct RenderedThumbnail {
    QImage image;     // null when it failed
    QString reason;   // empty unless it failed
};

// Reads the photo and draws its thumbnail, longSide pixels on its longer side or
// the photo's own size when that is smaller: turned as its EXIF orientation
// says, its colours taken from its profile (CMYK ones through Little CMS) into
// sRGB, smoothly scaled and lightly sharpened. A JPEG is decoded at the least
// fraction of its size that still has twice the pixels the thumbnail needs; a
// progressive one of 16 times the long side or more from its DC scans alone.
// When budget is given, the memory that decoding needs is taken from it for as
// long as the decode lasts. Fails with the reason when the file is missing,
// damaged or of a format that cannot be read, and for a CMYK JPEG that carries
// no colour profile.
RenderedThumbnail renderThumbnail(const QString &photoPath, int longSide, MemoryBudget *budget = nullptr);

// The bytes of a file in the given format (one that thumbnailFormat names):
// JPEG at quality 85, flattened onto white; PNG and WebP with any transparency
// kept; BMP flattened onto white. Fails with the encoder's reason, which names
// thumbnailPath, when the format cannot be written here.
struct EncodedThumbnail {
    QByteArray bytes;
    QString reason;   // empty on success
};
EncodedThumbnail encodeThumbnail(const QImage &image, const QByteArray &format, const QString &thumbnailPath);
