// A small site for the command-line suites: photos in photos/, thumbnails in
// photos/thumbs/ named with "_t", and its FVNDefault.ini.
#pragma once

#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "generate_fakephotos.h"
#include "text/textfile.h"

#include <QDir>

// The settings of such a site: a new site's values but for the folders, the
// suffix and one caption line.
inline Configuration commandSiteSettings()
{
    Configuration settings = startingConfiguration();
    settings.GraphicsPathInput = "photos/";
    settings.ThumbnailsPathInput = "photos/thumbs/";
    settings.ThumbnailSuffix = "_t";
    settings.CaptionLines = "1";
    return settings;
}

// Makes photos/thumbs/ in folder and writes settings there as FVNDefault.ini.
inline bool makeCommandSite(const QString &folder, const Configuration &settings = commandSiteSettings())
{
    const QDir dir(folder);
    return dir.mkpath("photos/thumbs")
        && writeFileBytes(dir.filePath("FVNDefault.ini"),
                          textFileBytes(configurationLines(settings), Unencodable::QuestionMark));
}
