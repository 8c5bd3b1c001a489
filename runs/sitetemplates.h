#pragma once

#include "faults/result.h"
#include "generate/pagetemplate.h"

#include <QByteArrayList>
#include <QString>
#include <memory>
#include <optional>

// The site's own templates: one for every photo page, one for every entry's
// block of index code. Without them the built-in page and block are written.

// The file names the site's templates have in its folder (the current folder,
// where FVNDefault.ini is read).
inline const QString sitePageTemplateName = QStringLiteral("FVNPage.html");
inline const QString siteIndexTemplateName = QStringLiteral("FVNIndex.html");

// Where the templates are read from: a file named by the user, or, when the
// name is empty, the site's file in the current folder when there is one.
struct TemplateFiles {
    QString page;   // --page-template
    QString index;  // --index-template
};

// One template read and compiled, and the file it came from, as named.
struct SiteTemplate {
    QString path;
    std::shared_ptr<const PageTemplate> compiled;
    // Folvane's marker lines that its text holds, and so its pages may hold.
    QByteArrayList markerLines = {};
};

// The templates in use; none for a page or block written built in.
struct SiteTemplates {
    std::optional<SiteTemplate> page;
    std::optional<SiteTemplate> index;

    bool any() const { return page || index; }
    // Whether either names the thumbnail at twice its size (thumb2xName or thumb2xLink).
    bool nameDoubleSizeThumbnail() const;
};

// Reads and compiles the templates that files name, or that the current
// folder holds. A named file must be there; a site's file that is not there
// leaves its page or block built in. Each file is read as a regular file of
// at most templateFileLimit bytes, a site's file only when it lies within the
// current folder (a link that leads out of it is OutsideItsFolder). On
// failure the FileFault of reading, or the PageFault of compiling with its
// path set, of the first file that fails.
Result<SiteTemplates> loadSiteTemplates(const TemplateFiles &files = {});

// Whether the templates a pages run with files would use name thumb2xName or
// thumb2xLink: false when none is in use, or when one cannot be read or
// compiled (the pages run refuses that one itself).
bool siteTemplatesNameDoubleSizeThumbnail(const TemplateFiles &files = {});
