/*
 * Finds when a photo was taken, from its Exif tags first and its XMP properties second.
 * dateTakenOf fetches each field as cleaned text through valueOf and hands it to exifDate or
 * xmpDate. Both parsers move one position through the text with digits and takes, and accept a
 * result only if isRealDate does. A source that is absent, malformed or no real date yields
 * nothing, and the next one is tried.
 */
#include "metadata/exiv2fields.h"

#include <cctype>

namespace {

// Reads count digits at text[at], moving at past them.
std::optional<int> digits(const std::string &text, std::size_t &at, std::size_t count)
{
    // On failure, here or at a character that is no digit, at stays where it was.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // std::isdigit is undefined for negative values, which a plain char from 0x80 up can be.
        const unsigned char c = static_cast<unsigned char>(text[at + k]);
        if (!std::isdigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

// Steps past c if it stands at text[at]; otherwise at stays put, so a caller can try another
// character at the same place.
bool takes(const std::string &text, std::size_t &at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// month must be 1 to 12, as it indexes the table; isRealDate tests that before it calls this.
int daysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A day the calendar has ("2024:02:31" is none) at a time the clock shows.
bool isRealDate(const DateTaken &date)
{
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1
        && date.day <= daysInMonth(date.year, date.month) && date.hour <= 23 && date.minute <= 59 && date.second <= 59;
}

// "+02:00", "-05:30" or "Z" at text[at]: minutes east of UTC.
std::optional<int> utcOffset(const std::string &text, std::size_t at)
{
    if (takes(text, at, 'Z'))
        return at == text.size() ? std::optional<int>(0) : std::nullopt;
    // The sign is noted before takes moves past it.
    const bool west = at < text.size() && text[at] == '-';
    if (!takes(text, at, '+') && !takes(text, at, '-'))
        return std::nullopt;
    const auto hours = digits(text, at, 2);
    if (!hours || !takes(text, at, ':'))
        return std::nullopt;
    const auto minutes = digits(text, at, 2);
    // Nothing may follow the minutes, and the hours go up to 14, so "+14:00" passes and "+15:00"
    // does not.
    if (!minutes || at != text.size() || *hours > 14 || *minutes > 59)
        return std::nullopt;
    // "-05:30" gives -(5 * 60 + 30) = -330.
    return (west ? -1 : 1) * (*hours * 60 + *minutes);
}

// Exif's "2005:07:14 08:30:00".
std::optional<DateTaken> exifDate(const std::string &text)
{
    DateTaken date;
    std::size_t at = 0;
    int *const fields[] = {&date.year, &date.month, &date.day, &date.hour, &date.minute, &date.second};
    const char separators[] = {':', ':', ' ', ':', ':'};
    for (std::size_t k = 0; k < 6; ++k) {
        // The year has four digits, the other fields two. Six fields have five separators between
        // them, hence k < 5.
        const auto value = digits(text, at, k == 0 ? 4 : 2);
        if (!value || (k < 5 && !takes(text, at, separators[k])))
            return std::nullopt;
        *fields[k] = *value;
    }
    return isRealDate(date) ? std::optional<DateTaken>(date) : std::nullopt;
}

// XMP's ISO 8601 date: "2005", "2005-07", "2005-07-14", then maybe
// "T08:30", ":00" and fractions of a second, then maybe a zone.
std::optional<DateTaken> xmpDate(const std::string &text, DateTaken::Source source)
{
    DateTaken date;
    date.source = source;
    std::size_t at = 0;
    const auto year = digits(text, at, 4);
    if (!year)
        return std::nullopt;
    date.year = *year;
    int *const fields[] = {&date.month, &date.day, &date.hour, &date.minute, &date.second};
    const char separators[] = {'-', '-', 'T', ':', ':'};
    // The first separator that is missing ends the loop without a fault, so "2005-07" stops after
    // the month and the later fields keep DateTaken's defaults. Once a separator is taken its two
    // digits must follow: "2005-" is refused.
    for (std::size_t k = 0; k < 5 && takes(text, at, separators[k]); ++k) {
        const auto value = digits(text, at, 2);
        if (!value)
            return std::nullopt;
        *fields[k] = *value;
    }
    // Fractions of a second are stepped over, not kept.
    if (takes(text, at, '.')) {
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
    }
    // What is left must be a zone in full, or the whole date is refused.
    if (at < text.size()) {
        date.utcOffsetMinutes = utcOffset(text, at);
        if (!date.utcOffsetMinutes)
            return std::nullopt;
    }
    return isRealDate(date) ? std::optional<DateTaken>(date) : std::nullopt;
}

// A field whose text is blank counts as absent, since cleanText gives none for it.
std::optional<std::string> valueOf(const Exiv2::ExifData &exif, const char *key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::nullopt : cleanText(found->toString());
}

std::optional<std::string> valueOf(const Exiv2::XmpData &xmp, const char *key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    return found == xmp.end() ? std::nullopt : cleanText(found->toString());
}

}  // namespace

std::optional<DateTaken> dateTakenOf(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp)
{
    if (const auto original = valueOf(exif, "Exif.Photo.DateTimeOriginal")) {
        if (std::optional<DateTaken> date = exifDate(*original)) {
            // Exif keeps the zone in a tag of its own. One that cannot be read leaves the date
            // standing without an offset, unlike in xmpDate.
            if (const auto offset = valueOf(exif, "Exif.Photo.OffsetTimeOriginal"))
                date->utcOffsetMinutes = utcOffset(*offset, 0);
            return date;
        }
    }
    // Tried in this order; the first real date wins, and its source is recorded with it.
    for (const auto &[key, source] :
         {std::pair{"Xmp.exif.DateTimeOriginal", DateTaken::Source::XmpDateTimeOriginal},
          std::pair{"Xmp.photoshop.DateCreated", DateTaken::Source::XmpPhotoshopDateCreated}}) {
        if (const auto text = valueOf(xmp, key)) {
            if (std::optional<DateTaken> date = xmpDate(*text, source))
                return date;
        }
    }
    return std::nullopt;
}
