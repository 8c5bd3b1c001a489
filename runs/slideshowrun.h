#pragma once

#include "config/configuration.h"
#include "runs/runhost.h"
#include "runs/runresult.h"

#include <QString>

// The slideshow list: parses listText and appends one option line per entry,
// then "End" and the count line. Indent is taken once; the web path anew for
// every line (host.liveSettings). Fails before appending anything when a number
// setting has no value or the list cannot be read.
RunResult slideshowRun(const Configuration &settings, const QString &listText, RunHost &host);
