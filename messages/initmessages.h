#pragma once

#include "runs/siteinit.h"

#include <QString>

// The messages of `folvane init` and of a missing configuration file.

// One chosen setting as `folvane init` prints it: the file's line ("Key=value")
// and, after two blanks, why in parentheses.
QString siteChoiceLine(const SiteChoice &choice, const Configuration &configuration);
// A file that `folvane init` wrote, or kept since one of its name was there.
QString placedSiteFileLine(const PlacedSiteFile &file);
// After the files of `folvane init --modern`: what the two templates are for.
QString siteTemplatesLine();
// The configuration file that the commands read by default is not in folder,
// the absolute current folder: how to get one.
QString noConfigurationFileMessage(const QString &folder);
