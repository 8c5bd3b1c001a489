#pragma once

#include "config/configurationfile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The settings a fuzzed file is read over: every text set and the check box
// checked, so that a setting the file leaves alone shows.
Configuration fuzzCurrentConfiguration();

// What is wrong with read as the outcome of reading lines over current, or the
// empty text. The header alone decides InvalidHeader; Incomplete names the first
// missing line, or in a file with all its lines the first one shorter than its
// key; a read has every line it needs and each setting is its line less the
// key; a fault of lines names no file. Settings read whose texts a file can
// store must also save and load back as they are.
QString configurationReadFault(const QStringList &lines, const Configuration &current,
                               const Result<Configuration> &read);

// Splits bytes into lines as a configuration file is read, reads them over
// fuzzCurrentConfiguration and checks the outcome with configurationReadFault;
// the lines after the last one a configuration has must change nothing, and
// loading the bytes as a file, bounded as that is, must come to the same outcome
// (or refuse a line longer than a setting). Returns the first fault found, or
// the empty text.
QString configurationBytesFault(QByteArrayView bytes);
