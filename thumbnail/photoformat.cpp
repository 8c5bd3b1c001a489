#include "thumbnail/photoformat.h"

namespace {

int byteAt(QByteArrayView head, qsizetype index)
{
    return index < head.size() ? quint8(head[index]) : 0;
}

bool startsWith(QByteArrayView head, QByteArrayView signature, qsizetype at = 0)
{
    return head.size() >= at + signature.size() && head.sliced(at, signature.size()) == signature;
}

}  // namespace

QByteArray photoFormatOfHead(QByteArrayView head)
{
    // A PNG's colour type (byte 25) must be one of the five that PNG defines.
    const int colourType = byteAt(head, 25);
    if (startsWith(head, "\x89PN")
        && (colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6))
        return "png";
    if (startsWith(head, "GIF"))
        return "gif";
    if (startsWith(head, "BM"))
        return "bmp";
    if (startsWith(head, "RIFF") && startsWith(head, "WEBP", 8))
        return "webp";
    // Only a JPEG that starts where its first byte is can be decoded; the size
    // reader's search further into the file finds pictures inside others.
    if (byteAt(head, 0) == 0xFF && byteAt(head, 1) == 0xD8 && byteAt(head, 2) == 0xFF)
        return "jpeg";
    return {};
}
