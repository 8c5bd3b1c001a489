/*
 * Turns a setting's key into the caption that people read for it, by searching a fixed table of
 * pairs.
 */
#include "messages/settingcaptions.h"

#include <array>
#include <utility>

namespace {

using Caption = std::pair<QStringView, QStringView>;

// The size is part of the type, so a new pair needs the 14 raised with it, or the build fails.
constexpr std::array<Caption, 14> captions{{
    {u"FileType", u"File Type"},
    {u"GraphicsPath", u"Graphics Path String for HTML Code"},
    {u"ThumbnailPath", u"Thumbnail Path String for HTML Code"},
    {u"HTMLPrefix", u"HTML Filename Prefix"},
    {u"IndentValue", u"Indent Value"},
    {u"CaptionLines", u"# Caption Lines"},
    {u"PrefixLength", u"Digital Camera Prefix Length"},
    {u"IndexLink", u"Index Page Link"},
    {u"PhotoPageTitle", u"Photo Page Title"},
    {u"GraphicsPathInput", u"Graphics Path for Input to Ravlo Program"},
    {u"ThumbnailsPathInput", u"Thumbnail Path Input to Ravlo Program"},
    {u"ThumbnailSuffix", u"Thumbnail Suffix"},
    {u"CheckIntermediate", u"Individual Pages Link to Full Size Images"},
    {u"IntermediateSuffix", u"Suffix for Intermediate File - must be in same directory as full res image"},
}};

} // namespace

QString settingCaption(QStringView key)
{
    // The match is exact, case included: "IndentValue" finds "Indent Value", "indentvalue" finds
    // nothing.
    for (const auto &[settingKey, caption] : captions) {
        if (settingKey == key)
            return caption.toString();
    }
    // A key without a row is shown as it is.
    return key.toString();
}
