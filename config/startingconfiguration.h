#pragma once

#include "config/configuration.h"

// The settings the window starts with before any configuration file is read,
// each the table's starting value; the command line reads its configuration
// file over them too.
Configuration startingConfiguration();
