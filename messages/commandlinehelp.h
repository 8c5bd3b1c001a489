#pragma once

#include <QString>

// What --help prints.
QString commandLineHelp();
// What --version prints for the program's version.
QString commandLineVersion(const QString &version);
