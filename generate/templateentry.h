#pragma once

#include "generate/pagetemplate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Everything a user's template may show of one entry, as plain values: the
// same for the photo page template and the index block template.
struct TemplateEntry {
    QString title;      // the page title, the same for every entry
    QString indexLink;  // address of the gallery's index page
    QString indent;     // Indent, the blanks that begin the built-in block's lines
    QString imageName;  // the photo, by its bare file name
    QString altText;
    std::optional<QString> fullSizeName = {};  // when set, the full-size photo to link to
    int width = 0;                             // the photo's size in pixels, 0 to 65,535
    int height = 0;
    QString thumbName;  // the thumbnail, by its bare file name
    int thumbWidth = 0;
    int thumbHeight = 0;
    QStringList captions;  // the caption lines to show, as written in the list
    QString pageName;      // this entry's page
    QString graphicsPath;  // web paths of the pages and of the thumbnails, joined to names as typed
    QString thumbnailPath;
    qsizetype number = 0;                 // this entry's place in the list, from 1
    qsizetype count = 0;                  // how many entries the list has
    std::optional<QString> previousPage;  // the neighbours' pages and photos, if any
    std::optional<QString> nextPage;
    std::optional<QString> previousImage = {};
    std::optional<QString> nextImage = {};
};

// The slots and conditions a user's template may name, for
// PageTemplate::compile; TemplateEntry fills them.
const TemplateNames &templateEntryNames();

// Whether a template compiled with templateEntryNames names thumb2xName or
// thumb2xLink, the thumbnail at twice its size.
bool namesDoubleSizeThumbnail(const PageTemplate &compiled);

// Appends the template filled with the entry to out. File names go into
// their slots as urlNameInAttribute writes them, and into pageLink, thumbLink
// and thumb2xLink after their web paths as urlNameInAttributeAfter writes
// them; the other texts as they stand.
// The caption lines are joined by the template's line break.
void appendTemplateEntry(const PageTemplate &compiled, const TemplateEntry &entry, QByteArray &out);
