/*
 * Picks the photographer's texts out of exiv2's containers and makes each one trimmed UTF-8.
 * textsOf looks up fixed keys through xmpText, iptcText and exifText, which all end in cleanText;
 * that gives none for a blank text and converts from windows-1252 whatever is not valid UTF-8.
 * title and descriptions then choose and order what was found.
 */
#include "metadata/exiv2fields.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence that starts at text[at], 0 when none does.
std::size_t utf8SequenceAt(const std::string &text, std::size_t at)
{
    // char may be signed, so bytes from 0x80 up would compare as negative without the cast.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would go past U+10FFFF.
    const std::size_t length = lead < 0x80 ? 1
        : lead >= 0xC2 && lead <= 0xDF     ? 2
        : lead >= 0xE0 && lead <= 0xEF     ? 3
        : lead >= 0xF0 && lead <= 0xF4     ? 4
                                           : 0;
    // Also keeps the reads of the following bytes inside the text when it ends in mid-sequence.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const unsigned char second = length > 1 ? byte(at + 1) : 0x80;
    // For example, ED A0 80 would be the surrogate U+D800 and is refused here, though its bytes
    // have the right shape.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

bool isUtf8(const std::string &text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The characters windows-1252 gives the bytes 0x80 to 0x9F; the five it
// leaves unassigned stay their C1 controls.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough for any char16_t: U+20AC becomes E2 82 AC. Surrogates are not paired, and
// the one caller passes none.
void appendUtf8(std::string &out, char16_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string windows1252ToUtf8(const std::string &text)
{
    std::string out;
    // Three bytes for each input byte is the worst case, so the string never has to grow.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Outside 0x80 to 0x9F the byte is its own code point: 0xE9 is U+00E9 and comes out as C3
        // A9, while 0x80 takes entry 0 of the table, U+20AC.
        appendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    return out;
}

// A language alternative's x-default entry, else its first; any other value
// as its text.
std::optional<std::string> xmpText(const Exiv2::XmpData &xmp, const char *key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    if (found == xmp.end())
        return std::nullopt;
    if (const auto *alternatives = dynamic_cast<const Exiv2::LangAltValue *>(&found->value())) {
        const auto standard = alternatives->value_.find("x-default");
        // A blank x-default gives none; the other languages are not tried then.
        if (standard != alternatives->value_.end())
            return cleanText(standard->second);
        if (alternatives->value_.empty())
            return std::nullopt;
        // The alternatives are kept in a map, so this is the first in the map's order, not
        // necessarily in the packet's.
        return cleanText(alternatives->value_.begin()->second);
    }
    return cleanText(found->toString());
}

std::optional<std::string> iptcText(const Exiv2::IptcData &iptc, const char *key)
{
    const auto found = iptc.findKey(Exiv2::IptcKey(key));
    // Where the dataset is repeated, only the first is used.
    return found == iptc.end() ? std::nullopt : cleanText(found->toString());
}

std::optional<std::string> exifText(const Exiv2::ExifData &exif, const char *key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return std::nullopt;
    // The user comment begins with its character code, which comment() reads.
    if (const auto *comment = dynamic_cast<const Exiv2::CommentValue *>(&found->value()))
        return cleanText(comment->comment());
    return cleanText(found->toString());
}

}  // namespace

std::optional<std::string> cleanText(const std::string &text)
{
    const char *const blank = " \t\r\n\v\f";
    // The NUL is added to a std::string because a C string would end at it.
    const std::size_t first = text.find_first_not_of(std::string(blank) + '\0');
    if (first == std::string::npos)
        return std::nullopt;
    // Cannot fail, as a character to keep was found above. For two blanks, "Sea" and a blank,
    // first is 2 and last is 4, which keeps 3 characters.
    const std::size_t last = text.find_last_not_of(std::string(blank) + '\0');
    const std::string inner = text.substr(first, last - first + 1);
    // The choice is made for the whole text: a single invalid byte sends all of it through
    // windows-1252, valid multibyte characters included.
    return isUtf8(inner) ? inner : windows1252ToUtf8(inner);
}

std::string xmpPropertyName(const std::string &key)
{
    // The slash and colon matter for properties inside structs: a key ending in
    // "/exif:GPSLatitude" gives GPSLatitude, as does "Xmp.exif.GPSLatitude".
    const std::size_t cut = key.find_last_of("/.:");
    return cut == std::string::npos ? key : key.substr(cut + 1);
}

std::optional<std::string> MetadataTexts::title() const
{
    // A blank XMP title was already made none by cleanText, so it does not hide the IPTC one.
    return xmpTitle ? xmpTitle : iptcObjectName;
}

std::vector<std::string> MetadataTexts::descriptions() const
{
    std::vector<std::string> found;
    // The order of this list is the order of trust that callers get. Equal texts are not merged.
    for (const std::optional<std::string> *text :
         {&xmpDescription, &iptcCaption, &exifImageDescription, &exifUserComment}) {
        if (*text)
            found.push_back(**text);
    }
    return found;
}

MetadataTexts textsOf(const Exiv2::ExifData &exif, const Exiv2::IptcData &iptc, const Exiv2::XmpData &xmp)
{
    MetadataTexts texts;
    texts.altText = xmpText(xmp, "Xmp.iptc.AltTextAccessibility");
    texts.xmpTitle = xmpText(xmp, "Xmp.dc.title");
    texts.iptcObjectName = iptcText(iptc, "Iptc.Application2.ObjectName");
    texts.xmpDescription = xmpText(xmp, "Xmp.dc.description");
    texts.iptcCaption = iptcText(iptc, "Iptc.Application2.Caption");
    texts.exifImageDescription = exifText(exif, "Exif.Image.ImageDescription");
    texts.exifUserComment = exifText(exif, "Exif.Photo.UserComment");
    return texts;
}
