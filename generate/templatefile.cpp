#include "generate/templatefile.h"

#include <QStringDecoder>

namespace {

// The line, from 1, of the first bytes that are not UTF-8. Lines are decoded
// one by one, so that a bad sequence is found on the line it stands on.
qsizetype firstLineNotUtf8(const QByteArray &bytes)
{
    qsizetype line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError())
            return line;
        start = end + 1;
    }
    return line;
}

}  // namespace

Result<PageTemplate> compileTemplateFile(const QByteArray &bytes, const TemplateNames &names)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        PageFault fault;
        fault.what = PageFault::What::NotUtf8;
        fault.line = firstLineNotUtf8(bytes);
        return fault;
    }
    // The decoder skips a byte order mark at the start.
    return PageTemplate::compile(text, names, TemplateEncoding::Utf8AsWritten);
}
