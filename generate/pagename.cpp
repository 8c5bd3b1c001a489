/*
 * Cuts by count, not at the dot: "a.jpeg" becomes "a.jhtml" after the prefix.
 */
#include "generate/pagename.h"

QString PageName(const QString &imageName, const QString &htmlPrefix)
{
    const qsizetype kept = qMax<qsizetype>(0, imageName.size() - 3);
    return htmlPrefix + imageName.first(kept) + QLatin1String("html");
}
