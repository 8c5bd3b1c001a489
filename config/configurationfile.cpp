/*
 * Turns a Configuration into the lines of its file and back, both ways by walking settingsTable,
 * whose entries give each setting's key, line and member. To load, configurationFileLines splits
 * the bytes and readConfiguration takes each value by its line's position. Writing checks no
 * value, so firstUnstorableSetting has to be asked first: a line break inside a value would shift
 * every later line.
 */
#include "config/configurationfile.h"

#include "text/windows1252.h"

namespace {

QString checkBoxText(bool checked)
{
    return checked ? QStringLiteral("True") : QStringLiteral("False");
}

ConfigurationFault incompleteAt(int line)
{
    return {ConfigurationFault::What::Incomplete, {}, line};
}

// Takes the setting from its line into configuration; false when the line is
// shorter than its key.
bool takeSetting(const QString &line, const SettingEntry &entry, Configuration &configuration)
{
    if (entry.kind == SettingKind::CheckBox) {
        // The match is case-sensitive, so "true" reads as unchecked; an empty line does too, as a
        // check box line is never too short.
        configuration.*entry.checked = line.endsWith(QStringLiteral("True"));
        return true;
    }
    // The 1 is for "=": "FileType=*.jpg" loses 9 characters and gives "*.jpg", while a line of
    // exactly 9 gives an empty value.
    const qsizetype keyLength = entry.key.size() + 1;
    if (line.size() < keyLength)
        return false;
    configuration.*entry.text = line.mid(keyLength);
    return true;
}

}  // namespace

QString lineKey(const SettingEntry &entry)
{
    return entry.key.toString() + QLatin1Char('=');
}

QStringList configurationLines(const Configuration &configuration)
{
    QStringList lines{QString::fromLatin1(currentHeader)};
    for (const SettingEntry &entry : settingsTable) {
        lines.append(lineKey(entry)
                     + (entry.kind == SettingKind::CheckBox ? checkBoxText(configuration.*entry.checked)
                                                            : configuration.*entry.text));
    }
    return lines;
}

bool configurationLineCanHold(const QString &text)
{
    return firstNonWindows1252(text) < 0 && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

std::optional<Setting> firstUnstorableSetting(const Configuration &configuration)
{
    for (const SettingEntry &entry : settingsTable) {
        if (entry.kind != SettingKind::CheckBox && !configurationLineCanHold(configuration.*entry.text))
            return entry.setting;
    }
    return std::nullopt;
}

Result<Configuration> readConfiguration(const QStringList &lines, const Configuration &current)
{
    const QString header = lines.value(0);
    const bool older = !lines.isEmpty() && header == QLatin1String(olderHeader);
    if (!older && (lines.isEmpty() || header != QLatin1String(currentHeader)))
        return ConfigurationFault{ConfigurationFault::What::InvalidHeader, {}, 1};

    // The first line that is missing or shorter than its key is the faulty one,
    // so a file cut off inside a line names that line.
    Configuration read = current;
    const int lastLine = older ? olderLastLine : int(configurationLineCount);
    for (const SettingEntry &entry : settingsTable) {
        // Entries stand in ascending line order, so stopping here leaves settings 14 and 15 of an
        // older file as current has them.
        if (entry.line > lastLine)
            break;
        // The size test must come first, since at() needs a valid index. On a fault the partly
        // filled copy is dropped.
        if (entry.line > lines.size() || !takeSetting(lines.at(entry.line - 1), entry, read))
            return incompleteAt(entry.line);
    }
    return read;
}

QStringList configurationFileLines(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(fromWindows1252(bytes.sliced(at, end - at)));
        at = end + 1;
        // CR LF counts as one break; otherwise "a\r\nb" would give an empty line between the two.
        if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n')
            ++at;
    }
    return lines;
}
