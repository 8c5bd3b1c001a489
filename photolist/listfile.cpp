#include "photolist/listfile.h"

#include "text/windows1252.h"

#include <algorithm>

namespace {

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// Calls take(line, end) with each stretch of bytes between two line-break
// bytes (an empty one between the CR and the LF of a CR LF) and the offset of
// the break after it, the size of bytes for the last. No UTF-8 sequence holds
// a CR or an LF, so a line is valid UTF-8 alone as it is in the file.
template<typename Take>
void forEachLine(QByteArrayView bytes, Take take)
{
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        take(bytes.sliced(start, end - start), end);
        start = end + 1;
    }
}

// The text of bytes read in encoding. CR and LF are the same byte in both.
QString decoded(QByteArrayView bytes, ListEncoding encoding)
{
    if (encoding == ListEncoding::Windows1252)
        return fromWindows1252(bytes);
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    forEachLine(bytes, [&](QByteArrayView line, qsizetype end) {
        text.append(line.isValidUtf8() ? QString::fromUtf8(line) : fromWindows1252(line));
        if (end < bytes.size())
            text.append(QLatin1Char(bytes.at(end)));
    });
    return text;
}

}  // namespace

ListEncoding listEncodingOf(QByteArrayView bytes)
{
    if (bytes.startsWith(byteOrderMark) || bytes.isValidUtf8())
        return ListEncoding::Utf8;
    // Windows-1252 text seldom forms UTF-8: each letter from À on would have to
    // be followed by the right number of bytes from 80 to BF (punctuation, "»"),
    // as in "voilà »". So a line that does is strong evidence of UTF-8, and a
    // tie stays UTF-8: a UTF-8 list into which an editor let a windows-1252
    // line keeps its other lines in UTF-8.
    qsizetype utf8Lines = 0;
    qsizetype otherLines = 0;
    forEachLine(bytes, [&](QByteArrayView line, qsizetype) {
        if (!line.isValidUtf8())
            ++otherLines;
        else if (!isAscii(line))
            ++utf8Lines;
    });
    return otherLines > utf8Lines ? ListEncoding::Windows1252 : ListEncoding::Utf8;
}

QByteArray photoListFileBytes(QStringView listText)
{
    QByteArray bytes = listText.toUtf8();
    bytes.replace("\r\n", "\n");
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    return bytes;
}

QString photoListOfFileBytes(QByteArrayView bytes)
{
    const ListEncoding encoding = listEncodingOf(bytes);
    if (bytes.startsWith(byteOrderMark))
        bytes = bytes.sliced(byteOrderMark.size());
    return photoListOfLines(bytes, encoding);
}

QString photoListOfLines(QByteArrayView bytes, ListEncoding encoding)
{
    const QString text = decoded(bytes, encoding);
    // Copied a stretch between two line breaks at a time.
    QString list;
    list.reserve(text.size() + text.size() / 16);
    const QChar *const begin = text.constData();
    const QChar *const end = begin + text.size();
    const QChar *stretch = begin;
    for (const QChar *c = begin; c != end; ++c) {
        if (*c != QLatin1Char('\r') && *c != QLatin1Char('\n'))
            continue;
        list.append(stretch, c - stretch);
        list.append(QLatin1String("\r\n"));
        if (*c == QLatin1Char('\r') && c + 1 != end && c[1] == QLatin1Char('\n'))
            ++c;
        stretch = c + 1;
    }
    list.append(stretch, end - stretch);
    return list;
}
