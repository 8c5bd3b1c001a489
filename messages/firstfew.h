#pragma once

#include <QString>
#include <QStringList>

// Appends to text, a line each, the first `shown` of items, and then "and N
// more." on a line of its own when there are more: a message names enough to
// find the problem without listing a whole gallery.
void appendFirstFew(QString &text, const QStringList &items, qsizetype shown);
// The same when only the first items are at hand and total is how many there are.
void appendFirstFew(QString &text, const QStringList &firstItems, qsizetype shown, qsizetype total);
