#include "metadata/metadatachunks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// How much of an image chunk a WebP keeps: enough of VP8's or VP8L's header
// for its size.
constexpr std::size_t kImageHead = 10;

// Reads up to length bytes at offset onto the end of bytes; gives the number
// read (fewer at the end of the file), or sets error.
std::size_t appendAt(int descriptor, std::size_t offset, std::size_t length, std::vector<unsigned char> &bytes,
                     int &error)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + length);
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t got = ::pread(descriptor, bytes.data() + start + filled, length - filled,
                                    off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    bytes.resize(start + filled);
    return filled;
}

// Reads exactly length bytes at offset into out; false at the end of the file
// or on a failed read (error set).
bool readExactly(int descriptor, std::size_t offset, unsigned char *out, std::size_t length, int &error)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(length);
    if (appendAt(descriptor, offset, length, bytes, error) != length)
        return false;
    std::memcpy(out, bytes.data(), length);
    return true;
}

std::uint32_t bigEndian32(const unsigned char *at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

std::uint32_t littleEndian32(const unsigned char *at)
{
    return std::uint32_t(at[3]) << 24 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[1]) << 8 | at[0];
}

void putLittleEndian32(unsigned char *at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        at[k] = static_cast<unsigned char>(value >> (8 * k));
}

bool typeIs(const unsigned char *type, const char *name)
{
    return std::memcmp(type, name, 4) == 0;
}

bool keptPngChunk(const unsigned char *type)
{
    for (const char *kept : {"IHDR", "eXIf", "iTXt", "tEXt", "zTXt", "iCCP", "IEND"}) {
        if (typeIs(type, kept))
            return true;
    }
    return false;
}

bool keptWebpChunk(const unsigned char *type)
{
    for (const char *kept : {"VP8X", "ICCP", "EXIF", "XMP "}) {
        if (typeIs(type, kept))
            return true;
    }
    return false;
}

bool isWebpImageChunk(const unsigned char *type)
{
    return typeIs(type, "VP8 ") || typeIs(type, "VP8L");
}

// Copies the length bytes at offset, or when they would pass cap, marks the
// read cut there; false when the copy ends.
bool copyWithinCap(int descriptor, std::size_t offset, std::size_t length, std::size_t cap, MetadataChunksRead &read)
{
    if (length > cap - std::min(cap, read.file.bytes.size())) {
        read.file.cutAtCap = true;
        return false;
    }
    return appendAt(descriptor, offset, length, read.file.bytes, read.error) == length;
}

}  // namespace

MetadataChunksRead pngMetadataChunks(int descriptor, std::size_t cap)
{
    MetadataChunksRead read;
    std::size_t offset = 8;
    if (!copyWithinCap(descriptor, 0, offset, cap, read))
        return read;
    for (;;) {
        unsigned char header[8];
        if (!readExactly(descriptor, offset, header, sizeof header, read.error)) {
            if (read.error == 0)
                appendAt(descriptor, offset, sizeof header, read.file.bytes, read.error);
            return read;
        }
        const std::size_t whole = std::size_t(bigEndian32(header)) + 12;
        if (keptPngChunk(header + 4)) {
            if (!copyWithinCap(descriptor, offset, whole, cap, read) || typeIs(header + 4, "IEND"))
                return read;
        } else {
            // A chunk left out: when the file ends inside it, its header
            // stands for it, so the reader meets the end there as well.
            unsigned char last = 0;
            if (!readExactly(descriptor, offset + whole - 1, &last, 1, read.error)) {
                if (read.error == 0)
                    copyWithinCap(descriptor, offset, sizeof header, cap, read);
                return read;
            }
        }
        offset += whole;
    }
}

MetadataChunksRead webpMetadataChunks(int descriptor, std::size_t cap)
{
    MetadataChunksRead read;
    std::size_t offset = 12;
    if (!copyWithinCap(descriptor, 0, offset, cap, read))
        return read;
    const std::size_t riffEnd = std::size_t(littleEndian32(read.file.bytes.data() + 4)) + 8;
    bool imageKept = false;
    while (offset + 8 <= riffEnd) {
        unsigned char header[8];
        if (!readExactly(descriptor, offset, header, sizeof header, read.error)) {
            if (read.error == 0)
                appendAt(descriptor, offset, sizeof header, read.file.bytes, read.error);
            break;
        }
        const std::size_t length = littleEndian32(header + 4);
        const std::size_t whole = 8 + length + (length & 1);
        if (keptWebpChunk(header)) {
            if (!copyWithinCap(descriptor, offset, whole, cap, read))
                break;
        } else if (isWebpImageChunk(header) && !imageKept) {
            imageKept = true;
            const std::size_t at = read.file.bytes.size();
            if (!copyWithinCap(descriptor, offset, length > kImageHead ? 8 + kImageHead : whole, cap, read))
                break;
            if (length > kImageHead)
                putLittleEndian32(read.file.bytes.data() + at + 4, std::uint32_t(kImageHead));
        }
        offset += whole;
    }
    if (read.file.bytes.size() >= 8)
        putLittleEndian32(read.file.bytes.data() + 4, std::uint32_t(read.file.bytes.size() - 8));
    return read;
}
