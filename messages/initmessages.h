#pragma once

#include "runs/siteinit.h"

#include <QString>

// The messages of `folvane init` and of a missing configuration file.

// One chosen setting as `folvane init` prints it: the file's line ("Key=value")
// and, after two blanks, why in parentheses.
QString siteChoiceLine(const SiteChoice &choice, const Configuration &configuration);
// A sub-folder with photos that `folvane init` did not choose, since a
// configuration line cannot hold its name (folder ends in "/").
QString folderLeftOutLine(const QString &folder);
// A folder's name as `folvane init` shows it: quoted, its line breaks and
// other control characters written as their codes.
QString shownFolderName(const QString &folder);
// A file that `folvane init` wrote, or kept since one of its name was there.
QString placedSiteFileLine(const PlacedSiteFile &file);
// After the files of `folvane init --modern`: what the two templates are for.
QString siteTemplatesLine();
// The last line of `folvane init`: the command that builds the site next,
// with buildOptions ("--sort date") when init was given options for the list.
QString nextCommandLine(const QString &buildOptions = {});
// The configuration file that the commands read by default is not in folder,
// the absolute current folder: how to get one.
QString noConfigurationFileMessage(const QString &folder);
