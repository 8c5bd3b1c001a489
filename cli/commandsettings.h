#pragma once

#include "config/configuration.h"
#include "faults/result.h"

#include <QString>
#include <QStringList>

// The settings of a command: the configuration file read over the window's
// starting values, exactly as the window's Open reads it, then each
// "KEY=VALUE" of overrides in order. A file that cannot be loaded gives its
// FileFault or ConfigurationFault; an override that names no setting, gives
// the check box neither True nor False, or gives a number setting text that is
// not wholly a number ("abc", "3x", ""), is a CommandFault. A number outside
// the boxes' range is left for the run to refuse, as the window's is.
Result<Configuration> commandSettings(const QString &configFile, const QStringList &overrides);
