#pragma once

// Running the thumbnailers the bench compares: many processes, a given number
// at a time, timed together, and when asked each one's peak resident memory.

#include <QList>
#include <QString>
#include <QStringList>

// What a batch of processes came to.
struct ProcessesRun {
    double seconds = 0;        // from the first start to the last end
    double largestPeakMb = 0;  // the largest peak resident memory of any one process
    bool ok = true;            // every process ended by itself with status 0
    QString failure;           // the first that did not, with its command
};

// Runs each command (the program's path, then its arguments) with at most
// parallel of them at once, the environment of this process plus environment
// ("NAME=value" each, replacing a name it has). Standard output is thrown away;
// standard error goes to errorLog. A command that cannot start counts as failed.
// With a peakFolder, each command starts through thumbnail_bench_peak, which
// leaves its peak there (a few hundred microseconds more a process); the figure
// is then largestPeakMb.
ProcessesRun runProcesses(const QList<QStringList> &commands, int parallel, const QStringList &environment,
                          const QString &errorLog, const QString &peakFolder = {});
