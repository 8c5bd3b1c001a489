#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Where two page files first differ, as a reader wants to see it: the line
// number and both lines. The empty text when the bytes are equal.
inline QString pageDifference(const QByteArray &expected, const QByteArray &actual)
{
    if (expected == actual)
        return QString();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i) {
        const QByteArray w = i < want.size() ? want.at(i) : QByteArray("<no line>");
        const QByteArray g = i < got.size() ? got.at(i) : QByteArray("<no line>");
        if (w != g) {
            return QStringLiteral("line %1 differs (%2 and %3 bytes in all)\n  expected: %4\n  actual:   %5")
                .arg(i + 1)
                .arg(expected.size())
                .arg(actual.size())
                .arg(QString::fromLatin1(w.toPercentEncoding(" <>=\"/;:&#!-'()[]{}.,?_*+|")),
                     QString::fromLatin1(g.toPercentEncoding(" <>=\"/;:&#!-'()[]{}.,?_*+|")));
        }
    }
    return QStringLiteral("the files differ");
}

// The one line of a page that holds text, found by what it says rather than by
// where it stands; a text that says why not when no line or several hold it.
inline QString pageLineHolding(const QStringList &lines, const QString &text)
{
    const QStringList holding = lines.filter(text);
    if (holding.size() != 1)
        return QStringLiteral("<%1 lines hold \"%2\">").arg(holding.size()).arg(text);
    return holding.first();
}
