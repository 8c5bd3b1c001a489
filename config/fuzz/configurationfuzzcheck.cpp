/*
 * Checks the outcome of reading a configuration against rules worked out again from the lines, and
 * describes the first breach as a text, empty when there is none. configurationBytesFault drives
 * the whole: it splits the bytes, reads them, hands the outcome to configurationReadFault, then
 * compares it with a read of all the lines and with the bounded load. A successful read is checked
 * setting by setting and then saved and reloaded in memory; a refused one has the kind and line of
 * its fault checked. The helpers index lines directly, so the line count must be checked before
 * they are called.
 */
#include "config/fuzz/configurationfuzzcheck.h"

#include "config/configurationload.h"
#include "text/textfile.h"

#include <QBuffer>

namespace {

using What = ConfigurationFault::What;

// The check box's line has no key that it must be as long as.
constexpr int checkBoxLine = settingEntry(Setting::CheckIntermediate).line;

const SettingEntry &settingOfLine(int number)
{
    return settingsTable[std::size_t(number - 2)];
}

qsizetype keyLength(const SettingEntry &entry)
{
    // The extra character is the "=", so FileType gives 9.
    return entry.key.size() + 1;
}

// The configuration fault of a result, or nullptr when it read or failed otherwise.
const ConfigurationFault *configurationFaultOf(const Result<Configuration> &result)
{
    // The pointer leads into result and is valid only as long as result is.
    return result.ok() ? nullptr : std::get_if<ConfigurationFault>(&result.fault());
}

bool faultIs(const Result<Configuration> &result, What what)
{
    const ConfigurationFault *fault = configurationFaultOf(result);
    return fault && fault->what == what;
}

// What a result is, as a text that two results can be compared by.
QString outcomeText(const Result<Configuration> &result)
{
    if (result.ok())
        return QStringLiteral("read");
    // The path and the quoted first line are left out, because a load quotes the first line of a
    // refused header and a read of lines does not.
    if (const ConfigurationFault *fault = configurationFaultOf(result))
        return QStringLiteral("fault %1 at line %2").arg(int(fault->what)).arg(fault->line);
    return QStringLiteral("another fault");
}

bool sameConfiguration(const Configuration &a, const Configuration &b)
{
    for (const SettingEntry &entry : settingsTable) {
        // The kind decides which member pointer may be used, as the other one is null in the
        // table.
        const bool same = entry.kind == SettingKind::CheckBox ? a.*entry.checked == b.*entry.checked
                                                              : a.*entry.text == b.*entry.text;
        if (!same)
            return false;
    }
    return true;
}

bool sameResult(const Result<Configuration> &a, const Result<Configuration> &b)
{
    // Equal texts mean that both were read or neither was, so a.ok() is enough to make both
    // dereferences valid.
    return outcomeText(a) == outcomeText(b) && (!a.ok() || sameConfiguration(*a, *b));
}

bool isLongEnough(const QStringList &lines, int number)
{
    // The line must exist. One that holds just its key and "=" is long enough, with an empty
    // value.
    return number == checkBoxLine || lines.at(number - 1).size() >= keyLength(settingOfLine(number));
}

// A file is incomplete at its first line that is missing or shorter than its key.
QString incompleteFault(const QStringList &lines, int lastLine, int faultyLine)
{
    if (faultyLine < 2 || faultyLine > lastLine)
        return QStringLiteral("incomplete at line %1 of %2").arg(faultyLine).arg(lastLine);
    // The fault must name the first bad line, so the ones before it all have to be present and
    // long enough.
    for (int number = 2; number < faultyLine; ++number) {
        if (number > lines.size() || !isLongEnough(lines, number))
            return QStringLiteral("incomplete at line %1, though line %2 is missing or too short")
                .arg(faultyLine)
                .arg(number);
    }
    if (faultyLine <= lines.size() && isLongEnough(lines, faultyLine))
        return QStringLiteral("incomplete at line %1, which is there and long enough").arg(faultyLine);
    return {};
}

QString readFault(const QStringList &lines, const Configuration &current, bool older, const Configuration &read)
{
    const int lastLine = older ? olderLastLine : int(configurationLineCount);
    // This must come before the loop, which takes lines up to lastLine without a bounds check.
    if (lines.size() < lastLine)
        return QStringLiteral("read from %1 lines").arg(lines.size());
    for (int number = 2; number <= lastLine; ++number) {
        if (number == checkBoxLine)
            continue;
        const SettingEntry &entry = settingOfLine(number);
        const QString &line = lines.at(number - 1);
        const QString &value = read.*entry.text;
        // Length and ending together pin the value without cutting the line as the reader does:
        // "FileType=*.jpg" has 14 characters, 9 for the key and 5 for "*.jpg". The key's own
        // spelling is not compared, because the reader ignores it too.
        if (line.size() != keyLength(entry) + value.size() || !line.endsWith(value))
            return QStringLiteral("%1 \"%2\" from line %3 \"%4\"")
                .arg(entry.key.toString(), value, QString::number(number), line);
    }
    const bool checked = older ? current.CheckIntermediate : lines.at(checkBoxLine - 1).endsWith(u"True");
    if (read.CheckIntermediate != checked)
        return QStringLiteral("check box %1").arg(read.CheckIntermediate ? "checked" : "unchecked");
    if (older && read.IntermediateSuffix != current.IntermediateSuffix)
        return QStringLiteral("an older file changed the intermediate suffix");
    return {};
}

// The configuration saved and loaded again: the same, when its texts can be stored.
QString reloadFault(const Configuration &read)
{
    if (const std::optional<Setting> unstorable = firstUnstorableSetting(read)) {
        // A text read from a windows-1252 file's line can hold nothing unstorable but an LF.
        const SettingEntry &entry = settingEntry(*unstorable);
        return (read.*entry.text).contains(u'\n')
            ? QString()
            : QStringLiteral("%1 cannot be stored: \"%2\"").arg(entry.key.toString(), read.*entry.text);
    }
    const QStringList lines = configurationLines(read);
    const QByteArray bytes = textFileBytes(lines, Unencodable::QuestionMark);
    // The two modes write an unencodable character differently, so equal bytes show that no
    // character needed replacing.
    if (bytes != textFileBytes(lines, Unencodable::CharacterReference))
        return QStringLiteral("storable settings written with a stand-in character");
    // Reading over default settings rather than over read keeps a setting lost in saving from
    // being filled in with the right value.
    const Result<Configuration> reloaded = readConfiguration(configurationFileLines(bytes), Configuration{});
    if (!reloaded.ok() || !sameConfiguration(*reloaded, read))
        return QStringLiteral("the settings saved did not load back the same");
    return {};
}

// The bounded load must come to what reading all the lines comes to, except
// that it refuses a line longer than a setting can be.
QString loadFault(const QStringList &lines, const Result<Configuration> &read, const Result<Configuration> &load)
{
    const ConfigurationFault *readFault = configurationFaultOf(read);
    if (faultIs(load, What::LineTooLong)) {
        const int number = configurationFaultOf(load)->line;
        // The header is decided before line lengths, so both faults cannot hold for one file. The
        // range test also protects the indexing below.
        if (faultIs(read, What::InvalidHeader) || number < 2 || number > lines.size())
            return QStringLiteral("line %1 of %2 too long").arg(number).arg(lines.size());
        // Faults are reported in file order, so an incomplete line ahead of the long one should
        // have been named instead.
        if (faultIs(read, What::Incomplete) && readFault->line < number)
            return QStringLiteral("line %1 too long, though line %2 is incomplete").arg(number).arg(readFault->line);
        // For FileType the longest line allowed is 9 + 32767 = 32776 characters; a refusal is
        // right from 32777 on.
        if (lines.at(number - 1).size() <= keyLength(settingOfLine(number)) + longestSettingValue)
            return QStringLiteral("line %1 of %2 characters too long").arg(number).arg(lines.at(number - 1).size());
        return {};
    }
    if (!sameResult(load, read))
        return QStringLiteral("loaded as %1, read as %2").arg(outcomeText(load), outcomeText(read));
    return {};
}

}  // namespace

Configuration fuzzCurrentConfiguration()
{
    Configuration current;
    for (const SettingEntry &entry : settingsTable) {
        // Each text carries its own key, such as "was FileType=", so a value that lands in the
        // wrong setting shows as well.
        if (entry.kind != SettingKind::CheckBox)
            current.*entry.text = QStringLiteral("was ") + lineKey(entry);
    }
    current.CheckIntermediate = true;
    current.IntermediateSuffix = QStringLiteral("_was");
    return current;
}

QString configurationReadFault(const QStringList &lines, const Configuration &current,
                               const Result<Configuration> &read)
{
    const QString header = lines.value(0);
    const bool older = !lines.isEmpty() && header == QLatin1String(olderHeader);
    const bool known = older || (!lines.isEmpty() && header == QLatin1String(currentHeader));
    // The two sides must be opposites: equality means a known header was refused or an unknown one
    // got past, including by a successful read.
    if (faultIs(read, What::InvalidHeader) == known)
        return QStringLiteral("header \"%1\" %2").arg(header, known ? "refused" : "accepted");
    if (read.ok()) {
        const QString fault = readFault(lines, current, older, *read);
        // The reload is tried only once the settings are known to match their lines, so a fault in
        // reading is not reported as one in saving.
        return fault.isEmpty() ? reloadFault(*read) : fault;
    }
    const ConfigurationFault *fault = configurationFaultOf(read);
    if (!fault)
        return QStringLiteral("lines refused as a file fault");
    // readConfiguration is given lines and no path, so a path in its fault would have come from
    // nowhere.
    if (!fault->path.isEmpty())
        return QStringLiteral("lines refused as the file %1").arg(fault->path);
    switch (fault->what) {
    case What::InvalidHeader:
        return fault->line == 1 ? QString() : QStringLiteral("invalid header at line %1").arg(fault->line);
    case What::Incomplete:
        return incompleteFault(lines, older ? olderLastLine : int(configurationLineCount), fault->line);
    // Reading lines sets no upper limit on their length; only the bounded load may refuse one for
    // it, so here this kind is a fault.
    case What::LineTooLong:
        break;
    }
    return QStringLiteral("lines refused as fault %1").arg(int(fault->what));
}

QString configurationBytesFault(QByteArrayView bytes)
{
    const Configuration current = fuzzCurrentConfiguration();
    const QStringList all = configurationFileLines(bytes);
    // The program reads no more lines than a configuration has.
    const QStringList lines = all.first(qMin(all.size(), configurationLineCount));
    const Result<Configuration> read = readConfiguration(lines, current);
    const QString fault = configurationReadFault(lines, current, read);
    if (!fault.isEmpty())
        return fault;
    // With 16 lines, for example, the read of all of them must match the read of the first 15, in
    // settings or in fault.
    if (!sameResult(readConfiguration(all, current), read))
        return QStringLiteral("the lines after line %1 changed the outcome").arg(configurationLineCount);

    QBuffer device;
    device.setData(bytes.toByteArray());
    if (!device.open(QIODevice::ReadOnly))
        return QStringLiteral("the bytes could not be opened as a device");
    // The load gets the same current settings as the read, so that settings the file leaves alone
    // compare equal.
    return loadFault(lines, read, loadConfiguration(device, {}, current));
}
