#pragma once

// SIGINT and SIGTERM stop a run at its next photo instead of ending the
// process in the middle of a page.

// Catches both signals from now on. A system call that is waiting when one
// comes fails with EINTR rather than waiting on: whoever reads in a loop
// ends the loop when caughtStopSignal() says a stop was asked for.
void catchStopSignals();
// The number of the first stop signal caught, or 0.
int caughtStopSignal();
