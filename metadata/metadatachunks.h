// metadata/metadatachunks.h: the chunks of a PNG or WebP file that its
// metadata stands in, copied out of the file without its picture data.
// Plain C++.
#pragma once

#include "metadata/metadatafilebytes.h"

#include <cstddef>

// What reading the chunks gave: the bytes, or the errno of a read that failed.
struct MetadataChunksRead {
    MetadataFileBytes file;
    int error = 0;
};

// The PNG open at descriptor as its metadata reader needs it: the signature,
// IHDR, the chunks metadata lives in (eXIf, iTXt, tEXt, zTXt, iCCP) and IEND,
// walked through the file by their lengths; the picture data left out. A
// chunk that would take the bytes past cap is left out with all after it
// (cutAtCap). A file that ends inside a chunk ends the copy with what of it
// is there, as the file would.
MetadataChunksRead pngMetadataChunks(int descriptor, std::size_t cap);

// The WebP open at descriptor likewise: its RIFF header, VP8X, ICCP, EXIF and
// XMP chunks, and of its first image chunk only a head that tells the size,
// its length and the RIFF length written to match.
MetadataChunksRead webpMetadataChunks(int descriptor, std::size_t cap);
