#pragma once

#include "config/settingstable.h"
#include "runs/runhost.h"

#include <QString>
#include <optional>

// BoxNumber of the text of a number setting. When it has no value, tells the
// host NumberOutOfRange for the setting and gives nullopt.
std::optional<int> numberSetting(const QString &text, Setting setting, RunHost &host);
