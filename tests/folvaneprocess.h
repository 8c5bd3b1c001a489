#pragma once

// The folvane program run as a process by the command-line suites, which give
// its path as FOLVANE_PROGRAM.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// How a run of the program ended: its exit status (-1 when it did not end by
// itself), and what it wrote to standard output and standard error.
struct Finished {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// This process's environment without a display of any kind: the command line
// must not need one.
inline QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    return environment;
}

// Starts the program with arguments in folder; false when it did not start.
inline bool startFolvaneIn(QProcess &process, const QString &folder, const QStringList &arguments)
{
    process.setProcessEnvironment(environmentWithoutDisplay());
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(FOLVANE_PROGRAM), arguments);
    return process.waitForStarted();
}

// Runs the program with arguments in folder to its end, a minute at most.
inline Finished runFolvaneIn(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    if (!startFolvaneIn(process, folder, arguments) || !process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}
