/*
 * Builds photo list text from file names, in the form ParsePhotoList reads back. Each name becomes
 * a block through photoBlock, its thumbnail name and default alt text derived from the image name
 * cut four characters from its end; photoListText joins the blocks and closes with the end marker.
 * Neither of them checks a name, so callers pass names through splitListableNames first. No state
 * is kept between calls.
 */
#include "photolist/photoblock.h"

#include "text/controlcharacters.h"

#include <algorithm>

namespace {

// Every name is split four characters from its end, whatever those are: the dot
// and a three-letter extension in the usual case.
constexpr qsizetype extensionLength = 4;

QStringView baseNameOf(const QString &imageName)
{
    // The lower bound of 0 keeps the length valid for names under four characters: "a.b" gives an
    // empty base and is all extension.
    return QStringView(imageName).first(qMax<qsizetype>(imageName.size() - extensionLength, 0));
}

QStringView extensionOf(const QString &imageName)
{
    return QStringView(imageName).last(qMin(imageName.size(), extensionLength));
}

void appendQuotedLine(QString &block, QStringView keyword, QStringView value)
{
    // The keyword brings its own "=", so with the quote the value starts at character 7 ("image=",
    // "thumb=") or 5 ("alt="), where the parser cuts it.
    block.append(keyword);
    block.append(QLatin1Char('"'));
    block.append(value);
    block.append(QLatin1String("\"\r\n"));
}

}  // namespace

QString thumbNameOf(const QString &imageName, const QString &thumbnailSuffix)
{
    QString thumbName = baseNameOf(imageName).toString();
    thumbName.append(thumbnailSuffix);
    thumbName.append(extensionOf(imageName));
    return thumbName;
}

QString altTextOf(const QString &imageName, int prefixLength)
{
    const QStringView base = baseNameOf(imageName);
    // Clamping keeps sliced() in range: for "IMG_sea_view.jpg" a prefix of 4 leaves "sea view",
    // and one of 20 is cut to 12 and leaves nothing.
    const qsizetype cut = std::clamp<qsizetype>(prefixLength, 0, base.size());
    const QStringView kept = base.sliced(cut);
    // The list's texts are HTML, so a character the browser would read as
    // markup goes in as its reference: the page then shows the name's text.
    QString alt;
    alt.reserve(kept.size());
    for (const QChar c : kept) {
        switch (c.unicode()) {
        case '_':
            alt.append(QLatin1Char(' '));
            break;
        case '&':
            alt.append(QLatin1String("&amp;"));
            break;
        case '<':
            alt.append(QLatin1String("&lt;"));
            break;
        case '>':
            alt.append(QLatin1String("&gt;"));
            break;
        case '"':
            alt.append(QLatin1String("&quot;"));
            break;
        default:
            alt.append(c);
        }
    }
    return alt;
}

QString photoBlock(const QString &imageName, const PhotoBlockSettings &settings, int captionLines,
                   const PhotoBlockTexts &texts)
{
    const QString thumbName = thumbNameOf(imageName, settings.thumbnailSuffix);
    // A given alt text already has its references; escaping it again would turn "&amp;" into
    // "&amp;amp;".
    const QString altText = texts.altText.isEmpty() ? altTextOf(imageName, settings.prefixLength) : texts.altText;
    const QLatin1String captionLine("<br>\r\n");
    const qsizetype captions = qMax(captionLines, 0);

    QString block;
    // The three lines' keywords, quotes and line ends take 10 + 10 + 8 = 28 characters, which the
    // 30 covers.
    block.reserve(2 * imageName.size() + altText.size() + settings.thumbnailSuffix.size() + 30
                  + captions * captionLine.size() + texts.caption.size());
    appendQuotedLine(block, u"image=", imageName);
    appendQuotedLine(block, u"thumb=", thumbName);
    appendQuotedLine(block, u"alt=", altText);
    for (qsizetype j = 0; j < captions; ++j) {
        // The caption replaces a "<br>" line rather than adding one, since the parser reads
        // exactly captionLines lines per entry. With a count of 0 it is dropped.
        if (j == 0 && !texts.caption.isEmpty()) {
            block.append(texts.caption);
            block.append(QLatin1String("\r\n"));
        } else {
            block.append(captionLine);
        }
    }
    return block;
}

bool breaksListLine(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000D:
    case 0x2028:
    case 0x2029:
    case 0xFDD0:
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

bool listCanHoldName(QStringView name)
{
    if (name.size() < extensionLength)
        return false;
    for (QChar c : name) {
        // One quote or control character in an image name makes the parser refuse the whole list,
        // not just that entry.
        if (c == QLatin1Char('"') || breaksListLine(c) || isControlCharacter(c))
            return false;
    }
    return true;
}

ListableNames splitListableNames(const QStringList &names)
{
    ListableNames split;
    split.listed.reserve(names.size());
    for (const QString &name : names)
        (listCanHoldName(name) ? split.listed : split.leftOut).append(name);
    return split;
}

QString photoListText(const QStringList &names, const PhotoBlockSettings &settings, int captionLines,
                      const std::vector<PhotoBlockTexts> &texts)
{
    QString list;
    for (qsizetype k = 0; k < names.size(); ++k) {
        // The separator goes before every block but the first, so "END" directly follows the last
        // block's line end; no names give just "END".
        if (k > 0)
            list.append(photoBlockSeparator);
        list.append(photoBlock(names.at(k), settings, captionLines,
                               std::size_t(k) < texts.size() ? texts[std::size_t(k)] : PhotoBlockTexts{}));
    }
    list.append(photoListEndMarker);
    return list;
}
