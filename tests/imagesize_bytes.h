#pragma once

// Builders for the hand-made image files of the image size tests: each one
// shows one reading rule that no encoder's output shows on its own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes operator+(Bytes first, const Bytes &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline Bytes bytes(std::initializer_list<int> values)
{
    Bytes out;
    for (const int value : values)
        out.push_back(static_cast<unsigned char>(value));
    return out;
}

// count bytes of value; the default 0x5A is no marker byte.
inline Bytes filler(std::size_t count, unsigned char value = 0x5A)
{
    return Bytes(count, value);
}

inline Bytes bigEndian16(std::uint32_t value)
{
    return bytes({int(value >> 8 & 0xFF), int(value & 0xFF)});
}

inline Bytes bigEndian32(std::uint32_t value)
{
    return bigEndian16(value >> 16) + bigEndian16(value & 0xFFFF);
}

inline Bytes littleEndian16(std::uint32_t value)
{
    return bytes({int(value & 0xFF), int(value >> 8 & 0xFF)});
}

inline Bytes littleEndian32(std::uint32_t value)
{
    return littleEndian16(value & 0xFFFF) + littleEndian16(value >> 16);
}

// The first size bytes of content.
inline Bytes cutAt(Bytes content, std::size_t size)
{
    content.resize(size);
    return content;
}

// --- JPEG ------------------------------------------------------------------

inline Bytes startOfImage()
{
    return bytes({0xFF, 0xD8});
}

// A marker segment: 0xFF, code, the length (payload + 2), the payload.
inline Bytes segment(int code, const Bytes &payload)
{
    return bytes({0xFF, code}) + bigEndian16(static_cast<std::uint32_t>(payload.size() + 2)) + payload;
}

// A segment of the given length field, its payload filled with a non-marker byte.
inline Bytes segmentOfLength(int code, std::uint32_t length)
{
    return segment(code, filler(length - 2));
}

// A three-component frame header with the given start-of-frame code.
inline Bytes frame(int code, int width, int height)
{
    return segment(
        code, bytes({8}) + bigEndian16(height) + bigEndian16(width) + bytes({3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}));
}

// What follows the frame header in a real file, so that the walk's end is
// never the file's end.
inline Bytes scanAndEnd()
{
    return segment(0xDA, bytes({1, 1, 0, 0, 0x3F, 0})) + filler(40, 0x12) + bytes({0xFF, 0xD9});
}

// A typical JFIF file: start, APP0, quantisation table, frame, scan.
inline Bytes plainJpeg(int width, int height)
{
    return startOfImage() + segment(0xE0, bytes({'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}))
        + segmentOfLength(0xDB, 67) + frame(0xC0, width, height) + scanAndEnd();
}

// --- EXIF ------------------------------------------------------------------

// One TIFF directory entry; a value that fits stands in the entry's four value
// bytes (a 16-bit one in the first two), else value is its offset.
struct TiffEntry {
    int tag;
    int type;
    std::uint32_t count;
    std::uint32_t value;
};

inline constexpr int kShort = 3;
inline constexpr int kLong = 4;
inline constexpr int kRational = 5;
inline constexpr int kSignedShort = 8;
inline constexpr int kSignedLong = 9;
inline constexpr int kOrientation = 0x0112;

struct TiffWriter {
    bool motorola = false;

    Bytes u16(std::uint32_t value) const { return motorola ? bigEndian16(value) : littleEndian16(value); }
    Bytes u32(std::uint32_t value) const { return motorola ? bigEndian32(value) : littleEndian32(value); }

    Bytes entry(const TiffEntry &e) const
    {
        const bool sixteenBit = (e.type == kShort || e.type == kSignedShort) && e.count <= 2;
        return u16(e.tag) + u16(e.type) + u32(e.count) + (sixteenBit ? u16(e.value) + u16(0) : u32(e.value));
    }

    // A directory: its entry count, entries, and the offset of the next one.
    Bytes directory(const std::vector<TiffEntry> &entries, std::uint32_t next = 0) const
    {
        Bytes out = u16(static_cast<std::uint32_t>(entries.size()));
        for (const TiffEntry &e : entries)
            out = out + entry(e);
        return out + u32(next);
    }

    // The TIFF header pointing at IFD0 at offset 8.
    Bytes header(std::uint32_t firstDirectory = 8) const
    {
        return (motorola ? bytes({'M', 'M', 0, 42}) : bytes({'I', 'I', 42, 0})) + u32(firstDirectory);
    }
};

inline Bytes exifSignature()
{
    return bytes({'E', 'x', 'i', 'f', 0, 0});
}

// An APP1 Exif segment whose IFD0 holds the given entries, followed by tail
// (offsets in the entries count from the TIFF header; the tail starts at
// 8 + 2 + 12 * entries + 4).
inline Bytes exifSegment(bool motorola, const std::vector<TiffEntry> &ifd0, const Bytes &tail = {})
{
    const TiffWriter tiff{motorola};
    return segment(0xE1, exifSignature() + tiff.header() + tiff.directory(ifd0) + tail);
}

inline Bytes orientationSegment(int orientation, bool motorola = false)
{
    return exifSegment(motorola, {{kOrientation, kShort, 1, std::uint32_t(orientation)}});
}

// --- PNG and BMP -------------------------------------------------------------

inline Bytes pngHeader(std::uint32_t width, std::uint32_t height, int colourType)
{
    return bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'}) + bigEndian32(width)
        + bigEndian32(height) + bytes({8, colourType, 0, 0, 0}) + bytes({0x12, 0x34, 0x56, 0x78});
}

// A BMP file header and information header of the given size; the 12-byte
// core header has 16-bit dimensions, the others 32-bit ones.
inline Bytes bmpHeader(std::uint32_t headerSize, std::uint32_t width, std::uint32_t height)
{
    const Bytes fileHeader = bytes({'B', 'M'}) + littleEndian32(14 + headerSize + 4) + littleEndian32(0)
        + littleEndian32(14 + headerSize);
    if (headerSize == 12)
        return fileHeader + littleEndian32(12) + littleEndian16(width) + littleEndian16(height) + littleEndian16(1)
            + littleEndian16(24) + filler(4, 0);
    return fileHeader + littleEndian32(headerSize) + littleEndian32(width) + littleEndian32(height) + littleEndian16(1)
        + littleEndian16(24) + filler(headerSize - 16 + 4, 0);
}

// --- WebP --------------------------------------------------------------------

inline Bytes fourCc(const char (&type)[5])
{
    return bytes({type[0], type[1], type[2], type[3]});
}

// A RIFF chunk: its type, its payload's size, the payload and, after an odd
// payload, the pad byte.
inline Bytes riffChunk(const char (&type)[5], const Bytes &payload)
{
    Bytes out = fourCc(type) + littleEndian32(static_cast<std::uint32_t>(payload.size())) + payload;
    if (payload.size() % 2 != 0)
        out.push_back(0);
    return out;
}

// The RIFF header of form type WEBP around the given chunks.
inline Bytes webpFile(const Bytes &chunks)
{
    return fourCc("RIFF") + littleEndian32(static_cast<std::uint32_t>(4 + chunks.size())) + fourCc("WEBP") + chunks;
}

// A lossy key frame's header: the frame tag (key frame, shown, a first
// partition of 0x1234 bytes), the start code, width and height with their
// scale bits, then a few bytes of the first partition.
inline Bytes vp8Payload(int width, int height, int horizontalScale = 0, int verticalScale = 0)
{
    // Bit 0 clear for a key frame, version 0 in bits 1 to 3, bit 4 for shown.
    const std::uint32_t tag = 1u << 4 | 0x1234u << 5;
    return bytes({int(tag & 0xFF), int(tag >> 8 & 0xFF), int(tag >> 16 & 0xFF), 0x9D, 0x01, 0x2A})
        + littleEndian16(static_cast<std::uint32_t>(width | horizontalScale << 14))
        + littleEndian16(static_cast<std::uint32_t>(height | verticalScale << 14)) + filler(12, 0x3E);
}

// A lossless bitstream's header: the signature 0x2F, then width - 1 and
// height - 1 in 14 bits each, the alpha hint and the 3-bit version.
inline Bytes vp8lPayload(int width, int height, bool alpha = false, int version = 0)
{
    const std::uint32_t bits = std::uint32_t(width - 1) | std::uint32_t(height - 1) << 14 | std::uint32_t(alpha) << 28
        | std::uint32_t(version) << 29;
    return bytes({0x2F}) + littleEndian32(bits) + filler(12, 0x07);
}

inline Bytes littleEndian24(std::uint32_t value)
{
    return littleEndian16(value & 0xFFFF) + bytes({int(value >> 16 & 0xFF)});
}

inline constexpr int kWebpAlphaFlag = 0x10;
inline constexpr int kWebpAnimationFlag = 0x02;

// The extended header: flags, three reserved bytes, canvas width - 1 and
// height - 1 in 24 bits each.
inline Bytes vp8xPayload(std::uint32_t width, std::uint32_t height, int flags = 0)
{
    return bytes({flags, 0, 0, 0}) + littleEndian24(width - 1) + littleEndian24(height - 1);
}

inline Bytes webpLossy(int width, int height)
{
    return webpFile(riffChunk("VP8 ", vp8Payload(width, height)));
}

inline Bytes webpLossless(int width, int height)
{
    return webpFile(riffChunk("VP8L", vp8lPayload(width, height)));
}

// An animation on a canvas: the extended header, the animation parameters,
// and one frame of frameWidth x frameHeight at the given (even) offset.
inline Bytes webpAnimation(std::uint32_t canvasWidth, std::uint32_t canvasHeight, int frameWidth, int frameHeight,
                           int offsetX = 0, int offsetY = 0)
{
    const Bytes animation = littleEndian32(0xFFFFFFFFu) + littleEndian16(0);
    // Offsets in units of two pixels, frame size less one, duration, flags.
    const Bytes frameHeader = littleEndian24(std::uint32_t(offsetX / 2)) + littleEndian24(std::uint32_t(offsetY / 2))
        + littleEndian24(std::uint32_t(frameWidth - 1)) + littleEndian24(std::uint32_t(frameHeight - 1))
        + littleEndian24(100) + bytes({0});
    return webpFile(riffChunk("VP8X", vp8xPayload(canvasWidth, canvasHeight, kWebpAnimationFlag))
                    + riffChunk("ANIM", animation)
                    + riffChunk("ANMF", frameHeader + riffChunk("VP8 ", vp8Payload(frameWidth, frameHeight))));
}
