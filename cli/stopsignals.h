#pragma once

// SIGINT and SIGTERM stop a run at its next photo instead of ending the
// process in the middle of a page.

// Catches both signals from now on.
void catchStopSignals();
// The number of the first stop signal caught, or 0.
int caughtStopSignal();
