#pragma once

#include "config/configurationload.h"

#include <QString>

// The message for the outcome of loading the configuration file at path, or the
// empty text when it was read: a successful load says nothing.
QString configurationLoadMessage(const QString &path, const ConfigurationLoad &load);
