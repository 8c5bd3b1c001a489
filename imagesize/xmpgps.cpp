#include "imagesize/xmpgps.h"

#include <string_view>

namespace {

constexpr std::string_view kLatitude = "exif:GPSLatitude";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The index of the first character at or after at that is no white space.
std::size_t skipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// Whether what follows the name at `at` gives it a value: `="…"` or `='…'`
// with something inside, or `>` and text before the next tag.
bool valueFollows(std::string_view text, std::size_t at)
{
    at = skipSpace(text, at);
    if (at >= text.size())
        return false;
    if (text[at] == '>') {
        at = skipSpace(text, at + 1);
        return at < text.size() && text[at] != '<';
    }
    if (text[at] != '=')
        return false;
    at = skipSpace(text, at + 1);
    if (at + 1 >= text.size() || (text[at] != '"' && text[at] != '\''))
        return false;
    return text[at + 1] != text[at];
}

}  // namespace

bool xmpHoldsGpsPosition(const unsigned char *payload, std::size_t size)
{
    if (payload == nullptr)
        return false;
    const std::string_view text(reinterpret_cast<const char *>(payload), size);
    for (std::size_t at = text.find(kLatitude); at != std::string_view::npos; at = text.find(kLatitude, at + 1)) {
        // "</exif:GPSLatitude>" closes an element; its opening tag is met first.
        const bool closing = at > 0 && text[at - 1] == '/';
        if (!closing && valueFollows(text, at + kLatitude.size()))
            return true;
    }
    return false;
}
