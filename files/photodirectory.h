#pragma once

#include "files/folderpath.h"

// Whether the pages of a run can go into the photo directory as typed: the
// empty text stands for the current directory; any other text must name an
// existing directory and end in "/", since page names are joined to it as they
// are.
enum class PhotoDirectoryCheck { Usable, Missing, WithoutSlash };
PhotoDirectoryCheck checkPhotoDirectory(const FolderPath &photoDirectory);
