// The one table of the fourteen settings: the file format, the window's boxes
// and labels, `--set` and the runs' messages all read it.
#pragma once

#include "config/configuration.h"

#include <QStringView>
#include <array>
#include <cstddef>

// A setting by name, in the order of its line in a configuration file.
enum class Setting {
    FileType,
    GraphicsPath,
    ThumbnailPath,
    HTMLPrefix,
    IndentValue,
    CaptionLines,
    PrefixLength,
    IndexLink,
    PhotoPageTitle,
    GraphicsPathInput,
    ThumbnailsPathInput,
    ThumbnailSuffix,
    CheckIntermediate,
    IntermediateSuffix,
};

// What a setting holds, and so what the window shows it in.
enum class SettingKind {
    Text,      // a text box; any text
    Number,    // a text box whose text the runs read with BoxNumber
    CheckBox,  // the check box; true or false
};

struct SettingEntry {
    Setting setting;
    QStringView key;      // as the file and `--set` spell it, without "="
    QStringView caption;  // the window's label of it, which messages quote
    SettingKind kind;
    int line;                      // its line in a configuration file, 2 to 15
    QStringView startingText;      // a text setting's value before any file is read
    bool startingChecked;          // the check box's state before any file is read
    QString Configuration::*text;  // where a text setting's value is; nullptr for the check box
    bool Configuration::*checked;  // where the check box's state is; nullptr for the others
};

inline constexpr std::array<SettingEntry, 14> settingsTable{{
    {Setting::FileType, u"FileType", u"File Type", SettingKind::Text, 2, u"*.jpg", false, &Configuration::FileType,
     nullptr},
    {Setting::GraphicsPath, u"GraphicsPath", u"Graphics Path String for HTML Code", SettingKind::Text, 3,
     u"graphics/Guatemala_2005/", false, &Configuration::GraphicsPath, nullptr},
    {Setting::ThumbnailPath, u"ThumbnailPath", u"Thumbnail Path String for HTML Code", SettingKind::Text, 4,
     u"graphics/Guatemala_2005/thumbnails/", false, &Configuration::ThumbnailPath, nullptr},
    {Setting::HTMLPrefix, u"HTMLPrefix", u"HTML Filename Prefix", SettingKind::Text, 5, u"", false,
     &Configuration::HTMLPrefix, nullptr},
    {Setting::IndentValue, u"IndentValue", u"Indent Value", SettingKind::Number, 6, u"18", false,
     &Configuration::IndentValue, nullptr},
    {Setting::CaptionLines, u"CaptionLines", u"# Caption Lines", SettingKind::Number, 7, u"4", false,
     &Configuration::CaptionLines, nullptr},
    {Setting::PrefixLength, u"PrefixLength", u"Digital Camera Prefix Length", SettingKind::Number, 8, u"9", false,
     &Configuration::PrefixLength, nullptr},
    {Setting::IndexLink, u"IndexLink", u"Index Page Link", SettingKind::Text, 9,
     u"https://www.example.com/photos/guatemala_2005/index.html", false, &Configuration::IndexLink, nullptr},
    {Setting::PhotoPageTitle, u"PhotoPageTitle", u"Photo Page Title", SettingKind::Text, 10, u"Guatemala 2005 Photo",
     false, &Configuration::PhotoPageTitle, nullptr},
    {Setting::GraphicsPathInput, u"GraphicsPathInput", u"Graphics Path for Input to Ravlo Program", SettingKind::Text,
     11, u"C:\\Documents and Settings\\dorvan\\Desktop\\Working Directory\\graphics\\Guatemala_2005\\", false,
     &Configuration::GraphicsPathInput, nullptr},
    {Setting::ThumbnailsPathInput, u"ThumbnailsPathInput", u"Thumbnail Path Input to Ravlo Program", SettingKind::Text,
     12, u"C:\\Documents and Settings\\dorvan\\Desktop\\Working Directory\\graphics\\Guatemala_2005\\thumbnails\\",
     false, &Configuration::ThumbnailsPathInput, nullptr},
    {Setting::ThumbnailSuffix, u"ThumbnailSuffix", u"Thumbnail Suffix", SettingKind::Text, 13, u"", false,
     &Configuration::ThumbnailSuffix, nullptr},
    {Setting::CheckIntermediate, u"CheckIntermediate", u"Individual Pages Link to Full Size Images",
     SettingKind::CheckBox, 14, u"", false, nullptr, &Configuration::CheckIntermediate},
    {Setting::IntermediateSuffix, u"IntermediateSuffix",
     u"Suffix for Intermediate File - must be in same directory as full res image", SettingKind::Text, 15, u"_reduced",
     false, &Configuration::IntermediateSuffix, nullptr},
}};

// The entry of a setting.
constexpr const SettingEntry &settingEntry(Setting setting)
{
    return settingsTable[std::size_t(setting)];
}

// The entry whose key is key (without "="), or nullptr when no setting has it.
const SettingEntry *settingOfKey(QStringView key);
