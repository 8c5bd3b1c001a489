#include "generate/photopage.h"

#include "generate/pagetemplate.h"
#include "text/numbertext.h"
#include "text/textfile.h"

namespace {

// The photo, linked to its full-size copy when there is one; the script finds
// it by its name and resizes it once it has loaded.
QString imageLine(const PhotoPage &page)
{
    const QString image = QLatin1String("<img src=\"") + page.imageName + QLatin1String("\" width=")
        + NumberText(page.width) + QLatin1String(" height=") + NumberText(page.height)
        + QLatin1String(" alt=\"") + page.altText + QLatin1String("\" name=\"PhotoImage\" onLoad=\"ResizeImage()\">");
    if (!page.fullSizeName)
        return QLatin1String("  ") + image + QLatin1String("<br>");
    return QLatin1String("  <a href=\"") + *page.fullSizeName + QLatin1String("\"> ") + image
        + QLatin1String("</a><br>");
}

// The page keeps more room under the photo when it shows the full-res hint.
QString heightAvailLine(bool linksFullSize)
{
    return linksFullSize ? QStringLiteral("    heightAvail = winHeight - 115;")
                         : QStringLiteral("    heightAvail = winHeight - 85;");
}

QString titleLine(const PhotoPage &page)
{
    return QLatin1String("<title>") + page.title + QLatin1String("</title>");
}

QString trueHeightLine(const PhotoPage &page)
{
    return QLatin1String("trueHeight = ") + NumberText(page.height) + QLatin1Char(';');
}

QString trueWidthLine(const PhotoPage &page)
{
    return QLatin1String("trueWidth = ") + NumberText(page.width) + QLatin1Char(';');
}

// Lines 137 (with the full-size link only) to 142: the photo and the links.
QStringList bodyLines(const PhotoPage &page)
{
    QStringList lines;
    if (page.fullSizeName)
        lines += QStringLiteral("  <i>Click on image for full-res version</i><br>");
    lines += imageLine(page);
    lines += page.altText + QLatin1String("  <br>");
    lines += QStringLiteral("  <br>");
    lines += QLatin1String("  <a href=\"") + page.indexLink + QLatin1String("\">Back To Index</a><br>");
    lines += navigationLine(page.previousPage, page.nextPage);
    return lines;
}

// A run of fixed lines as stored, encoded once: a page is mostly these.
QByteArray fixedBytes(const QStringList &lines)
{
    return textFileBytes(lines, Unencodable::CharacterReference);
}

// Stores one line after out as textFileBytes would: windows-1252, then CR LF.
void appendLine(QByteArray &out, const QString &line)
{
    appendWindows1252(out, line, Unencodable::CharacterReference);
    out.append("\r\n", 2);
}

} // namespace

QString navigationLine(const std::optional<QString> &previousPage, const std::optional<QString> &nextPage)
{
    const QString previous = previousPage
        ? QLatin1String("<a href=\"") + *previousPage + QLatin1String("\">&lt;Prev</a>")
        : QStringLiteral("&lt;Prev");
    const QString next = nextPage
        ? QLatin1String("<a href=\"") + *nextPage + QLatin1String("\">Next&gt;</a>")
        : QStringLiteral("Next&gt;");
    return QLatin1String("  ") + previous + QLatin1Char(' ') + next + QLatin1String("<br>");
}

QStringList photoPageLines(const PhotoPage &page)
{
    QStringList lines;
    lines.reserve(152);
    lines += pageHeadLines();
    lines += titleLine(page);
    lines += pageStyleLines();
    lines += trueHeightLine(page);
    lines += trueWidthLine(page);
    lines += pageScriptStartLines();
    lines += heightAvailLine(page.fullSizeName.has_value());
    lines += pageScriptRestLines();
    lines += bodyLines(page);
    lines += pageTailLines();
    return lines;
}

QByteArray photoPageBytes(const PhotoPage &page)
{
    // The same bytes as photoPageLines(page) stored line by line, without
    // encoding the fixed lines of every page again.
    static const QByteArray head = fixedBytes(pageHeadLines());
    static const QByteArray style = fixedBytes(pageStyleLines());
    static const QByteArray scriptStart = fixedBytes(pageScriptStartLines());
    static const QByteArray scriptRest = fixedBytes(pageScriptRestLines());
    static const QByteArray tail = fixedBytes(pageTailLines());
    const bool linksFullSize = page.fullSizeName.has_value();

    QByteArray out;
    out.reserve(head.size() + style.size() + scriptStart.size() + scriptRest.size() + tail.size() + 1024);
    out += head;
    appendLine(out, titleLine(page));
    out += style;
    appendLine(out, trueHeightLine(page));
    appendLine(out, trueWidthLine(page));
    out += scriptStart;
    appendLine(out, heightAvailLine(linksFullSize));
    out += scriptRest;
    for (const QString &line : bodyLines(page))
        appendLine(out, line);
    out += tail;
    return out;
}
