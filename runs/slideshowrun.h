#pragma once

#include "config/configuration.h"
#include "runs/runhost.h"
#include "runs/runresult.h"

#include <QString>
#include <QStringList>

// The slideshow list: parses listText and appends one option line per entry,
// then "End" and the count line. Indent is taken once; the web path anew for
// every line (host.liveSettings). Fails before appending anything when a number
// setting has no value or the list cannot be read. The entries whose image
// name leftOut holds get no line (parsedList).
RunResult slideshowRun(const Configuration &settings, const QString &listText, RunHost &host,
                       const QStringList &leftOut = {});
