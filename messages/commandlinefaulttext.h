#pragma once

#include "faults/fault.h"

#include <QString>

// The text of a fault that stops the command line before its command runs, as
// standard error shows it: wrong usage (a CommandFault) is followed by the hint
// to --help; an invalid configuration header names its file, which the
// command's user may not have typed, quotes its first line and says what it
// must be. Any other fault is worded as faultText does.
QString commandLineFaultText(const Fault &fault);
