#include "photolist/metadatatext.h"

#include "photolist/photoblock.h"
#include "text/controlcharacters.h"

#include <array>

namespace {

// A text from a photo is kept to this many characters: an alt text or a first
// caption line is a sentence or two, and a crafted photo's megabyte of text
// would make one list line no reader wants.
constexpr qsizetype mostCharacters = 1000;

// What cameras and their software write into the description or title of
// every photo they make, whoever took it and whatever it shows. Such a text
// says nothing about the photo, so a new block takes its file-name alt text
// or its "<br>" line instead. Compared with letter case ignored.
constexpr std::array<QStringView, 14> cameraDefaults{
    u"OLYMPUS DIGITAL CAMERA",
    u"SONY DSC",
    u"KONICA MINOLTA DIGITAL CAMERA",
    u"MINOLTA DIGITAL CAMERA",
    u"DIGITAL CAMERA",
    u"SAMSUNG",
    u"SAMSUNG CAMERA PICTURES",
    u"KODAK Digital Still Camera",
    u"Exif_JPEG_PICTURE",
    u"Default",
    u"DCIM",
    u"Picasa",
    u"LEAD Technologies Inc. V1.01",
    u"Created with GIMP",
};

bool isBlank(QChar c)
{
    return c.isSpace() || breaksListLine(c);
}

// At most mostCharacters of text, never parting a surrogate pair.
QStringView cutToLength(QStringView text)
{
    if (text.size() <= mostCharacters)
        return text;
    qsizetype end = mostCharacters;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.first(end);
}

// The first of candidates that is a text of its own, on one line and cut.
QString firstOwnText(std::initializer_list<const std::optional<QString> *> candidates)
{
    for (const std::optional<QString> *candidate : candidates) {
        if (!candidate->has_value())
            continue;
        const QString line = cutToLength(oneLineText(**candidate)).toString();
        if (!isCameraBoilerplate(line))
            return line;
    }
    return {};
}

}  // namespace

QString oneLineText(QStringView text)
{
    QString line;
    line.reserve(text.size());
    bool blankPending = false;
    for (const QChar c : text) {
        if (isBlank(c)) {
            blankPending = !line.isEmpty();
            continue;
        }
        // A Unicode format character (a byte order mark, a direction mark)
        // stays: it belongs to the text. Control characters never do.
        if (isControlCharacter(c))
            continue;
        if (blankPending)
            line.append(QLatin1Char(' '));
        blankPending = false;
        line.append(c);
    }
    return line;
}

bool isCameraBoilerplate(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    for (const QStringView known : cameraDefaults) {
        if (trimmed.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString htmlTextOf(QStringView text, bool quotes)
{
    QString html;
    html.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            html.append(QLatin1String("&amp;"));
            break;
        case '<':
            html.append(QLatin1String("&lt;"));
            break;
        case '>':
            html.append(QLatin1String("&gt;"));
            break;
        case '"':
            html.append(quotes ? QLatin1String("&quot;") : QLatin1String("\""));
            break;
        default:
            html.append(c);
        }
    }
    return html;
}

QString asciiReferencesOf(QStringView text)
{
    QString ascii;
    ascii.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80)
            ascii.append(QChar(char16_t(c)));
        else
            ascii.append(QStringLiteral("&#%1;").arg(quint32(c)));
    }
    return ascii;
}

PhotoBlockTexts blockTextsOf(const PhotoOwnTexts &texts)
{
    PhotoBlockTexts block;
    block.altText = htmlTextOf(firstOwnText({&texts.altText, &texts.title}), true);
    for (const QString &description : texts.descriptions) {
        const std::optional<QString> candidate = description;
        const QString line = firstOwnText({&candidate});
        if (!line.isEmpty()) {
            block.caption = htmlTextOf(line, false);
            break;
        }
    }
    return block;
}
