/*
 * Writes one index page block as separate lines: a div holding the linked thumbnail and, below it,
 * as many captions as are both asked for and present.
 */
#include "generate/thumbnailcode.h"

#include "generate/urlname.h"
#include "text/numbertext.h"

QStringList thumbnailCodeLines(const ThumbnailBlock &block)
{
    // A caption count raised after the list was parsed must not ask for lines
    // the entry does not have.
    const qsizetype captionCount = qBound(qsizetype(0), qsizetype(block.captionLines), block.captions.size());
    QStringList lines;
    // Five fixed lines: the opening div, the link, the image, the closing div and the empty last
    // line. With captionLines 3 and two captions, seven lines result.
    lines.reserve(5 + captionCount);
    lines += block.indent + QLatin1String("<div class=\"float\">");
    lines += block.indent + QLatin1String("  <a href=\"") + block.graphicsPath
        + urlNameInAttributeAfter(block.graphicsPath, block.pageName) + QLatin1String("\">");
    // Also closes the link opened on the line before.
    lines += block.indent + QLatin1String("  <img src=\"") + block.thumbnailPath
        + urlNameInAttributeAfter(block.thumbnailPath, block.thumbName) + QLatin1String("\" height=")
        + NumberText(block.height) + QLatin1String(" width=") + NumberText(block.width)
        + QLatin1String(" border=0 alt=\"") + block.altText + QLatin1String("\"></a><br>");
    for (qsizetype j = 0; j < captionCount; ++j)
        lines += block.indent + QLatin1String("  ") + block.captions.at(j);
    lines += block.indent + QLatin1String("</div>");
    lines += QString();
    return lines;
}
