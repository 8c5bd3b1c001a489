#pragma once

#include "imagesize/imagebytes.h"

#include <cstdint>
#include <optional>

// What the readers of an Exif block share: its signature ("Exif\0" and a pad
// byte; a payload no longer than them is no Exif block), the size of a
// directory entry, the entry types they read, and the tag of the pointer from
// the first directory to the Exif directory.
inline constexpr std::uint64_t kExifSignatureSize = 6;
inline constexpr std::uint64_t kTiffEntrySize = 12;
inline constexpr std::uint32_t kTiffTypeShort = 3;
inline constexpr std::uint32_t kTiffTypeLong = 4;
inline constexpr std::uint32_t kExifDirectoryTag = 0x8769;

// The bytes [.., end) of one APP1 segment, read as numbers in the byte order
// of its TIFF header; nothing is read past end or past the file's end.
struct TiffSegment {
    ImageBytes &file;
    std::uint64_t end;
    bool bigEndian = false;

    // Whether count bytes from pos lie inside the segment.
    bool fits(std::uint64_t pos, std::uint64_t count) const { return pos <= end && end - pos >= count; }

    // The number of width bytes (1 to 4) at pos, or none where it does not fit.
    std::optional<std::uint32_t> number(std::uint64_t pos, int width) const
    {
        if (!fits(pos, static_cast<std::uint64_t>(width)))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int k = 0; k < width; ++k) {
            const int byte = file.byteAt(pos + static_cast<std::uint64_t>(bigEndian ? k : width - 1 - k));
            if (byte < 0)
                return std::nullopt;
            value = value << 8 | static_cast<std::uint32_t>(byte);
        }
        return value;
    }

    // Whether the count bytes at pos are those of text.
    bool matches(std::uint64_t pos, const char *text, int count) const
    {
        if (!fits(pos, static_cast<std::uint64_t>(count)))
            return false;
        for (int k = 0; k < count; ++k) {
            if (file.byteAt(pos + static_cast<std::uint64_t>(k)) != static_cast<unsigned char>(text[k]))
                return false;
        }
        return true;
    }
};
