#pragma once

#include "faults/fault.h"

#include <QString>

// The text of a fault, the same in the window's message box and on the
// command line's standard error.
QString faultText(const Fault &fault);

// The text of each kind of fact, for the messages that quote one.
QString fileFaultText(const FileFault &fault);
QString configurationFaultText(const ConfigurationFault &fault);
QString listFaultText(const ListFault &fault);
QString pageFaultText(const PageFault &fault);
QString thumbnailFaultText(const ThumbnailFault &fault);
QString commandFaultText(const CommandFault &fault);
QString initFaultText(const InitFault &fault);
