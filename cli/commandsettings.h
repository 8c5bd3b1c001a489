#pragma once

#include "config/configuration.h"

#include <QString>
#include <QStringList>
#include <optional>

// The settings of a command: the configuration file read over the window's
// starting values, exactly as the window's Open reads it, then each
// "KEY=VALUE" of overrides in order.
struct CommandSettings {
    std::optional<Configuration> configuration;
    QString error;          // set when there is no configuration
    bool wrongUsage = false;  // the error is in an override, not in the file
};
CommandSettings commandSettings(const QString &configFile, const QStringList &overrides);
