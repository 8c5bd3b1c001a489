// config/: configuration files, the fourteen settings as 15 lines written and read back.
#pragma once

#include "config/configuration.h"
#include "config/settingstable.h"
#include "faults/result.h"

#include <QString>
#include <QStringList>
#include <optional>

// The first lines of the two versions of the file; version 2.1 is only read.
inline constexpr const char *currentHeader = "FVN2.2";
inline constexpr const char *olderHeader = "FVN2.1";

// The most lines a configuration file has; later lines are never read.
inline constexpr qsizetype configurationLineCount = settingsTable.back().line;
// The last line of a version 2.1 file, which has no line for the last two settings.
inline constexpr int olderLastLine = settingEntry(Setting::ThumbnailSuffix).line;

// The text that begins the setting's line: its key and "=".
QString lineKey(const SettingEntry &entry);

// The 15 lines of a version 2.2 configuration file, in file order.
QStringList configurationLines(const Configuration &configuration);

// Whether a setting's line can hold text as its value: true unless text holds
// a line break (CR or LF) or a character outside windows-1252.
bool configurationLineCanHold(const QString &text);

// The first text setting holding a character that a configuration file cannot
// store (outside windows-1252, or a line break), or nullopt when all can be stored.
std::optional<Setting> firstUnstorableSetting(const Configuration &configuration);

// Reads the lines of a configuration file over the current settings. Lines are
// taken by position: each loses as many leading characters as its key and "="
// have, whatever they are; the check box is checked when its line ends in
// "True". Version 2.1 leaves the last two settings as they were. A header of
// neither version is an InvalidHeader fault; a missing line or one shorter than
// its key is Incomplete at its number. The fault names no file.
Result<Configuration> readConfiguration(const QStringList &lines, const Configuration &current);

// The lines of a configuration file's bytes, as loading the file reads them:
// windows-1252, each line ending at CR LF, CR or LF, the last one at the end of
// the bytes too.
QStringList configurationFileLines(QByteArrayView bytes);
