#include "text/windows1252.h"

namespace {

// The characters of the bytes 0x80 to 0x9F. The five bytes that name no
// character in the code page stand for the C1 controls of the same number, as
// Windows itself maps them, so that every byte reads back as it was written.
constexpr char16_t upperControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when the code page has none.
int byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (upperControlRange[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// The code point at text[i], joining a surrogate pair; step tells how many
// UTF-16 units it took. A lone surrogate stands for the replacement character.
char32_t codePointAt(QStringView text, qsizetype i, int &step)
{
    const QChar c = text[i];
    step = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        step = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    return c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode());
}

}  // namespace

void appendWindows1252(QByteArray &out, QStringView text, Unencodable how)
{
    // Room for one byte per UTF-16 unit, written in place; only a character
    // without a byte, stored as several, makes more room.
    qsizetype at = out.size();
    out.resize(at + text.size());
    char *bytes = out.data();
    for (qsizetype i = 0; i < text.size();) {
        // Latin-1 characters are their own bytes: most text is nothing else.
        const char16_t unit = text[i].unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes[at++] = char(unit);
            ++i;
            continue;
        }
        int step = 1;
        const char32_t c = codePointAt(text, i, step);
        i += step;
        const int byte = byteOf(c);
        if (byte >= 0) {
            bytes[at++] = char(byte);
            continue;
        }
        out.truncate(at);
        if (how == Unencodable::CharacterReference)
            out.append("&#").append(QByteArray::number(uint(c))).append(';');
        else
            out.append('?');
        at = out.size();
        out.resize(at + (text.size() - i));
        bytes = out.data();
    }
    out.truncate(at);
}

qsizetype firstNonWindows1252(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        int step = 1;
        const char32_t c = codePointAt(text, i, step);
        if (byteOf(c) < 0)
            return i;
        i += step;
    }
    return -1;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        out->unicode() = byte >= 0x80 && byte < 0xA0 ? upperControlRange[byte - 0x80] : char16_t(byte);
        ++out;
    }
    return text;
}
