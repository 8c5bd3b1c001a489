#include "config/configurationload.h"

#include "files/readfile.h"
#include "text/textfile.h"
#include "text/windows1252.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

#include <optional>

namespace {

constexpr qsizetype headerLength = 6;  // "FVN2.2" and "FVN2.1"

// The most bytes line `number` takes without its line end: its key, "=" and
// the longest value (windows-1252 has one byte per character).
qsizetype longestLine(int number)
{
    return settingsTable[std::size_t(number - 2)].key.size() + 1 + longestSettingValue;
}

// The bytes that lines 2 to lastLine take at their longest, each with CR LF,
// and the LF that may follow the header's CR.
qsizetype longestRest(int lastLine)
{
    qsizetype bytes = 1;
    for (int number = 2; number <= lastLine; ++number)
        bytes += longestLine(number) + 2;
    return bytes;
}

// Up to maxBytes bytes from the device, fewer only at its end; nullopt when a
// read fails.
std::optional<QByteArray> readUpTo(QIODevice &device, qsizetype maxBytes)
{
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < maxBytes) {
        const qint64 step = device.read(bytes.data() + got, maxBytes - got);
        if (step < 0)
            return std::nullopt;
        if (step == 0)
            break;
        got += qsizetype(step);
    }
    bytes.truncate(got);
    return bytes;
}

FileFault cannotRead(const QString &path, const QString &reason)
{
    return {FileFault::What::CannotRead, path, 0, reason};
}

ConfigurationFault configurationFault(ConfigurationFault::What what, const QString &path, int line)
{
    return {what, path, line};
}

struct LinesAfterHeader {
    QStringList lines;
    int tooLong = 0;  // the number of the first line longer than it can be, or 0
};

// Lines 2 to lastLine from rest, the bytes after the header's CR: the lines the
// file has, up to the first one longer than it can be.
LinesAfterHeader linesAfterHeader(QByteArrayView rest, bool restIsWholeFile, int lastLine)
{
    LinesAfterHeader split;
    qsizetype at = rest.startsWith('\n') ? 1 : 0;
    for (int number = 2; number <= lastLine && at < rest.size(); ++number) {
        const qsizetype cr = rest.indexOf('\r', at);
        const qsizetype end = cr < 0 ? rest.size() : cr;
        // A line that runs past what was read is longer than any line can be.
        if (end - at > longestLine(number) || (cr < 0 && !restIsWholeFile)) {
            split.tooLong = number;
            break;
        }
        split.lines.append(fromWindows1252(rest.sliced(at, end - at)));
        if (cr < 0)
            break;
        at = cr + 1;
        if (at < rest.size() && rest.at(at) == '\n')
            ++at;
    }
    return split;
}

}  // namespace

Result<Configuration> loadConfigurationFile(const QString &path, const Configuration &current)
{
    QFile file(path);
    if (Done opened = openForReading(file); !opened)
        return opened.fault();
    return loadConfiguration(file, path, current);
}

Result<Configuration> loadConfiguration(QIODevice &device, const QString &path, const Configuration &current)
{
    using What = ConfigurationFault::What;
    // A header is six bytes followed by its CR or by the end of the file;
    // nothing else can begin a configuration file.
    const std::optional<QByteArray> start = readUpTo(device, headerLength + 1);
    if (!start)
        return cannotRead(path, device.errorString());
    const QByteArrayView header = QByteArrayView(*start).first(qMin(start->size(), headerLength));
    const bool headerEnds = start->size() == headerLength || (start->size() > headerLength && start->back() == '\r');
    const bool older = header == QByteArrayView(olderHeader);
    if (!headerEnds || (!older && header != QByteArrayView(currentHeader)))
        return configurationFault(What::InvalidHeader, path, 1);

    const int lastLine = older ? olderLastLine : int(configurationLineCount);
    const qsizetype readable = longestRest(lastLine);
    const std::optional<QByteArray> rest = start->size() > headerLength ? readUpTo(device, readable)
                                                                        : std::optional<QByteArray>(QByteArray());
    if (!rest)
        return cannotRead(path, device.errorString());

    const LinesAfterHeader split = linesAfterHeader(*rest, rest->size() < readable || device.atEnd(), lastLine);
    Result<Configuration> read = readConfiguration(QStringList{QString::fromLatin1(header)} + split.lines, current);
    if (read.ok()) {
        if (split.tooLong > 0)
            return configurationFault(What::LineTooLong, path, split.tooLong);
        return read;
    }
    // A line before the one too long may already be missing or too short.
    ConfigurationFault fault = std::get<ConfigurationFault>(read.fault());
    if (split.tooLong > 0 && !(fault.what == What::Incomplete && fault.line < split.tooLong))
        return configurationFault(What::LineTooLong, path, split.tooLong);
    fault.path = path;
    return fault;
}
