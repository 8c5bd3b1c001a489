/*
 * Builds one option element in a single string: the web path and the escaped image name form the
 * value, the alt text the label.
 */
#include "generate/slideshowline.h"

#include "generate/urlname.h"

QString slideshowOptionLine(const QString &indent, const QString &graphicsPath, const QString &imageName,
                            const QString &altText)
{
    const QLatin1String open("<option value=\"");
    const QLatin1String middle("\">");
    const QLatin1String close("</option>");
    // The name may be a view into scratch or into imageName, so scratch has to live until the line
    // is appended.
    QString scratch;
    const QStringView name = urlNameInAttributeAfter(graphicsPath, imageName, scratch);
    QString line;
    line.reserve(indent.size() + open.size() + graphicsPath.size() + name.size() + middle.size() + altText.size()
                 + close.size());
    line.append(indent).append(open).append(graphicsPath).append(name).append(middle).append(altText).append(close);
    return line;
}
