// generate/: the photo pages, the index thumbnail code and the slideshow lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Everything one photo's page shows, as plain values.
struct PhotoPage {
    QString title;      // the page title, the same on every page
    QString indexLink;  // address of the gallery's index page
    QString imageName;  // the photo, by its bare file name
    QString altText;
    std::optional<QString> fullSizeName;  // when set, the photo links to it
    int width = 0;                        // the photo's size in pixels, 0 to 65,535
    int height = 0;
    std::optional<QString> previousPage;  // PageName of the entry before, if any
    std::optional<QString> nextPage;      // PageName of the entry after, if any
};

// The page as it is stored, made from the template generate/photopage.html:
// 152 lines when it links to the full-size photo, else 151, each in
// windows-1252 and ending in CR LF; characters the code page cannot hold become
// numeric character references. The texts go in unchanged, without HTML
// escaping; the file names (imageName, fullSizeName and the neighbours' pages)
// go into their src and href as urlNameInAttribute writes them.
QByteArray photoPageBytes(const PhotoPage &page);

// The same bytes in out, replacing what it held. out keeps its room, so that a
// run that builds every page in one buffer allocates it once.
void buildPhotoPageBytes(const PhotoPage &page, QByteArray &out);

// The lines of the stored page, as a reader of the file gets them back.
QStringList photoPageLines(const PhotoPage &page);

// Whether bytes begin and end as every built-in page does: the fixed text
// before the page's first slot, and after its last.
bool framedAsPhotoPage(QByteArrayView bytes);
