#include "config/configurationload.h"

#include "files/readfile.h"
#include "text/textfile.h"
#include "text/windows1252.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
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

// The most bytes of a first line that a refused header quotes.
constexpr qsizetype quotedHeaderBytes = 40;

// The header refused, with the start of the first line: what was read of it,
// and a few more bytes up to its line end.
ConfigurationFault invalidHeader(QIODevice &device, const QString &path, QByteArray start)
{
    if (!start.contains('\r') && !start.contains('\n')) {
        if (const std::optional<QByteArray> more = readUpTo(device, quotedHeaderBytes - start.size()))
            start.append(*more);
    }
    const qsizetype end = std::min(start.indexOf('\r') < 0 ? start.size() : start.indexOf('\r'),
                                   start.indexOf('\n') < 0 ? start.size() : start.indexOf('\n'));
    ConfigurationFault fault = configurationFault(ConfigurationFault::What::InvalidHeader, path, 1);
    fault.firstLine = start.first(end);
    return fault;
}

struct LinesAfterHeader {
    QStringList lines;
    int tooLong = 0;  // the number of the first line longer than it can be, or 0
};

// Where the line that starts at `at` ends: its CR or LF, or the end of bytes (-1).
qsizetype lineEnd(QByteArrayView bytes, qsizetype at)
{
    for (qsizetype k = at; k < bytes.size(); ++k) {
        if (bytes[k] == '\r' || bytes[k] == '\n')
            return k;
    }
    return -1;
}

// Lines 2 to lastLine from rest, the bytes after the header's line end: the
// lines the file has, up to the first one longer than it can be. A line ends
// at CR LF, CR or LF, as an editor of any system saves it; afterHeaderCr says
// that the header ended in a CR, whose LF may begin rest.
LinesAfterHeader linesAfterHeader(QByteArrayView rest, bool restIsWholeFile, int lastLine, bool afterHeaderCr)
{
    LinesAfterHeader split;
    qsizetype at = afterHeaderCr && rest.startsWith('\n') ? 1 : 0;
    for (int number = 2; number <= lastLine && at < rest.size(); ++number) {
        const qsizetype breakAt = lineEnd(rest, at);
        const qsizetype end = breakAt < 0 ? rest.size() : breakAt;
        // A line that runs past what was read is longer than any line can be.
        if (end - at > longestLine(number) || (breakAt < 0 && !restIsWholeFile)) {
            split.tooLong = number;
            break;
        }
        split.lines.append(fromWindows1252(rest.sliced(at, end - at)));
        if (breakAt < 0)
            break;
        at = breakAt + 1;
        if (rest.at(breakAt) == '\r' && at < rest.size() && rest.at(at) == '\n')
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
    // A header is six bytes followed by its line end (CR, LF or CR LF) or by
    // the end of the file; nothing else can begin a configuration file.
    const std::optional<QByteArray> start = readUpTo(device, headerLength + 1);
    if (!start)
        return cannotRead(path, device.errorString());
    const QByteArrayView header = QByteArrayView(*start).first(qMin(start->size(), headerLength));
    const bool headerEnds = start->size() == headerLength
        || (start->size() > headerLength && (start->back() == '\r' || start->back() == '\n'));
    const bool older = header == QByteArrayView(olderHeader);
    if (!headerEnds || (!older && header != QByteArrayView(currentHeader)))
        return invalidHeader(device, path, *start);

    const int lastLine = older ? olderLastLine : int(configurationLineCount);
    const qsizetype readable = longestRest(lastLine);
    const std::optional<QByteArray> rest = start->size() > headerLength ? readUpTo(device, readable)
                                                                        : std::optional<QByteArray>(QByteArray());
    if (!rest)
        return cannotRead(path, device.errorString());

    const bool afterHeaderCr = start->size() > headerLength && start->back() == '\r';
    const LinesAfterHeader split = linesAfterHeader(*rest, rest->size() < readable || device.atEnd(), lastLine,
                                                    afterHeaderCr);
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
