// config/: configuration files, the fourteen settings as 15 lines written and read back.
#pragma once

#include "config/configuration.h"

#include <QString>
#include <QStringList>

// The first lines of the two versions of the file; version 2.1 is only read.
inline constexpr const char *currentHeader = "FVN2.2";
inline constexpr const char *olderHeader = "FVN2.1";

// The most lines a configuration file has; later lines are never read.
inline constexpr qsizetype configurationLineCount = 15;

// The 15 lines of a version 2.2 configuration file, in file order.
QStringList configurationLines(const Configuration &configuration);

// The key of the first text setting holding a character that a configuration
// file cannot store (outside windows-1252, or a line break), or the empty text.
QString firstUnstorableSetting(const Configuration &configuration);

struct ConfigurationRead {
    enum class Outcome { Read, InvalidHeader, Incomplete };
    Outcome outcome = Outcome::Read;
    Configuration configuration;  // the settings after the file, when Read
    int faultyLine = 0;           // with Incomplete: the 1-based line that is missing or too short
};

// Reads the lines of a configuration file over the current settings. Lines are
// taken by position: each loses as many leading characters as its key has,
// whatever they are. Version 2.1 leaves the last two settings as they were.
// A header of neither version gives InvalidHeader; a missing line or one shorter
// than its key gives Incomplete with its number. Only Read carries settings.
ConfigurationRead readConfiguration(const QStringList &lines, const Configuration &current);
