#pragma once

#include "photolist/metadatatext.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// What directory reading takes once for a whole run to build each photo's block.
struct PhotoBlockSettings {
    int prefixLength = 0;     // leading characters of the base name that the alt text leaves out
    QString thumbnailSuffix;  // put between the base name and the last four characters
};

// The text that ends every photo list, with no line end after it.
inline constexpr QStringView photoListEndMarker = u"END";
// The empty line that stands between two blocks.
inline constexpr QStringView photoBlockSeparator = u"\r\n";

// The thumbnail's name: imageName less its last four characters, the suffix, then
// those four characters. A name needs four characters (listCanHoldName).
QString thumbNameOf(const QString &imageName, const QString &thumbnailSuffix);

// The alt text: the base name (imageName less its last four characters) less its
// first prefixLength characters, every underscore made a blank and every "&",
// "<", ">" and '"' written as its character reference ("&amp;" …), since the
// list's texts go into the pages as HTML. Nothing is cut when prefixLength is 0
// or negative; a base name no longer than the prefix gives "".
QString altTextOf(const QString &imageName, int prefixLength);

// The block of one photo: the image, thumbnail and alt lines and captionLines
// lines "<br>" (none when 0 or negative), each line followed by CR LF. A text
// of texts takes the place of the alt text altTextOf makes, or of the first
// "<br>" line; it goes in as it is, on its one line.
QString photoBlock(const QString &imageName, const PhotoBlockSettings &settings, int captionLines,
                   const PhotoBlockTexts &texts = {});

// Whether the list box starts a new line at c: CR, LF, Unicode's line and
// paragraph separators, and the two frame marks of Qt's text documents.
bool breaksListLine(QChar c);

// Whether a file name can stand in the list: at least four characters, and no
// double quote, character that the list box would take as a line break, or
// other control character (text/controlcharacters.h), which the list's reader
// refuses in a name.
bool listCanHoldName(QStringView name);

// The names of a listing split into those the list can hold and those it cannot,
// each in the listing's order.
struct ListableNames {
    QStringList listed;
    QStringList leftOut;
};
ListableNames splitListableNames(const QStringList &names);

// The whole list for names, as one directory reading with a fixed caption line
// count writes it: the blocks with an empty line between two, then "END".
// texts, when not empty, holds each name's block texts, in the order of names.
QString photoListText(const QStringList &names, const PhotoBlockSettings &settings, int captionLines,
                      const std::vector<PhotoBlockTexts> &texts = {});
