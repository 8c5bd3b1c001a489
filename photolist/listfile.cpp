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
    const QString decoded = validUtf8(bytes).value_or(fromWindows1252(bytes));
    QString text;
    text.reserve(decoded.size() + decoded.size() / 16);
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            text.append(QLatin1String("\r\n"));
            if (c == QLatin1Char('\r') && i + 1 < decoded.size() && decoded.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            text.append(c);
        }
    }
    return text;
}
