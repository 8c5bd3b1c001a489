#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The two marker lines between which generated lines go into a user's page.
struct PageMarkers {
    QByteArray begin;    // e.g. "<!-- folvane:index -->"
    QByteArray end;      // e.g. "<!-- /folvane:index -->"
};
const PageMarkers &indexMarkers();
const PageMarkers &slideshowMarkers();

// A page with new lines between its markers, or why it has none.
struct MarkedPage {
    enum class Problem { None, MarkersMissing, MarkersOutOfOrder };
    QByteArray bytes;
    Problem problem = Problem::None;
    bool ok() const { return problem == Problem::None; }
};

// The page with everything between the line that holds markers.begin and the
// line that holds markers.end replaced by lines, every other byte kept. Each
// line ends as the begin marker's line ends (CR LF or LF) and is written in
// ASCII, every other character as "&#N;", so it fits a page of any
// ASCII-compatible encoding. MarkersMissing when either marker is not in the
// page; MarkersOutOfOrder when the end marker does not stand on a later line.
MarkedPage replaceBetweenMarkers(QByteArrayView page, const PageMarkers &markers, const QStringList &lines);

// text in ASCII with every other character as a numeric character reference.
void appendAsciiHtml(QByteArray &out, QStringView text);
