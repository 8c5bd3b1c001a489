#pragma once

#include "config/configuration.h"

#include <QString>

// folvane check: one line on standard output for every problem of the gallery
// of settings and listText, nothing when there is none. Gives 0 for a clean
// gallery, 1 when a problem was found or the check could not be done (told
// on standard error), or when standard output could not be written.
// showProgress: the photo being checked is shown on standard error.
int runCheckCommand(const Configuration &settings, const QString &listText, bool showProgress);
