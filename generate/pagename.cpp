#include "generate/pagename.h"

namespace {

// The extensions longer than three characters that photos have: ".jpeg",
// ".webp", ".tiff". Their pages end in ".html" as a three-letter one's do; the
// last three characters alone dropped would leave "IMG.whtml", a name no
// browser or web server opens as a page.
qsizetype longExtensionDot(const QString &imageName)
{
    const qsizetype dot = imageName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && imageName.size() - dot > 4 ? dot : -1;
}

}  // namespace

QString PageName(const QString &imageName, const QString &htmlPrefix)
{
    if (const qsizetype dot = longExtensionDot(imageName); dot >= 0)
        return htmlPrefix + imageName.first(dot + 1) + QLatin1String("html");
    const qsizetype kept = qMax<qsizetype>(0, imageName.size() - 3);
    return htmlPrefix + imageName.first(kept) + QLatin1String("html");
}
