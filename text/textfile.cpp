/*
 * Converts between a list of lines and the bytes of a windows-1252 text file, leaving the
 * character mapping to appendWindows1252 and fromWindows1252.
 */
#include "text/textfile.h"

QByteArray textFileBytes(const QStringList &lines, Unencodable how)
{
    // One byte per UTF-16 unit plus CR LF; only an estimate, since character references take more.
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
    // A final CR adds no empty line after it, while "a\r\r" gives "a" and one empty line.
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
