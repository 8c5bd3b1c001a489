/*
 * Runs a batch of commands with a limited number alive at once and times the batch as a whole.
 * runProcesses fills the free places through start, waits for whichever child ends first, and
 * finds its command again by process id. Peak files are read after the clock has stopped. The wait
 * takes any child of this process, so no other code should be waiting for children of its own
 * meanwhile.
 */
#include "thumbnailbench_processes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// The environment as posix_spawn takes it, kept alive as long as it is used.
class Environment
{
public:
    explicit Environment(const QStringList &overrides)
    {
        QList<QByteArray> names;
        // The equals sign is kept in the name so that overriding PATH does not also drop PATHEXT.
        for (const QString &entry : overrides)
            names.append(entry.section(QLatin1Char('='), 0, 0).toLocal8Bit() + '=');
        for (char **entry = environ; *entry; ++entry) {
            const QByteArray line(*entry);
            if (std::none_of(names.begin(), names.end(),
                             [&line](const QByteArray &name) { return line.startsWith(name); }))
                m_lines.append(line);
        }
        for (const QString &entry : overrides)
            m_lines.append(entry.toLocal8Bit());
        // Pointers are collected only once m_lines is complete, since they point into its buffers;
        // the null after them ends the list for posix_spawn.
        for (QByteArray &line : m_lines)
            m_pointers.push_back(line.data());
        m_pointers.push_back(nullptr);
    }
    char **pointers() { return m_pointers.data(); }

private:
    QList<QByteArray> m_lines;
    std::vector<char *> m_pointers;
};

pid_t start(const QStringList &command, Environment &environment, const QString &errorLog)
{
    QList<QByteArray> arguments;
    for (const QString &argument : command)
        arguments.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const QByteArray log = QFile::encodeName(errorLog);
    // Appending lets processes that run side by side share one log without overwriting each other.
    posix_spawn_file_actions_addopen(&actions, 2, log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the command's first word has to be a path. It returns
    // the error number itself.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.pointers());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

QString peakFileOf(const QString &peakFolder, qsizetype index)
{
    return peakFolder + QStringLiteral("/peak-") + QString::number(index);
}

}  // namespace

ProcessesRun runProcesses(const QList<QStringList> &commands, int parallel, const QStringList &environment,
                          const QString &errorLog, const QString &peakFolder)
{
    Environment spawnEnvironment(environment);
    ProcessesRun run;
    QHash<pid_t, qsizetype> running;
    qsizetype next = 0;
    QElapsedTimer timer;
    timer.start();
    const auto noteFailure = [&run, &commands](qsizetype index, const QString &why) {
        if (run.ok)
            run.failure = why + QStringLiteral(": ") + commands.at(index).join(QLatin1Char(' '));
        run.ok = false;
    };
    while (next < commands.size() || !running.isEmpty()) {
        // At least one place is kept, or a parallel of 0 would loop without starting anything.
        while (next < commands.size() && running.size() < std::max(1, parallel)) {
            const QStringList command = peakFolder.isEmpty()
                ? commands.at(next)
                : QStringList{QStringLiteral(THUMBNAIL_BENCH_PEAK), peakFileOf(peakFolder, next)} + commands.at(next);
            const pid_t pid = start(command, spawnEnvironment, errorLog);
            if (pid < 0)
                noteFailure(next, QStringLiteral("cannot start"));
            else
                running.insert(pid, next);
            // Advances after a failed start too, so that command is not tried again forever.
            ++next;
        }
        if (running.isEmpty())
            continue;
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            run.ok = false;
            run.failure = QStringLiteral("lost track of the processes");
            break;
        }
        const auto found = running.find(ended);
        if (found == running.end())
            continue;
        // A child killed by a signal is reported as -1 when started directly. Through the peak
        // program it arrives as an ordinary exit status of 128 plus the signal, 139 for signal 11.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            noteFailure(found.value(),
                        QStringLiteral("failed (status %1)").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
        running.erase(found);
    }
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!peakFolder.isEmpty()) {
        for (qsizetype i = 0; i < commands.size(); ++i) {
            QFile peak(peakFileOf(peakFolder, i));
            // The file holds kilobytes, so 51200 becomes 50 MB. A command that never started has
            // no file and adds nothing; removing the files keeps a later batch from reading old
            // peaks.
            if (peak.open(QIODevice::ReadOnly))
                run.largestPeakMb = std::max(run.largestPeakMb, peak.readAll().trimmed().toDouble() / 1024.0);
            peak.remove();
        }
    }
    return run;
}
