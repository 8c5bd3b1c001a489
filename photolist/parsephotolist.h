// photolist/: the photo list, the blocks that directory reading writes and the parser
// that reads them back into entries.
#pragma once

#include "faults/result.h"
#include "photolist/photoentry.h"

#include <QString>
#include <vector>

// The settings the parser reads besides the list text.
struct PhotoListSettings {
    int captionLines = 0;            // BoxNumber of the caption lines box; negative reads as 0
    bool checkIntermediate = false;  // whether FullSizeName is made
    qsizetype intermediateSuffixLength = 0;
};

// The entries of a parsed list, numbered from 1 by their place + 1.
struct PhotoList {
    std::vector<PhotoEntry> entries;
    qsizetype EntryCount() const { return qsizetype(entries.size()); }
};

// Reads the photo list text into entries by the list's reading rules. Never reads
// past the end of the text; a list those rules cannot read, an image line whose
// name does not stand between its two double quotes included, gives no entries
// but a ListFault that names the entry and the line. So does an image or
// thumbnail name that is no file inside its folder: one holding a control
// character (ControlCharacterInName) or a "/", or one that is "." or ".."
// (NameLeavesFolder).
Result<PhotoList> ParsePhotoList(const QString &listText, const PhotoListSettings &settings);
