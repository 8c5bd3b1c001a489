/*
 * Formats whole numbers as decimal text: CountText(7) yields " 7", CountText(-7) yields "-7".
 */
#include "text/numbertext.h"

QString NumberText(int n)
{
    return QString::number(n);
}

QString CountText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}
