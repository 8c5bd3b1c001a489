// cli/: the command line, `folvane list|pages|slideshow`, for shells and Makefiles.
#pragma once

// Runs the command that argv names, without any window or display, and gives
// the exit status: 0 done; 1 stopped with a message on standard error; 2 wrong
// usage; 128 + the signal's number after SIGINT or SIGTERM.
int runCommandLine(int argc, char *argv[]);
