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
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int caughtStopSignal()
{
    return caught;
}
