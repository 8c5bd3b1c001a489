/*
 * Appends the start of a list to a message, and then how many items were not named.
 */
#include "messages/firstfew.h"

void appendFirstFew(QString &text, const QStringList &items, qsizetype shown)
{
    appendFirstFew(text, items, shown, items.size());
}

void appendFirstFew(QString &text, const QStringList &firstItems, qsizetype shown, qsizetype total)
{
    // With 3 items at hand, 20 to show and a total of 50, three lines precede "and 47 more."
    const qsizetype listed = qMin(firstItems.size(), shown);
    for (qsizetype k = 0; k < listed; ++k)
        text.append(QLatin1Char('\n')).append(firstItems.at(k));
    if (total > listed)
        text.append(QStringLiteral("\nand %1 more.").arg(total - listed));
}
