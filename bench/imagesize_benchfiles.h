#pragma once

// Writes the image files of the image size benchmark: photo-like JPEGs with
// camera EXIF blocks (thumbnail, maker note, a few with a 64 KiB ICC chain),
// PNGs, GIFs and BMPs, each with the size a reader should find.

#include "imagesize/imagesize.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace benchfiles {

using Bytes = std::vector<unsigned char>;

struct Writer {
    Bytes out;

    void byte(int value) { out.push_back(static_cast<unsigned char>(value)); }
    void be16(std::uint32_t v)
    {
        byte(v >> 8 & 0xFF);
        byte(v & 0xFF);
    }
    void be32(std::uint32_t v)
    {
        be16(v >> 16);
        be16(v & 0xFFFF);
    }
    void le16(std::uint32_t v)
    {
        byte(v & 0xFF);
        byte(v >> 8 & 0xFF);
    }
    void le32(std::uint32_t v)
    {
        le16(v & 0xFFFF);
        le16(v >> 16);
    }
    void text(const std::string &s) { out.insert(out.end(), s.begin(), s.end()); }
    void append(const Bytes &b) { out.insert(out.end(), b.begin(), b.end()); }
    void random(std::size_t count, std::mt19937 &rng, bool avoidMarkers = false)
    {
        for (std::size_t k = 0; k < count; ++k) {
            const int value = static_cast<int>(rng() & 0xFF);
            byte(avoidMarkers && value == 0xFF ? 0xFE : value);
        }
    }
    void segment(int code, const Bytes &payload)
    {
        byte(0xFF);
        byte(code);
        be16(static_cast<std::uint32_t>(payload.size() + 2));
        append(payload);
    }
};

// Quantisation tables, frame header, Huffman tables, scan header (all valid,
// so that a decoder's header parser accepts them), then entropy-coded bytes
// without markers and the end marker.
inline Bytes jpegBody(int width, int height, std::size_t scanBytes, std::mt19937 &rng)
{
    Writer w;
    for (int table = 0; table < 2; ++table) {
        Writer quantisation;
        quantisation.byte(table);
        for (int k = 0; k < 64; ++k)
            quantisation.byte(1 + static_cast<int>(rng() % 100));
        w.segment(0xDB, quantisation.out);
    }
    Writer frame;
    frame.byte(8);
    frame.be16(height);
    frame.be16(width);
    frame.append({3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    w.segment(0xC0, frame.out);
    // The luminance DC table of the standard's annex K, for all four tables.
    for (const int tableClassAndId : {0x00, 0x01, 0x10, 0x11}) {
        Writer huffman;
        huffman.byte(tableClassAndId);
        huffman.append({0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
        huffman.append({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        w.segment(0xC4, huffman.out);
    }
    w.segment(0xDA, {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 0x3F, 0});
    w.random(scanBytes, rng, true);
    w.append({0xFF, 0xD9});
    return w.out;
}

// A camera's EXIF block: IFD0 with the usual tags, an Exif IFD, a maker note,
// and IFD1 pointing at a JPEG thumbnail, all in Intel byte order.
inline Bytes cameraExif(int orientation, std::mt19937 &rng)
{
    const Bytes thumbnail = [&] {
        Writer t;
        t.append({0xFF, 0xD8});
        t.append(jpegBody(160, 120, 4000 + rng() % 8000, rng));
        return t.out;
    }();
    const std::uint32_t makerNoteSize = 2000 + rng() % 6000;
    constexpr std::uint32_t ifd0 = 8, ifd0Entries = 10;
    constexpr std::uint32_t exifIfd = ifd0 + 2 + 12 * ifd0Entries + 4, exifEntries = 24;
    constexpr std::uint32_t ifd1 = exifIfd + 2 + 12 * exifEntries + 4, ifd1Entries = 3;
    constexpr std::uint32_t data = ifd1 + 2 + 12 * ifd1Entries + 4;
    const std::uint32_t makerNote = data + 64;
    const std::uint32_t thumbnailAt = makerNote + makerNoteSize;

    Writer w;
    w.text(std::string("Exif\0\0II*\0", 10));
    w.le32(ifd0);
    const auto entry = [&](int tag, int type, std::uint32_t count, std::uint32_t value) {
        w.le16(tag);
        w.le16(type);
        w.le32(count);
        w.le32(value);
    };
    w.le16(ifd0Entries);
    entry(0x010F, 2, 6, data);         // Make
    entry(0x0110, 2, 22, data + 8);    // Model
    entry(0x0112, 3, 1, orientation);  // Orientation
    entry(0x011A, 5, 1, data + 32);    // XResolution
    entry(0x011B, 5, 1, data + 40);    // YResolution
    entry(0x0128, 3, 1, 2);            // ResolutionUnit
    entry(0x0131, 2, 4, 0x00312E31);   // Software "1.1"
    entry(0x0132, 2, 20, data + 44);   // DateTime
    entry(0x0213, 3, 1, 2);            // YCbCrPositioning
    entry(0x8769, 4, 1, exifIfd);      // Exif IFD
    w.le32(ifd1);
    w.le16(exifEntries);
    for (std::uint32_t k = 0; k + 1 < exifEntries; ++k)
        entry(0x829A + k, 3 + (k % 3), 1, rng() & 0xFFFF);
    entry(0x927C, 7, makerNoteSize, makerNote);  // MakerNote
    w.le32(0);
    w.le16(ifd1Entries);
    entry(0x0103, 3, 1, 6);
    entry(0x0201, 4, 1, thumbnailAt);
    entry(0x0202, 4, 1, static_cast<std::uint32_t>(thumbnail.size()));
    w.le32(0);
    const std::size_t dataStart = w.out.size();
    w.text(std::string("Canon\0\0\0Canon EOS 5D Mark IV\0\0\0\0\0\0\0\0\0\0", 32));
    w.le32(72);
    w.le32(1);
    w.le32(72);
    w.text(std::string("2019:07:14 16:03:27\0", 20));
    w.out.resize(dataStart + 64);
    w.random(makerNoteSize, rng);
    w.append(thumbnail);
    return w.out;
}

struct BenchFile {
    Bytes content;
    ImageSize size;  // what the reader must find
};

// A camera photo: the EXIF block with its maker note and thumbnail, a size of up
// to 6000 x 4500 turned by the orientation, and scanBytes of entropy-coded data
// behind the frame header (0 gives the 10 to 70 KB of a real photo). A short
// scan keeps a gallery of tens of thousands of photos small on disk while a
// reader walks the same headers.
inline BenchFile cameraJpeg(std::mt19937 &rng, bool printProfile, std::size_t scanBytes = 0)
{
    static const int orientations[] = {1, 1, 1, 1, 6, 6, 8, 3};
    const int orientation = orientations[rng() % 8];
    const int width = 2000 + static_cast<int>(rng() % 4000);
    const int height = 1500 + static_cast<int>(rng() % 3000);
    Writer w;
    w.append({0xFF, 0xD8});
    w.segment(0xE1, cameraExif(orientation, rng));
    if (printProfile) {
        // A print workflow's ICC profile of 100 KB in two APP2 segments: the
        // frame header then lies past the first 64 KiB.
        Writer chunk;
        chunk.text(std::string("ICC_PROFILE\0", 12));
        chunk.append({1, 2});
        chunk.random(65519, rng);
        w.segment(0xE2, chunk.out);
        chunk.out.resize(14);
        chunk.out[12] = 2;
        chunk.random(34000, rng);
        w.segment(0xE2, chunk.out);
    }
    w.append(jpegBody(width, height, scanBytes != 0 ? scanBytes : 10000 + rng() % 60000, rng));
    const bool turned = orientation >= 5;
    return {w.out, turned ? ImageSize{height, width} : ImageSize{width, height}};
}

// The CRC-32 that PNG chunks end with.
inline std::uint32_t crc32(const unsigned char *data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t k = 0; k < size; ++k) {
        crc ^= data[k];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// A chunk: length, type, data, and the CRC over type and data.
inline void pngChunk(Writer &w, const char *type, const Bytes &data)
{
    w.be32(static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = w.out.size();
    w.text(type);
    w.append(data);
    w.be32(crc32(w.out.data() + typeAt, w.out.size() - typeAt));
}

inline BenchFile png(std::mt19937 &rng)
{
    const int width = 100 + static_cast<int>(rng() % 3000);
    const int height = 100 + static_cast<int>(rng() % 3000);
    Writer w;
    w.append({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    Writer header;
    header.be32(width);
    header.be32(height);
    header.append({8, static_cast<unsigned char>(rng() % 2 ? 2 : 6), 0, 0, 0});
    pngChunk(w, "IHDR", header.out);
    Writer pixels;
    pixels.random(2000 + rng() % 60000, rng);
    pngChunk(w, "IDAT", pixels.out);
    pngChunk(w, "IEND", {});
    return {w.out, {width, height}};
}

inline BenchFile gif(std::mt19937 &rng)
{
    const int width = 50 + static_cast<int>(rng() % 1000);
    const int height = 50 + static_cast<int>(rng() % 1000);
    Writer w;
    w.text("GIF89a");
    w.le16(width);
    w.le16(height);
    w.append({0xF7, 0, 0});
    w.random(768, rng);
    // One image descriptor covering the screen, its LZW data in sub-blocks.
    w.byte(0x2C);
    w.le32(0);
    w.le16(width);
    w.le16(height);
    w.byte(0);
    w.byte(8);
    for (std::uint32_t blocks = 4 + rng() % 80; blocks > 0; --blocks) {
        w.byte(255);
        w.random(255, rng);
    }
    w.byte(0);
    w.byte(0x3B);
    return {w.out, {width, height}};
}

inline BenchFile bmp(std::mt19937 &rng)
{
    const int width = 20 + static_cast<int>(rng() % 200);
    const int height = 20 + static_cast<int>(rng() % 200);
    const bool topDown = rng() % 4 == 0;
    const std::uint32_t pixels = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4 * height);
    Writer w;
    w.text("BM");
    w.le32(54 + pixels);
    w.le32(0);
    w.le32(54);
    w.le32(40);
    w.le32(width);
    w.le32(topDown ? static_cast<std::uint32_t>(-height) : static_cast<std::uint32_t>(height));
    w.le16(1);
    w.le16(24);
    w.out.resize(54);
    w.random(pixels, rng);
    return {w.out, {width, height}};
}

// The file of a given number in the mix: 60 % JPEG (one file in forty a JPEG
// with an ICC chain), 20 % PNG, 10 % GIF, 10 % BMP.
inline BenchFile fileNumber(int number, std::mt19937 &rng)
{
    const int kind = number % 10;
    if (kind < 6)
        return cameraJpeg(rng, number % 40 == 1);
    if (kind < 8)
        return png(rng);
    if (kind < 9)
        return gif(rng);
    return bmp(rng);
}

inline bool writeFile(const std::string &path, const Bytes &content)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(content.data()), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(file);
}

// A gallery thumbnail as an image editor saves it: a JFIF JPEG 160 pixels on its
// long side, landscape or portrait, with scanBytes of entropy-coded data.
inline BenchFile thumbnailJpeg(std::mt19937 &rng, std::size_t scanBytes)
{
    const bool portrait = rng() % 3 == 0;
    const int shortSide = 90 + static_cast<int>(rng() % 31);
    const ImageSize size = portrait ? ImageSize{shortSide, 160} : ImageSize{160, shortSide};
    Writer w;
    w.append({0xFF, 0xD8});
    w.segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    w.append(jpegBody(size.width, size.height, scanBytes, rng));
    return {w.out, size};
}

}  // namespace benchfiles
