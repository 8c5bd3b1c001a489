#pragma once

#include "config/configurationfile.h"
#include "faults/filefault.h"

#include <QIODevice>
#include <QString>

// The most characters a setting holds: what a text box of the window takes.
inline constexpr qsizetype longestSettingValue = 32767;

// Loads the configuration file at path over the current settings, as
// readConfiguration reads its lines. The header is decided on the file's first
// seven bytes, so a file of any size that does not begin with one is refused at
// once; after it no more is read than the lines of the header's version can take
// at their longest. A file that cannot be opened or read is a FileFault; a
// header of neither version, a line missing or too short, or one holding more
// than longestSettingValue characters after its key is a ConfigurationFault
// naming path, the first faulty line in file order. Nothing is changed on disk.
Result<Configuration> loadConfigurationFile(const QString &path, const Configuration &current);

// The same load from a device opened for reading, from its current position;
// path is the file the faults name.
Result<Configuration> loadConfiguration(QIODevice &device, const QString &path, const Configuration &current);
