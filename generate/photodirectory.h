#pragma once

#include "text/textfile.h"

#include <QString>

// Whether the pages of a run can go into the photo directory as typed: the
// empty text stands for the current directory; any other text must name an
// existing directory and end in "/", since page names are joined to it as they
// are. On failure error names the directory and what is wrong with it.
FileResult checkPhotoDirectory(const QString &graphicsPathInput);
