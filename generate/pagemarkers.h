#pragma once

#include "faults/result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QStringList>

// The two marker lines between which generated lines go into a user's page.
struct PageMarkers {
    QByteArray begin;  // e.g. "<!-- folvane:index -->"
    QByteArray end;    // e.g. "<!-- /folvane:index -->"
};
const PageMarkers &indexMarkers();
const PageMarkers &slideshowMarkers();

// The marker lines of indexMarkers() and slideshowMarkers(), begin and end
// alike, that text holds: empty for a text that holds none.
QByteArrayList markerLinesIn(QByteArrayView text);

// The page with everything between the line that holds markers.begin and the
// line that holds markers.end replaced by lines, every other byte kept. Each
// line ends as the begin marker's line ends (CR LF or LF) and is written in
// ASCII, every other character as "&#N;", so it fits a page of any
// ASCII-compatible encoding. Fails with a PageFault that names both markers
// (its path left for the caller): MarkersMissing when either marker is not in
// the page, MarkersOutOfOrder when the end marker does not stand on a later line,
// StrayEndMarker when an end marker stands before the pair, NestedMarkers when a
// second begin marker stands inside the pair, MarkersTwice when the pair stands
// more than once (no pair is filled), CrOnlyLineEnds when the lines end in CR alone.
Result<QByteArray> replaceBetweenMarkers(QByteArrayView page, const PageMarkers &markers, const QStringList &lines);

// text in ASCII with every other character as a numeric character reference.
void appendAsciiHtml(QByteArray &out, QStringView text);
