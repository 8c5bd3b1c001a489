#pragma once

#include <QString>
#include <array>

// The fourteen settings of the window, as texts and one check box state.
struct Configuration {
    QString FileType;
    QString GraphicsPath;
    QString ThumbnailPath;
    QString HTMLPrefix;
    QString IndentValue;
    QString CaptionLines;
    QString PrefixLength;
    QString IndexLink;
    QString PhotoPageTitle;
    QString GraphicsPathInput;
    QString ThumbnailsPathInput;
    QString ThumbnailSuffix;
    bool CheckIntermediate = false;
    QString IntermediateSuffix;
};

// A text setting and its key in a configuration file, equals sign included.
struct TextSetting {
    const char *key;
    QString Configuration::*value;
};

// The twelve text settings of lines 2 to 13, in file order.
inline const std::array<TextSetting, 12> &leadingTextSettings()
{
    static const std::array<TextSetting, 12> settings{{
        {"FileType=", &Configuration::FileType},
        {"GraphicsPath=", &Configuration::GraphicsPath},
        {"ThumbnailPath=", &Configuration::ThumbnailPath},
        {"HTMLPrefix=", &Configuration::HTMLPrefix},
        {"IndentValue=", &Configuration::IndentValue},
        {"CaptionLines=", &Configuration::CaptionLines},
        {"PrefixLength=", &Configuration::PrefixLength},
        {"IndexLink=", &Configuration::IndexLink},
        {"PhotoPageTitle=", &Configuration::PhotoPageTitle},
        {"GraphicsPathInput=", &Configuration::GraphicsPathInput},
        {"ThumbnailsPathInput=", &Configuration::ThumbnailsPathInput},
        {"ThumbnailSuffix=", &Configuration::ThumbnailSuffix},
    }};
    return settings;
}

inline constexpr const char *checkIntermediateKey = "CheckIntermediate=";
inline const TextSetting intermediateSuffixSetting{"IntermediateSuffix=", &Configuration::IntermediateSuffix};
