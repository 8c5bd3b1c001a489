// metadata/metadatafilebytes.h: the bytes of a photo file that its metadata
// can stand in, read within a cap. Plain C++.
#pragma once

#include "metadata/photometadata.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

// What was read of a photo file.
struct MetadataFileBytes {
    std::vector<unsigned char> bytes;
    // The file goes on past the cap, unread.
    bool cutAtCap = false;
};

// Reads the file at path for its metadata: a JPEG up to and with its first
// start-of-scan marker (its segments walked by their lengths), of a PNG or
// WebP only the chunks its metadata stands in (metadata/metadatachunks.h),
// any other file whole into one buffer of its size; never more than cap
// bytes. Only a regular file is opened, without waiting on a pipe. Gives
// NotRegularFile or CannotOpen (with the errno) when it cannot be read.
std::variant<MetadataFileBytes, MetadataFault> readMetadataFileBytes(const std::string &path, std::size_t cap);
