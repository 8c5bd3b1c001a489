#include "config/configurationfile.h"

#include "text/windows1252.h"

namespace {

QString keyText(const char *key)
{
    return QString::fromLatin1(key);
}

bool isStorable(const QString &text)
{
    return firstNonWindows1252(text) < 0 && !text.contains(QLatin1Char('\r'))
           && !text.contains(QLatin1Char('\n'));
}

// The value of a keyed line, or false when the line is shorter than its key.
bool takeValue(const QString &line, const char *key, QString &value)
{
    const qsizetype keyLength = qsizetype(qstrlen(key));
    if (line.size() < keyLength)
        return false;
    value = line.mid(keyLength);
    return true;
}

} // namespace

QStringList configurationLines(const Configuration &configuration)
{
    QStringList lines{keyText(currentHeader)};
    for (const TextSetting &setting : leadingTextSettings())
        lines.append(keyText(setting.key) + configuration.*setting.value);
    lines.append(keyText(checkIntermediateKey)
                 + (configuration.CheckIntermediate ? QStringLiteral("True") : QStringLiteral("False")));
    lines.append(keyText(intermediateSuffixSetting.key) + configuration.IntermediateSuffix);
    return lines;
}

QString firstUnstorableSetting(const Configuration &configuration)
{
    for (const TextSetting &setting : leadingTextSettings()) {
        if (!isStorable(configuration.*setting.value))
            return keyText(setting.key);
    }
    if (!isStorable(configuration.IntermediateSuffix))
        return keyText(intermediateSuffixSetting.key);
    return {};
}

ConfigurationRead readConfiguration(const QStringList &lines, const Configuration &current)
{
    using Outcome = ConfigurationRead::Outcome;
    const QString header = lines.value(0);
    const bool older = !lines.isEmpty() && header == keyText(olderHeader);
    if (!older && (lines.isEmpty() || header != keyText(currentHeader)))
        return {Outcome::InvalidHeader, {}, 1};

    // The first line that is missing or shorter than its key is the faulty one,
    // so a file cut off inside a line names that line.
    Configuration read = current;
    int lineNumber = 2;
    for (const TextSetting &setting : leadingTextSettings()) {
        if (lineNumber > lines.size() || !takeValue(lines.at(lineNumber - 1), setting.key, read.*setting.value))
            return {Outcome::Incomplete, {}, lineNumber};
        ++lineNumber;
    }
    if (!older) {
        if (lines.size() < 14)
            return {Outcome::Incomplete, {}, 14};
        read.CheckIntermediate = lines.at(13).endsWith(QStringLiteral("True"));
        if (lines.size() < 15 || !takeValue(lines.at(14), intermediateSuffixSetting.key, read.IntermediateSuffix))
            return {Outcome::Incomplete, {}, 15};
    }
    return {Outcome::Read, read, 0};
}
