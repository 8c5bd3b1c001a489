#pragma once

#include "config/settingstable.h"

#include <QString>

// The window's messages about saving its configuration; the faults of loading
// one are worded by faultText.

// A setting holds a character that a configuration file cannot store, so nothing was saved.
QString unstorableSettingMessage(Setting setting);
// The configuration was saved at path.
QString configurationSavedMessage(const QString &path);
