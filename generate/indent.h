#pragma once

#include <QString>

// The blanks that begin every line of index code and of the slideshow list:
// indentValue of them, none when it is 0 or negative.
inline QString Indent(int indentValue)
{
    return indentValue > 0 ? QString(indentValue, QLatin1Char(' ')) : QString();
}
