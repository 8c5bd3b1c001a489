#pragma once

#include <png.h>

// What libpng reads of a PNG's chunks for its thumbnail. libpng reads a text
// chunk (tEXt, zTXt, iTXt), eXIf, sPLT, pCAL or sCAL into memory whole, as
// long as its length field says (up to 2 GB), before it finds the file far
// shorter; the thumbnail needs none of them.

// Sets png to skip those chunks and every chunk that libpng does not know
// unread, to hold a colour profile (the one chunk of any size that it then
// reads) to a few MB, dropping a larger one with a warning, and to take
// pictures of up to a million pixels a side, as Qt's reader does.
void limitPngChunks(png_structp png);

// Whether the chunk of this type (its four bytes) is one that libpng would
// read but skips here. libpng refuses those it reads before the header chunk.
bool isSkippedKnownChunk(const png_byte *type);
