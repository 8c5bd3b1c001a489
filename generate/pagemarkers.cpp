#include "generate/pagemarkers.h"

#include <QStringView>
#include <optional>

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

QByteArrayList markerLinesIn(QByteArrayView text)
{
    // Every marker names "folvane:"; most pages hold no marker, and one
    // search tells so.
    QByteArrayList held;
    if (!text.contains("folvane:"))
        return held;
    for (const PageMarkers *markers : {&indexMarkers(), &slideshowMarkers()}) {
        for (const QByteArray *marker : {&markers->begin, &markers->end}) {
            if (text.contains(*marker))
                held.append(*marker);
        }
    }
    return held;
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

// The number of the page's line, from 1, that the byte at `at` stands on.
qsizetype lineOf(QByteArrayView page, qsizetype at)
{
    return page.first(at).count('\n') + 1;
}

PageFault markerFaultAt(PageFault::What what, const PageMarkers &markers, QByteArrayView page, qsizetype at,
                        qsizetype otherAt)
{
    PageFault fault = markerFault(what, markers);
    fault.line = lineOf(page, at);
    fault.otherLine = lineOf(page, otherAt);
    return fault;
}

// Where the markers stand, when they stand as one pair the lines can go
// between; else the fault that says how they stand. begin and end are each
// marker's first place.
std::optional<PageFault> pairFault(QByteArrayView page, const PageMarkers &markers, qsizetype begin, qsizetype end)
{
    const qsizetype nextBegin = page.indexOf(markers.begin, begin + markers.begin.size());
    const qsizetype nextEnd = page.indexOf(markers.end, end + markers.end.size());
    if (end < begin) {
        // An end marker before the pair that a later one closes is a stray.
        if (nextEnd > begin)
            return markerFaultAt(PageFault::What::StrayEndMarker, markers, page, end, begin);
        return markerFault(PageFault::What::MarkersOutOfOrder, markers);
    }
    if (nextBegin >= 0 && nextBegin < end)
        return markerFaultAt(PageFault::What::NestedMarkers, markers, page, nextBegin, begin);
    if (nextBegin >= 0 || nextEnd >= 0) {
        const qsizetype again = nextBegin >= 0 && (nextEnd < 0 || nextBegin < nextEnd) ? nextBegin : nextEnd;
        return markerFaultAt(PageFault::What::MarkersTwice, markers, page, again, begin);
    }
    return std::nullopt;
}

}  // namespace

Result<QByteArray> replaceBetweenMarkers(QByteArrayView page, const PageMarkers &markers, const QStringList &lines)
{
    const qsizetype begin = page.indexOf(markers.begin);
    const qsizetype end = page.indexOf(markers.end);
    if (begin < 0 || end < 0)
        return markerFault(PageFault::What::MarkersMissing, markers);
    if (std::optional<PageFault> fault = pairFault(page, markers, begin, end))
        return *fault;
    const qsizetype beginLineEnd = page.indexOf('\n', begin);
    // A CR with no LF after the begin marker, before the end marker: an old
    // Mac's line ends, which this page's lines cannot be told apart by.
    if ((beginLineEnd < 0 || beginLineEnd > end) && page.sliced(begin, end - begin).contains('\r'))
        return markerFault(PageFault::What::CrOnlyLineEnds, markers);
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
