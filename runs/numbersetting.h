#pragma once

#include "runs/runhost.h"

#include <QString>
#include <optional>

// BoxNumber of a number setting's text. When it has no value, tells the host
// NumberOutOfRange for key and gives nullopt.
std::optional<int> numberSetting(const QString &text, const char *key, RunHost &host);
