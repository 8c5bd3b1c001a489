#pragma once

#include "config/configuration.h"

// The settings the window starts with before any configuration file is read;
// the command line reads its configuration file over them too.
inline Configuration startingConfiguration()
{
    Configuration c;
    c.FileType = QStringLiteral("*.jpg");
    c.GraphicsPath = QStringLiteral("graphics/Guatemala_2005/");
    c.ThumbnailPath = QStringLiteral("graphics/Guatemala_2005/thumbnails/");
    c.HTMLPrefix = QString();
    c.IndentValue = QStringLiteral("18");
    c.CaptionLines = QStringLiteral("4");
    c.PrefixLength = QStringLiteral("9");
    c.IndexLink = QStringLiteral("https://www.example.com/photos/guatemala_2005/index.html");
    c.PhotoPageTitle = QStringLiteral("Guatemala 2005 Photo");
    c.GraphicsPathInput = QStringLiteral(
        "C:\\Documents and Settings\\dorvan\\Desktop\\Working Directory\\graphics\\Guatemala_2005\\");
    c.ThumbnailsPathInput = QStringLiteral("C:\\Documents and Settings\\dorvan\\Desktop\\Working "
                                           "Directory\\graphics\\Guatemala_2005\\thumbnails\\");
    c.ThumbnailSuffix = QString();
    c.CheckIntermediate = false;
    c.IntermediateSuffix = QStringLiteral("_reduced");
    return c;
}
