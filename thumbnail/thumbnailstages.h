#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class MemoryBudget;
class StopRequest;

// The steps of makeThumbnail, for callers that need to stand between them.

// The image format that a thumbnail name's extension names: "jpeg" for .jpg and
// .jpeg, "png", "bmp" or "webp", in any letter case; empty for any other name.
QByteArray thumbnailFormat(const QString &thumbnailPath);

// Reads the photo and draws its thumbnail, longSide pixels on its longer side or
// the photo's own size when that is smaller: turned as its EXIF orientation
// says, its colours taken from its profile (CMYK ones through Little CMS) into
// sRGB, and scaled in linear light through a Lanczos filter as wide as the
// reduction, which needs no sharpening. A JPEG is decoded at the least
// fraction of its size that still has twice the pixels the thumbnail needs; a
// progressive one of 16 times the long side or more from its DC scans alone. A
// PNG is averaged into boxes row by row as it is decoded, and scaled from
// them. A still WebP is decoded by libwebp straight to twice the long side (at
// its own size when it is lossy with alpha), drawn as stored as the page sizes
// measure it.
// The memory that decoding needs is taken from budget for as long as the
// decode lasts; without one, from a budget of kDefaultMemoryBudget of its own.
// Fails with a ThumbnailFault naming the photo: PhotoUnreadable when the file
// is missing, is not a regular file, is damaged, is none of PNG, GIF, BMP, JPEG
// and WebP by its content, or would need more than the whole budget (TooLarge,
// without being decoded); CmykWithoutProfile for a CMYK JPEG that carries no
// colour profile; TooManyScans for a JPEG of more scans than any encoder
// writes. Qt's warnings while it reads carry the photo's name. Once stop (when
// not null) is asked, a JPEG or WebP decode under way ends early, and the
// photo fails with the cause Stopped.
Result<QImage> renderThumbnail(const QString &photoPath, int longSide, MemoryBudget *budget = nullptr,
                               const StopRequest *stop = nullptr);

// The bytes of a file in the given format (one that thumbnailFormat names):
// JPEG at quality 85, flattened onto white; PNG and WebP with any transparency
// kept; BMP flattened onto white. Fails with a ThumbnailFault CannotWrite that
// names thumbnailPath and carries the encoder's text when the format cannot be
// written here.
Result<QByteArray> encodeThumbnail(const QImage &image, const QByteArray &format, const QString &thumbnailPath);
