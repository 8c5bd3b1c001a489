/*
 * Words the lines and the summary of a list update; each function returns its text without a line
 * end.
 */
#include "messages/listupdatemessages.h"

QString photoAddedLine(const QString &imageName)
{
    return QStringLiteral("added: ") + imageName;
}

QString photoMissingLine(const QString &imageName)
{
    return QStringLiteral("missing: ") + imageName;
}

QString photoPrunedLine(const QString &imageName)
{
    return QStringLiteral("pruned: ") + imageName;
}

QString listUpdateTallyText(qsizetype added, qsizetype missing, qsizetype pruned, qsizetype kept, bool byDateTaken)
{
    QString text = QStringLiteral("%1 added").arg(added);
    // A zero for missing is shown only when nothing was pruned: 3, 0, 1 and 297 give "3 added, 1
    // pruned, 297 kept".
    if (missing > 0 || pruned == 0)
        text += QStringLiteral(", %1 missing").arg(missing);
    if (pruned > 0)
        text += QStringLiteral(", %1 pruned").arg(pruned);
    text += QStringLiteral(", %1 kept").arg(kept);
    return byDateTaken ? text + QStringLiteral(", by date taken") : text;
}
