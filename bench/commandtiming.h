#pragma once

// What the benchmarks that time the folvane program as a process share; the
// program's path comes as FOLVANE_PROGRAM.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The folder the benchmark's files go in: tmpfs (/dev/shm) when there is one,
// so that the figures show the program's work and not the disk's.
inline QString benchFolderBase()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        return shm;
    std::printf("no /dev/shm: measured in %s\n", qPrintable(QDir::tempPath()));
    return QDir::tempPath();
}

// The seconds the program takes with arguments in folder, as a process from
// its start to its end, its output thrown away. A run that fails ends the
// benchmark bench with a message and status 1.
inline double commandSeconds(const char *bench, const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(FOLVANE_PROGRAM), arguments);
    if (!process.waitForStarted() || !process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "%s: folvane %s failed: %s\n", bench, qPrintable(arguments.join(QLatin1Char(' '))),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// The middle of values, the upper one of the two middles for an even count.
inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
