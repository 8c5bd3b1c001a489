#include "generate/slideshowline.h"

QString slideshowOptionLine(const QString &indent, const QString &graphicsPath, const QString &imageName,
                            const QString &altText)
{
    const QLatin1String open("<option value=\"");
    const QLatin1String middle("\">");
    const QLatin1String close("</option>");
    QString line;
    line.reserve(indent.size() + open.size() + graphicsPath.size() + imageName.size() + middle.size() + altText.size()
                 + close.size());
    line.append(indent)
        .append(open)
        .append(graphicsPath)
        .append(imageName)
        .append(middle)
        .append(altText)
        .append(close);
    return line;
}
