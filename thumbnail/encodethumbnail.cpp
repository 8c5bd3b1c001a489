/*
 * Picks the image format from a thumbnail path's suffix and encodes the picture into memory,
 * without writing the thumbnail file itself. encodeThumbnail chooses its settings by the same
 * lower-case names that thumbnailFormat returns. JPEG and BMP are flattened onto white first,
 * while PNG and WebP are given the image with its alpha.
 */
#include "thumbnail/thumbnailstages.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace {

constexpr int kJpegQuality = 85;
constexpr int kWebpQuality = 85;

// Formats without transparency show what lies under it: white, as on a page.
QImage onWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    // Painting must end before flat is handed back.
    painter.end();
    return flat;
}

}  // namespace

QByteArray thumbnailFormat(const QString &thumbnailPath)
{
    const QString suffix = QFileInfo(thumbnailPath).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("webp"))
        return suffix.toLatin1();
    // An empty result stands for a suffix that is not supported here.
    return {};
}

Result<QByteArray> encodeThumbnail(const QImage &image, const QByteArray &format, const QString &thumbnailPath)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    QImage written = image;
    if (format == "jpeg") {
        writer.setQuality(kJpegQuality);
        written = onWhite(image);
    } else if (format == "webp") {
        writer.setQuality(kWebpQuality);
    } else if (format == "bmp") {
        written = onWhite(image);
    }
    if (!writer.write(written)) {
        // The path serves only to name the thumbnail in the fault.
        return ThumbnailFault::ofLibraryText(ThumbnailFault::What::CannotWrite, thumbnailPath, writer.errorString());
    }
    return bytes;
}
