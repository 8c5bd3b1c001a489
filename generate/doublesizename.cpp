/*
 * Splits the name where its extension starts and joins the halves around the suffix.
 */
#include "generate/doublesizename.h"

QString doubleSizeName(QStringView thumbName)
{
    const qsizetype nameStart = thumbName.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = thumbName.lastIndexOf(QLatin1Char('.'));
    // For "a.b/beach", dot 1 is before nameStart 4, so cut is 9.
    const qsizetype cut = dot > nameStart ? dot : thumbName.size();
    return thumbName.first(cut).toString() + QLatin1String("@2x") + thumbName.sliced(cut).toString();
}
