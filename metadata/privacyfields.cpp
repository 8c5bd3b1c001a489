/*
 * Turns the Exif and XMP entries that exiv2 has parsed into a record of a position and of serial
 * numbers. privacyOf walks the Exif entries, then the XMP ones, and hands them to noteSerial,
 * which filters by name and value. xmpNotRead keeps its default here, as it concerns packets that
 * did not parse.
 */
#include "metadata/exiv2fields.h"

#include <algorithm>

namespace {

bool holds(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

// A serial number that says nothing: blank, or only zeros (a camera that
// keeps none writes 0, "0000000" or zero bytes).
bool saysNothing(const std::string &value)
{
    // An empty value passes as well, since all_of holds for an empty range.
    return std::all_of(value.begin(), value.end(), [](char c) { return c == '0' || c == ' ' || c == '\0'; });
}

void noteSerial(MetadataPrivacy &privacy, MetadataPlace place, const std::string &name, const std::string &key,
                const std::string &value)
{
    if (!holds(name, "Serial") || saysNothing(value))
        return;
    // A repeated key keeps its first entry. The key starts with its family, so the same tag name
    // in Exif and in XMP gives two entries.
    const bool seen = std::any_of(privacy.serialNumbers.begin(), privacy.serialNumbers.end(),
                                  [&](const SerialNumberFound &found) { return found.key == key; });
    if (!seen)
        privacy.serialNumbers.push_back({place, holds(name, "Lens"), key});
}

}  // namespace

bool MetadataPrivacy::serialNumberIn(MetadataPlace place, bool lens) const
{
    return std::any_of(serialNumbers.begin(), serialNumbers.end(),
                       [&](const SerialNumberFound &found) { return found.place == place && found.lens == lens; });
}

MetadataPrivacy privacyOf(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp)
{
    MetadataPrivacy privacy;
    for (const Exiv2::Exifdatum &datum : exif) {
        // Comes before the group test, so a GPS tag without components does not count as a
        // position.
        if (datum.count() == 0)
            continue;
        const std::string group = datum.groupName();
        if (group == "GPSInfo")
            privacy.gpsInExif = true;
        const MetadataPlace place = Exiv2::ExifTags::isMakerGroup(group) ? MetadataPlace::MakerNote
                                                                         : MetadataPlace::Exif;
        noteSerial(privacy, place, datum.tagName(), datum.key(), datum.toString());
    }
    for (const Exiv2::Xmpdatum &datum : xmp) {
        const std::string name = xmpPropertyName(datum.key());
        const std::string value = datum.toString();
        // cleanText gives none for a blank value, so an empty latitude is no position.
        if ((name == "GPSLatitude" || name == "GPSLongitude") && cleanText(value))
            privacy.gpsInXmp = true;
        noteSerial(privacy, MetadataPlace::Xmp, name, datum.key(), value);
    }
    return privacy;
}
