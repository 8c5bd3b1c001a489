#include "thumbnail/filecutshort.h"

#include <cstdlib>
#include <limits>

namespace {

// BMP's uncompressed kinds: BI_RGB and BI_BITFIELDS.
constexpr quint32 kBmpRgb = 0;
constexpr quint32 kBmpBitfields = 3;
constexpr char kGifTrailer = 0x3B;

quint32 little(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = (value << 8) | quint8(bytes.at(at + k));
    return value;
}

// The bytes an uncompressed BMP needs, by its header, at most the largest
// qint64 (a header may claim more than any file can hold); 0 when it cannot
// tell.
qint64 bmpBytesNeeded(const QByteArray &head)
{
    if (head.size() < 26)
        return 0;
    const quint32 offset = little(head, 10, 4);
    const quint32 infoSize = little(head, 14, 4);
    qint64 width = 0, height = 0, bitsPerPixel = 0;
    quint32 compression = kBmpRgb;
    if (infoSize == 12) {  // the core header's 16-bit fields
        width = little(head, 18, 2);
        height = little(head, 20, 2);
        bitsPerPixel = little(head, 24, 2);
    } else if (infoSize >= 40 && head.size() >= 34) {
        width = qint32(little(head, 18, 4));
        height = std::llabs(qint32(little(head, 22, 4)));  // negative: rows top-down
        bitsPerPixel = little(head, 28, 2);
        compression = little(head, 30, 4);
    } else {
        return 0;
    }
    if ((compression != kBmpRgb && compression != kBmpBitfields) || width <= 0 || bitsPerPixel <= 0)
        return 0;
    // Width below 2^31 and 16 bits a pixel keep the row within 47 bits; the
    // rows together may not fit.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    qint64 pixels = 0;
    qint64 needed = 0;
    if (__builtin_mul_overflow(rowBytes, height, &pixels) || __builtin_add_overflow(pixels, qint64(offset), &needed))
        return std::numeric_limits<qint64>::max();
    return needed;
}

}  // namespace

ThumbnailFault::Cause cutShortCause(QIODevice &file, qint64 size, const QByteArray &format)
{
    using Cause = ThumbnailFault::Cause;
    if (format != "bmp" && format != "gif")
        return Cause::None;
    if (format == "bmp") {
        if (!file.seek(0))
            return Cause::None;
        const qint64 needed = bmpBytesNeeded(file.read(34));
        return needed > size ? Cause::EndsBeforePixels : Cause::None;
    }
    // A GIF ends in its trailer; some writers pad the file with zeros after it.
    constexpr qint64 kTail = 256;
    file.seek(qMax<qint64>(0, size - kTail));
    QByteArray tail = file.read(kTail);
    while (tail.endsWith('\0'))
        tail.chop(1);
    return tail.endsWith(kGifTrailer) ? Cause::None : Cause::EndsBeforeLastImage;
}
