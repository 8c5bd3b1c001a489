#include "config/fuzz/configurationfuzzcheck.h"

#include "config/configurationload.h"
#include "text/textfile.h"

#include <QBuffer>

#include <cstring>

namespace {

using Outcome = ConfigurationRead::Outcome;

// Line 14, the check box's line, has no key that it must be as long as.
constexpr int checkBoxLine = 14;

// The key whose length line `number` must reach, and the setting it fills;
// lines 2 to 13 and 15.
const TextSetting &settingOfLine(int number)
{
    return number == 15 ? intermediateSuffixSetting : leadingTextSettings()[std::size_t(number - 2)];
}

// The text setting with this key; the intermediate suffix for any other.
const TextSetting &settingOfKey(const QString &key)
{
    for (const TextSetting &setting : leadingTextSettings()) {
        if (key == QLatin1String(setting.key))
            return setting;
    }
    return intermediateSuffixSetting;
}

bool sameConfiguration(const Configuration &a, const Configuration &b)
{
    for (const TextSetting &setting : leadingTextSettings()) {
        if (a.*setting.value != b.*setting.value)
            return false;
    }
    return a.CheckIntermediate == b.CheckIntermediate && a.IntermediateSuffix == b.IntermediateSuffix;
}

bool isLongEnough(const QStringList &lines, int number)
{
    return number == checkBoxLine
        || lines.at(number - 1).size() >= qsizetype(std::strlen(settingOfLine(number).key));
}

// A file is incomplete at its first line that is missing or shorter than its key.
QString incompleteFault(const QStringList &lines, int lastLine, int faultyLine)
{
    if (faultyLine < 2 || faultyLine > lastLine)
        return QStringLiteral("incomplete at line %1 of %2").arg(faultyLine).arg(lastLine);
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

QString readFault(const QStringList &lines, const Configuration &current, bool older,
                  const Configuration &read)
{
    const int lastLine = older ? 13 : 15;
    if (lines.size() < lastLine)
        return QStringLiteral("read from %1 lines").arg(lines.size());
    for (int number = 2; number <= lastLine; ++number) {
        if (number == checkBoxLine)
            continue;
        const TextSetting &setting = settingOfLine(number);
        const QString &line = lines.at(number - 1);
        const QString &value = read.*setting.value;
        if (line.size() != qsizetype(std::strlen(setting.key)) + value.size() || !line.endsWith(value))
            return QStringLiteral("%1 \"%2\" from line %3 \"%4\"")
                .arg(QLatin1String(setting.key), value, QString::number(number), line);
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
    const QString unstorable = firstUnstorableSetting(read);
    if (!unstorable.isEmpty()) {
        // A text read from a windows-1252 file's line can hold nothing unstorable but an LF.
        const TextSetting &setting = settingOfKey(unstorable);
        return (read.*setting.value).contains(u'\n')
            ? QString()
            : QStringLiteral("%1 cannot be stored: \"%2\"").arg(unstorable, read.*setting.value);
    }
    const QStringList lines = configurationLines(read);
    const QByteArray bytes = textFileBytes(lines, Unencodable::QuestionMark);
    if (bytes != textFileBytes(lines, Unencodable::CharacterReference))
        return QStringLiteral("storable settings written with a stand-in character");
    const ConfigurationRead reloaded = readConfiguration(textFileLines(bytes), Configuration{});
    if (reloaded.outcome != Outcome::Read || !sameConfiguration(reloaded.configuration, read))
        return QStringLiteral("the settings saved did not load back the same");
    return {};
}

// The bounded load must come to what reading all the lines comes to, except
// that it refuses a line longer than a setting can be.
QString loadFault(const QStringList &lines, const ConfigurationRead &read, const ConfigurationLoad &load)
{
    using Loaded = ConfigurationLoad::Outcome;
    if (load.outcome == Loaded::LineTooLong) {
        const int number = load.faultyLine;
        if (read.outcome == Outcome::InvalidHeader || number < 2 || number > lines.size())
            return QStringLiteral("line %1 of %2 too long").arg(number).arg(lines.size());
        if (read.outcome == Outcome::Incomplete && read.faultyLine < number)
            return QStringLiteral("line %1 too long, though line %2 is incomplete").arg(number).arg(read.faultyLine);
        const qsizetype key = number == checkBoxLine ? qsizetype(std::strlen(checkIntermediateKey))
                                                     : qsizetype(std::strlen(settingOfLine(number).key));
        if (lines.at(number - 1).size() <= key + longestSettingValue)
            return QStringLiteral("line %1 of %2 characters too long").arg(number).arg(lines.at(number - 1).size());
        return {};
    }
    const bool same = (load.outcome == Loaded::Read && read.outcome == Outcome::Read
                       && sameConfiguration(load.configuration, read.configuration))
        || (load.outcome == Loaded::InvalidHeader && read.outcome == Outcome::InvalidHeader)
        || (load.outcome == Loaded::Incomplete && read.outcome == Outcome::Incomplete
            && load.faultyLine == read.faultyLine);
    if (!same)
        return QStringLiteral("loaded as outcome %1 at line %2, read as outcome %3 at line %4")
            .arg(int(load.outcome))
            .arg(load.faultyLine)
            .arg(int(read.outcome))
            .arg(read.faultyLine);
    return {};
}

} // namespace

Configuration fuzzCurrentConfiguration()
{
    Configuration current;
    for (const TextSetting &setting : leadingTextSettings())
        current.*setting.value = QStringLiteral("was ") + QLatin1String(setting.key);
    current.CheckIntermediate = true;
    current.IntermediateSuffix = QStringLiteral("_was");
    return current;
}

QString configurationReadFault(const QStringList &lines, const Configuration &current,
                               const ConfigurationRead &read)
{
    const QString header = lines.value(0);
    const bool older = !lines.isEmpty() && header == QLatin1String(olderHeader);
    const bool known = older || (!lines.isEmpty() && header == QLatin1String(currentHeader));
    if ((read.outcome == Outcome::InvalidHeader) == known)
        return QStringLiteral("header \"%1\" %2").arg(header, known ? "refused" : "accepted");
    if (read.outcome != Outcome::Read && !sameConfiguration(read.configuration, Configuration{}))
        return QStringLiteral("settings beside a failed read");
    switch (read.outcome) {
    case Outcome::InvalidHeader:
        return {};
    case Outcome::Incomplete:
        return incompleteFault(lines, older ? 13 : 15, read.faultyLine);
    case Outcome::Read: {
        const QString fault = readFault(lines, current, older, read.configuration);
        return fault.isEmpty() ? reloadFault(read.configuration) : fault;
    }
    }
    return QStringLiteral("outcome %1").arg(int(read.outcome));
}

QString configurationBytesFault(QByteArrayView bytes)
{
    const Configuration current = fuzzCurrentConfiguration();
    const QStringList all = textFileLines(bytes);
    // The program reads no more lines than a configuration has.
    const QStringList lines = all.first(qMin(all.size(), configurationLineCount));
    const ConfigurationRead read = readConfiguration(lines, current);
    const QString fault = configurationReadFault(lines, current, read);
    if (!fault.isEmpty())
        return fault;
    const ConfigurationRead fromAll = readConfiguration(all, current);
    if (fromAll.outcome != read.outcome || fromAll.faultyLine != read.faultyLine
        || !sameConfiguration(fromAll.configuration, read.configuration))
        return QStringLiteral("the lines after line %1 changed the outcome").arg(configurationLineCount);

    QBuffer device;
    device.setData(bytes.toByteArray());
    if (!device.open(QIODevice::ReadOnly))
        return QStringLiteral("the bytes could not be opened as a device");
    return loadFault(lines, read, loadConfiguration(device, current));
}
