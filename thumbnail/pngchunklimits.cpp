#include "thumbnail/pngchunklimits.h"

#include <cstring>

namespace {

// The largest chunk that libpng may hold. Photos carry colour profiles of a
// few kilobytes, and profiles with large tables stay well under this; a
// larger one is dropped, and the picture is taken as sRGB.
constexpr png_alloc_size_t kLargestChunk = png_alloc_size_t(4) << 20;

// The widest and tallest picture taken: libpng's own limits, as Qt's reader
// meets them, whatever another build of libpng would allow.
constexpr png_uint_32 kLongestSide = 1000000;

// The chunks that libpng would read whole, none of which the thumbnail needs.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0eXIf\0sPLT\0pCAL\0sCAL";
constexpr int kSkippedChunkCount = 7;

}  // namespace

void limitPngChunks(png_structp png)
{
    // A count of 0 sets what is done with the chunks that libpng does not know.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_set_user_limits(png, kLongestSide, kLongestSide);
}

bool isSkippedKnownChunk(const png_byte *type)
{
    for (int k = 0; k < kSkippedChunkCount; ++k) {
        if (std::memcmp(type, kSkippedChunks + 5 * k, 4) == 0)
            return true;
    }
    return false;
}
