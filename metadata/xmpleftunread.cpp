#include "metadata/xmpleftunread.h"

#include "metadata/exiv2fields.h"
#include "metadata/jpegsegments.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr char kExtensionSignature[] = "http://ns.adobe.com/xmp/extension/";  // with its NUL
constexpr std::size_t kSignatureLength = sizeof kExtensionSignature;
constexpr std::size_t kGuidLength = 32;
constexpr std::size_t kPartHeader = kSignatureLength + kGuidLength + 8;

bool isNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || c == '-' || c == '.' || byte >= 0x80;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the text from at up to the first stop character holds anything
// but blanks; none when no stop character follows.
bool valueUpTo(const std::string &text, std::size_t at, char stop)
{
    const std::size_t end = text.find(stop, at);
    if (end == std::string::npos)
        return false;
    return std::any_of(text.begin() + std::ptrdiff_t(at), text.begin() + std::ptrdiff_t(end),
                       [](char c) { return !isBlank(c); });
}

// Whether the name at text[at..at + length) is a qualified property name
// (prefix:name, opened as an element or written as an attribute) with a value.
bool namesValue(const std::string &text, std::size_t at, std::size_t length)
{
    if (at == 0 || text[at - 1] != ':')
        return false;
    std::size_t prefix = at - 1;
    while (prefix > 0 && isNameCharacter(text[prefix - 1]))
        --prefix;
    if (prefix == at - 1 || prefix == 0)
        return false;
    const char before = text[prefix - 1];
    std::size_t after = at + length;
    if (after < text.size() && isNameCharacter(text[after]))
        return false;
    if (before == '<') {
        while (after < text.size() && text[after] != '>')
            ++after;
        return after < text.size() && text[after - 1] != '/' && valueUpTo(text, after + 1, '<');
    }
    if (!isBlank(before))
        return false;
    while (after < text.size() && isBlank(text[after]))
        ++after;
    if (after >= text.size() || text[after] != '=')
        return false;
    ++after;
    while (after < text.size() && isBlank(text[after]))
        ++after;
    if (after >= text.size() || (text[after] != '"' && text[after] != '\''))
        return false;
    return valueUpTo(text, after + 1, text[after]);
}

bool namesValueAnywhere(const std::string &text, const std::string &name)
{
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        if (namesValue(text, at, name.size()))
            return true;
    }
    return false;
}

// Reads the packet text as the main packet is read: its properties, else
// (when the toolkit refuses it) its text, marking it not read.
void addPacket(MetadataPrivacy &privacy, const std::string &packet, bool whole)
{
    Exiv2::XmpData parsed;
    if (whole && Exiv2::XmpParser::decode(parsed, packet) == 0) {
        const MetadataPrivacy found = privacyOf(Exiv2::ExifData(), parsed);
        privacy.gpsInXmp = privacy.gpsInXmp || found.gpsInXmp;
        for (const SerialNumberFound &serial : found.serialNumbers) {
            if (std::find(privacy.serialNumbers.begin(), privacy.serialNumbers.end(), serial)
                == privacy.serialNumbers.end())
                privacy.serialNumbers.push_back(serial);
        }
        return;
    }
    privacy.xmpNotRead = true;
    privacy.gpsInXmp = privacy.gpsInXmp || xmpTextNamesGpsPosition(packet);
}

std::uint32_t bigEndian32At(const unsigned char *data)
{
    return std::uint32_t(data[0]) << 24 | std::uint32_t(data[1]) << 16 | std::uint32_t(data[2]) << 8 | data[3];
}

// One extension's parts: its full length as each part gives it, and where
// each part's bytes stand in the file and in the extension.
struct Extension {
    std::uint32_t fullLength = 0;
    bool lengthsAgree = true;
    std::size_t partBytes = 0;
    struct Part {
        std::uint32_t offset;
        std::size_t at;
        std::size_t length;
    };
    std::vector<Part> parts;
};

// The extension put together: whole when every byte of its full length came
// in a part; else what its parts hold, in the order of their offsets.
std::pair<std::string, bool> assembled(const Extension &extension, const unsigned char *data)
{
    std::vector<Extension::Part> parts = extension.parts;
    std::sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.offset < b.offset; });
    // The full length is only believed when the parts, which are in the
    // file, can fill it, so a crafted length allocates nothing.
    if (extension.lengthsAgree && extension.fullLength <= extension.partBytes) {
        std::string whole(extension.fullLength, '\0');
        std::size_t covered = 0;
        for (const Extension::Part &part : parts) {
            if (part.offset > covered || std::size_t(part.offset) + part.length > whole.size())
                break;
            std::memcpy(whole.data() + part.offset, data + part.at, part.length);
            covered = std::max(covered, std::size_t(part.offset) + part.length);
        }
        if (covered == whole.size())
            return {whole, true};
    }
    std::string text;
    for (const Extension::Part &part : parts)
        text.append(reinterpret_cast<const char *>(data + part.at), part.length);
    return {text, false};
}

}  // namespace

bool xmpTextNamesGpsPosition(const std::string &packet)
{
    return namesValueAnywhere(packet, "GPSLatitude") || namesValueAnywhere(packet, "GPSLongitude");
}

void addRefusedXmp(MetadataPrivacy &privacy, const std::string &packet)
{
    if (packet.empty())
        return;
    Exiv2::XmpData again;
    if (Exiv2::XmpParser::decode(again, packet) == 0)
        return;
    privacy.xmpNotRead = true;
    privacy.gpsInXmp = privacy.gpsInXmp || xmpTextNamesGpsPosition(packet);
}

void addExtendedXmp(MetadataPrivacy &privacy, const unsigned char *data, std::size_t size)
{
    std::map<std::string, Extension> extensions;
    walkJpegSegments(data, size, [&](int code, std::size_t payload, std::size_t length) {
        if (code != 0xE1 || length < kPartHeader
            || std::memcmp(data + payload, kExtensionSignature, kSignatureLength) != 0)
            return;
        const unsigned char *header = data + payload + kSignatureLength;
        Extension &extension =
            extensions[std::string(reinterpret_cast<const char *>(header), kGuidLength)];
        const std::uint32_t fullLength = bigEndian32At(header + kGuidLength);
        if (!extension.parts.empty() && fullLength != extension.fullLength)
            extension.lengthsAgree = false;
        extension.fullLength = fullLength;
        extension.parts.push_back({bigEndian32At(header + kGuidLength + 4), payload + kPartHeader,
                                   length - kPartHeader});
        extension.partBytes += length - kPartHeader;
    });
    for (const auto &[guid, extension] : extensions) {
        const auto [text, whole] = assembled(extension, data);
        addPacket(privacy, text, whole);
    }
}
