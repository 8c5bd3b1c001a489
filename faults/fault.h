#pragma once

#include "faults/commandfault.h"
#include "faults/configurationfault.h"
#include "faults/filefault.h"
#include "faults/initfault.h"
#include "faults/listfault.h"
#include "faults/pagefault.h"
#include "faults/thumbnailfault.h"

#include <variant>

// What went wrong, as a fact of the room that found it; messages/faulttext.h
// words it, the same for the window and the command line.
using Fault =
    std::variant<FileFault, ConfigurationFault, ListFault, PageFault, ThumbnailFault, CommandFault, InitFault>;
