#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>

QByteArray textFileBytes(const QStringList &lines, Unencodable how)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        appendWindows1252(bytes, line, how);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QStringList textFileLines(QByteArrayView bytes)
{
    const QString text = fromWindows1252(bytes);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0)
            cr = text.size();
        lines.append(text.sliced(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

namespace {

// The length of the first `wanted` lines of a file read chunk by chunk, each
// with its CR; every byte is searched once, however long a line is.
class LineEnds
{
public:
    explicit LineEnds(qsizetype wanted) : m_wanted(wanted) {}

    bool enough() const { return m_seen >= m_wanted; }
    qsizetype length() const { return m_searched; }

    void search(QByteArrayView bytes)
    {
        while (!enough()) {
            const qsizetype cr = bytes.indexOf('\r', m_searched);
            if (cr < 0) {
                m_searched = bytes.size();
                return;
            }
            ++m_seen;
            m_searched = cr + 1;
        }
    }

private:
    qsizetype m_wanted;
    qsizetype m_seen = 0;
    qsizetype m_searched = 0;
};

} // namespace

FileResult openForReading(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        return {notRegularFileReason()};
    if (!file.open(QIODevice::ReadOnly))
        return {file.errorString()};
    return {};
}

TextFileRead readTextFile(const QString &path, qsizetype maxLines)
{
    QFile file(path);
    if (const FileResult opened = openForReading(file); !opened.ok())
        return {{}, opened.error};
    QByteArray bytes;
    if (maxLines < 0) {
        bytes = file.readAll();
    } else {
        constexpr qint64 chunk = 4096;
        LineEnds lineEnds(maxLines);
        while (!lineEnds.enough() && !file.atEnd() && file.error() == QFileDevice::NoError) {
            bytes.append(file.read(chunk));
            lineEnds.search(bytes);
        }
        if (lineEnds.enough())
            bytes.truncate(lineEnds.length());
    }
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    QStringList lines = textFileLines(bytes);
    if (maxLines >= 0 && lines.size() > maxLines)
        lines.resize(maxLines);
    return {lines, {}};
}
