#pragma once

#include "files/folderpath.h"
#include "metadata/photometadata.h"
#include "photolist/photoentry.h"

#include <optional>
#include <vector>

// The metadata of one entry's photo and of its full-size original (none
// without one).
struct EntryMetadata {
    MetadataResult photo;
    std::optional<MetadataResult> original;
};

// Reads the metadata of every entry's photo and full-size original in
// photos, on as many threads as the machine has cores; result[i] is entry
// i + 1's. A file that is not there gives its CannotOpen fault like any other.
std::vector<EntryMetadata> readEntriesMetadata(const std::vector<PhotoEntry> &entries, const FolderPath &photos);
