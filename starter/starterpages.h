// starter/: the two pages that `folvane init` starts a site with, index.html
// and slideshow.html, each holding its marker lines (generate/pagemarkers.h),
// and the style sheet it writes beside the photos.
// Their templates are files of this folder, built into the program; the
// package installs the same two files under share/folvane/.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The starter index page, UTF-8, titled title (HTML-escaped here): a heading,
// a link to the slideshow and the index markers, with a style for the
// <div class="float"> blocks that the pages run writes between them.
QByteArray starterIndexPage(const QString &title);

// The starter slideshow page, UTF-8, titled title and " Slideshow": a select
// list whose options are written between the slideshow markers, an image that
// shows the selected one, and Prev and Next buttons.
QByteArray starterSlideshowPage(const QString &title);

// The starter style sheet of the built-in photo pages, which import it from
// the photo folder as wex.photos.css: plain ASCII.
QByteArray starterPhotoStyleSheet();

// text with &, <, >, " and ' written as character references.
QString htmlEscaped(QStringView text);
