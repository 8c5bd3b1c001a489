#pragma once

#include "runs/runmessage.h"

#include <QString>

// The text of a run's message, the same in the window's message box and on the
// command line's standard error.
QString messageText(const RunMessage &message);
