#pragma once

#include "files/folderpath.h"
#include "photolist/parsephotolist.h"
#include "runs/sitetemplates.h"

#include <QString>
#include <vector>

// What the photo pages run holds while it writes: the settings it took at its
// start, and its entries and their pages.

struct PagesRunSettings {
    FolderPath photoFolder;      // GraphicsPathInput
    FolderPath thumbnailFolder;  // ThumbnailsPathInput
    QString indexLink;
    QString photoPageTitle;
    QString htmlPrefix;
    QString indent;
    // The web paths as they were at the start, for the photo pages of the
    // site's template (the index blocks take them anew for every entry).
    QString graphicsPath;
    QString thumbnailPath;
    SiteTemplates templates;  // the site's own page and block, when it has them
};

// What the run knows before it writes anything: the entries and their pages.
struct PagesRunPlan {
    PhotoList list;
    std::vector<QString> pageNames;  // pageNames[i] is the page of entry i + 1
};
