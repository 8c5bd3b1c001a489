// generate/: the photo pages, the index thumbnail code and the slideshow lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Everything one photo's page shows, as plain values.
struct PhotoPage {
    QString title;                          // the page title, the same on every page
    QString indexLink;                      // address of the gallery's index page
    QString imageName;                      // the photo, by its bare file name
    QString altText;
    std::optional<QString> fullSizeName;    // when set, the photo links to it
    int width = 0;                          // the photo's size in pixels, 0 to 65,535
    int height = 0;
    std::optional<QString> previousPage;    // PageName of the entry before, if any
    std::optional<QString> nextPage;        // PageName of the entry after, if any
};

// The lines of the page: 152 when it links to the full-size photo, else 151.
// Every text goes in unchanged, without HTML escaping.
QStringList photoPageLines(const PhotoPage &page);

// The page as it is stored: the lines in windows-1252, each ending in CR LF;
// characters the code page cannot hold become numeric character references.
QByteArray photoPageBytes(const PhotoPage &page);

// The Prev/Next line: a link for each neighbour there is, the word in plain
// text for a missing one.
QString navigationLine(const std::optional<QString> &previousPage, const std::optional<QString> &nextPage);
