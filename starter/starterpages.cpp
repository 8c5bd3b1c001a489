/*
 * Builds the pages and the style sheet a new site starts with from bytes embedded in the program,
 * putting the escaped title into the two pages and passing the style sheet on as it is.
 */
#include "starter/starterpages.h"

#include "generated/starterindexhtml.h"
#include "generated/starterslideshowhtml.h"
#include "generated/starterstylesheetcss.h"
#include "starter/embeddedbytes.h"

namespace {

// Where a template takes the page's title.
constexpr QByteArrayView titlePlace = "@TITLE@";

// All places marked @TITLE@ are filled in a single pass: a title that itself holds @TITLE@ is not
// expanded again.
QByteArray pageOf(QByteArrayView pageTemplate, const QString &title)
{
    QByteArray page = pageTemplate.toByteArray();
    return page.replace(titlePlace, htmlEscaped(title).toUtf8());
}

}  // namespace

// Each character is looked at once, so the & of a reference just written is not escaped a second
// time.
QString htmlEscaped(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped.append(QLatin1String("&amp;"));
            break;
        case '<':
            escaped.append(QLatin1String("&lt;"));
            break;
        case '>':
            escaped.append(QLatin1String("&gt;"));
            break;
        case '"':
            escaped.append(QLatin1String("&quot;"));
            break;
        case '\'':
            escaped.append(QLatin1String("&#39;"));
            break;
        default:
            escaped.append(c);
        }
    }
    return escaped;
}

QByteArray starterIndexPage(const QString &title)
{
    return pageOf(embeddedBytes(starterIndexHtml), title);
}

QByteArray starterSlideshowPage(const QString &title)
{
    return pageOf(embeddedBytes(starterSlideshowHtml), title);
}

QByteArray starterPhotoStyleSheet()
{
    return embeddedBytes(starterStyleSheetCss).toByteArray();
}
