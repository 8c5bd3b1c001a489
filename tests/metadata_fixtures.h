#pragma once

// Photos that carry metadata, for the metadata reader's tests and the seeds
// of its fuzz target: the Exif blocks and XMP packets written by exiv2 itself
// (maker notes included), the containers around them built byte by byte.
// Plain C++ and exiv2.

#include "imagesize_bytes.h"

#include <exiv2/exiv2.hpp>

#include <string>
#include <utility>
#include <vector>

using MetadataPairs = std::vector<std::pair<std::string, std::string>>;

// A TIFF structure (little-endian) holding the Exif tags given by exiv2 key,
// as a camera writes into its Exif block; a maker's tags ("Exif.Nikon3.…")
// become a maker note when "Exif.Image.Make" names that maker.
inline Bytes exifTiff(const MetadataPairs &tags)
{
    Exiv2::ExifData exif;
    for (const auto &[key, value] : tags)
        exif[key] = value;
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return Bytes(blob.begin(), blob.end());
}

// An XMP packet holding the properties given by exiv2 key; a value beginning
// "lang=" is a language alternative entry.
inline std::string xmpPacket(const MetadataPairs &properties)
{
    Exiv2::XmpData xmp;
    for (const auto &[key, value] : properties) {
        if (value.rfind("lang=", 0) == 0) {
            Exiv2::LangAltValue alternatives;
            const auto found = xmp.findKey(Exiv2::XmpKey(key));
            if (found != xmp.end())
                alternatives.read(found->toString());
            Exiv2::LangAltValue one(value);
            alternatives.value_.insert(one.value_.begin(), one.value_.end());
            xmp[key] = alternatives;
        } else {
            xmp[key] = value;
        }
    }
    std::string packet;
    Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::omitPacketWrapper);
    return packet;
}

// IPTC datasets (record 2) given by exiv2 key, as Photoshop's APP13 payload.
inline Bytes iptcApp13Payload(const MetadataPairs &datasets)
{
    Exiv2::IptcData iptc;
    for (const auto &[key, value] : datasets)
        iptc[key] = value;
    const Exiv2::DataBuf encoded = Exiv2::IptcParser::encode(iptc);
    const Bytes records(encoded.pData_, encoded.pData_ + encoded.size_);
    Bytes resource = bytes({'8', 'B', 'I', 'M', 0x04, 0x04, 0, 0}) + bigEndian32(std::uint32_t(records.size()))
        + records;
    if (records.size() % 2 != 0)
        resource.push_back(0);
    const std::string signature("Photoshop 3.0\0", 14);
    return Bytes(signature.begin(), signature.end()) + resource;
}

inline Bytes textBytes(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

// --- JPEG ------------------------------------------------------------------

inline Bytes exifApp1(const Bytes &tiff)
{
    return segment(0xE1, textBytes(std::string("Exif\0\0", 6)) + tiff);
}

inline Bytes xmpApp1(const std::string &packet)
{
    return segment(0xE1, textBytes(std::string("http://ns.adobe.com/xap/1.0/\0", 29) + packet));
}

// A JPEG with the given segments after its start of image.
inline Bytes jpegWithSegments(const Bytes &segments)
{
    return startOfImage() + segments + segmentOfLength(0xDB, 67) + frame(0xC0, 64, 48) + scanAndEnd();
}

// --- PNG ---------------------------------------------------------------------

inline std::uint32_t pngCrc(const Bytes &typeAndData)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : typeAndData) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline Bytes pngChunk(const char (&type)[5], const Bytes &data)
{
    const Bytes typeAndData = fourCc(type) + data;
    return bigEndian32(std::uint32_t(data.size())) + typeAndData + bigEndian32(pngCrc(typeAndData));
}

// An iTXt chunk of the XMP packet, uncompressed, as digiKam and darktable write it.
inline Bytes pngXmpChunk(const std::string &packet)
{
    return pngChunk("iTXt", textBytes(std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + packet));
}

// A 1 x 1 grey PNG with the given chunks between its header and its picture data.
inline Bytes pngWithChunks(const Bytes &chunks)
{
    const Bytes signature = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    const Bytes header = bigEndian32(1) + bigEndian32(1) + bytes({8, 0, 0, 0, 0});
    // zlib's stored block of the one row: filter byte 0, grey 0.
    const Bytes picture = bytes({0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01});
    return signature + pngChunk("IHDR", header) + chunks + pngChunk("IDAT", picture) + pngChunk("IEND", {});
}

// --- WebP --------------------------------------------------------------------

inline constexpr int kWebpExifFlag = 0x08;
inline constexpr int kWebpXmpFlag = 0x04;

// A lossless 1 x 1 WebP with the extended header and the given chunks after
// its picture, where the container puts them.
inline Bytes webpWithChunks(int flags, const Bytes &chunks)
{
    return webpFile(riffChunk("VP8X", vp8xPayload(1, 1, flags)) + riffChunk("VP8L", vp8lPayload(1, 1)) + chunks);
}
