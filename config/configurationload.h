#pragma once

#include "config/configurationfile.h"
#include "faults/filefault.h"

#include <QIODevice>
#include <QString>

// The most characters a setting holds: what a text box of the window takes.
inline constexpr qsizetype longestSettingValue = 32767;

// The outcome of loading a configuration file, as a fact for a front end to word.
struct ConfigurationLoad {
    enum class Outcome {
        Read,           // configuration holds the settings after the file
        CannotRead,     // reason says why the file could not be opened or read
        InvalidHeader,  // the first line is neither version's header
        Incomplete,     // faultyLine is missing or shorter than its key
        LineTooLong,    // faultyLine holds more than longestSettingValue characters after its key
    };
    Outcome outcome = Outcome::Read;
    Configuration configuration;  // with Read only
    int faultyLine = 0;           // with Incomplete and LineTooLong: the 1-based line
    QString reason;               // with CannotRead, when the file opened but could not be read
    FileFault openFault{};        // with CannotRead, when the file could not be opened
};

// Loads the configuration file at path over the current settings, as
// readConfiguration reads its lines. The header is decided on the file's first
// seven bytes, so a file of any size that does not begin with one is refused at
// once; after it no more is read than the lines of the header's version can take
// at their longest. The first faulty line in file order is the one named. Only
// Read carries settings; nothing is changed on disk.
ConfigurationLoad loadConfigurationFile(const QString &path, const Configuration &current);

// The same load from a device opened for reading, from its current position.
ConfigurationLoad loadConfiguration(QIODevice &device, const Configuration &current);
