#include "photolist/listfile.h"

#include "text/windows1252.h"

#include <QStringDecoder>

namespace {

// The text of bytes as UTF-8, or nullopt when they are not valid UTF-8.
std::optional<QString> validUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text of bytes, each line decided on its own: UTF-8 when it is valid
// UTF-8, else windows-1252. CR and LF are the same byte in both.
QString decodedByLine(QByteArrayView bytes)
{
    QString decoded;
    decoded.reserve(bytes.size());
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        const std::optional<QString> utf8 = validUtf8(line);
        decoded.append(utf8 ? *utf8 : fromWindows1252(line));
        if (end < bytes.size())
            decoded.append(QLatin1Char(bytes.at(end)));
        start = end + 1;
    }
    return decoded;
}

}  // namespace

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
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // A list in UTF-8 whose editor let in one windows-1252 byte keeps its
    // other lines, and so its photos' names, in UTF-8.
    std::optional<QString> whole = validUtf8(bytes);
    const QString decoded = whole ? std::move(*whole) : decodedByLine(bytes);
    // Copied a stretch between two line breaks at a time.
    QString text;
    text.reserve(decoded.size() + decoded.size() / 16);
    const QChar *const begin = decoded.constData();
    const QChar *const end = begin + decoded.size();
    const QChar *stretch = begin;
    for (const QChar *c = begin; c != end; ++c) {
        if (*c != QLatin1Char('\r') && *c != QLatin1Char('\n'))
            continue;
        text.append(stretch, c - stretch);
        text.append(QLatin1String("\r\n"));
        if (*c == QLatin1Char('\r') && c + 1 != end && c[1] == QLatin1Char('\n'))
            ++c;
        stretch = c + 1;
    }
    text.append(stretch, end - stretch);
    return text;
}
