#pragma once

#include <QString>

// The fourteen settings of the window, as texts and one check box state;
// config/settingstable.h says what each one is.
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
