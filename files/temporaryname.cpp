#include "files/temporaryname.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <mutex>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote a temporary file of that name, or none for any other name.
std::optional<pid_t> writerOfTemporary(QByteArrayView name)
{
    constexpr QByteArrayView suffix = ".part";
    if (!name.startsWith('.') || !name.endsWith(suffix))
        return std::nullopt;
    const QByteArrayView stem = name.chopped(suffix.size());
    const qsizetype dot = stem.lastIndexOf('.');
    const qsizetype dash = stem.lastIndexOf('-');
    // At least one character of the file's own name stands between the dots.
    if (dot < 2 || dash < dot || !isDigits(stem.sliced(dot + 1, dash - dot - 1)) || !isDigits(stem.sliced(dash + 1)))
        return std::nullopt;
    bool ok = false;
    const int pid = stem.sliced(dot + 1, dash - dot - 1).toInt(&ok);
    return ok && pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

// When the process began, in seconds since the epoch, or none when the system
// does not tell.
std::optional<double> processStart(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The fields after the command, which may hold blanks and ')': the start,
    // in clock ticks since boot, is the 20th of them.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qlonglong ticks = fields.value(19).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    timespec now{}, sinceBoot{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    const double bootedAt = double(now.tv_sec - sinceBoot.tv_sec) + double(now.tv_nsec - sinceBoot.tv_nsec) / 1e9;
    return bootedAt + double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

// Whether the process may still be writing the temporary file: it runs, and it
// had begun by the time the file was last written (else its number was reused).
bool mayStillBeWriting(pid_t pid, const struct stat &file)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    const std::optional<double> started = processStart(pid);
    // Two seconds cover the rounding of the boot time and of the clock ticks.
    return !started || double(file.st_mtim.tv_sec) + 2 >= *started;
}

// Removes the temporary files that processes of this program left in the
// directory when they ended before renaming them, killed or crashed.
void removeAbandonedTemporaryFiles(const QByteArray &directory)
{
    DIR *const folder = ::opendir(directory.constData());
    if (!folder)
        return;
    const int descriptor = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        const std::optional<pid_t> writer = writerOfTemporary(entry->d_name);
        struct stat file {
        };
        if (writer && ::fstatat(descriptor, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode)
            && !mayStillBeWriting(*writer, file))
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(folder);
}

}  // namespace

QByteArray directoryOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : target.first(slash + 1);
}

QByteArray temporaryNameFor(const QByteArray &target)
{
    static std::atomic<unsigned> counter{0};
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray name = target.first(slash + 1);
    name += '.';
    name += QByteArrayView(target).sliced(slash + 1);
    name += '.';
    name += QByteArray::number(::getpid());
    name += '-';
    name += QByteArray::number(counter++);
    name += ".part";
    return name;
}

void removeAbandonedTemporaryFilesWhenDue(const QByteArray &directory)
{
    constexpr std::chrono::seconds searchAgainAfter{10};
    static std::mutex lock;
    static QHash<QByteArray, std::chrono::steady_clock::time_point> searched;
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard guard(lock);
    const auto found = searched.constFind(directory);
    if (found != searched.cend() && now - *found <= searchAgainAfter)
        return;
    removeAbandonedTemporaryFiles(directory);
    searched.insert(directory, now);
}
