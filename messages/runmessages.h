#pragma once

#include "runs/runmessage.h"

#include <QString>

// The text of a run's message, the same in the window's message box and on the
// command line's standard error.
QString messageText(const RunMessage &message);

// The text of a run's message as the command line words it: the same, except
// that a setting is named by its key, as --set and the file name it, not by a
// box of the window.
QString commandLineMessageText(const RunMessage &message);
