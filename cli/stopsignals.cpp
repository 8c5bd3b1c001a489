#include "cli/stopsignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void noteStopSignal(int signal)
{
    if (caught == 0)
        caught = signal;
}

}  // namespace

void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call that waits (opening a pipe that has no writer,
    // reading one that says nothing) ends with EINTR, so that the run can
    // stop instead of waiting on.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int caughtStopSignal()
{
    return caught;
}
