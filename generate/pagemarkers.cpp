#include "generate/pagemarkers.h"

#include <QStringView>

const PageMarkers &indexMarkers()
{
    static const PageMarkers markers{"<!-- folvane:index -->", "<!-- /folvane:index -->"};
    return markers;
}

const PageMarkers &slideshowMarkers()
{
    static const PageMarkers markers{"<!-- folvane:slideshow -->", "<!-- /folvane:slideshow -->"};
    return markers;
}

void appendAsciiHtml(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
            continue;
        }
        char32_t codePoint = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(c, text.at(++i));
        out.append("&#").append(QByteArray::number(uint(codePoint))).append(';');
    }
}

namespace {

PageFault markerFault(PageFault::What what, const PageMarkers &markers)
{
    PageFault fault;
    fault.what = what;
    fault.beginMarker = markers.begin;
    fault.endMarker = markers.end;
    return fault;
}

}  // namespace

Result<QByteArray> replaceBetweenMarkers(QByteArrayView page, const PageMarkers &markers, const QStringList &lines)
{
    const qsizetype begin = page.indexOf(markers.begin);
    const qsizetype end = page.indexOf(markers.end);
    if (begin < 0 || end < 0)
        return markerFault(PageFault::What::MarkersMissing, markers);
    const qsizetype beginLineEnd = page.indexOf('\n', begin);
    // The end marker's line starts after the last line break before it.
    const qsizetype endLineStart = page.first(end).lastIndexOf('\n') + 1;
    if (beginLineEnd < 0 || endLineStart <= beginLineEnd)
        return markerFault(PageFault::What::MarkersOutOfOrder, markers);

    const bool crlf = beginLineEnd > 0 && page.at(beginLineEnd - 1) == '\r';
    const QByteArrayView lineEnd = crlf ? QByteArrayView("\r\n") : QByteArrayView("\n");
    QByteArray bytes;
    bytes.reserve(page.size() + lines.size() * 80);
    bytes.append(page.first(beginLineEnd + 1));
    for (const QString &line : lines) {
        appendAsciiHtml(bytes, line);
        bytes.append(lineEnd);
    }
    bytes.append(page.sliced(endLineStart));
    return bytes;
}
