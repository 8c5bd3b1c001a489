/*
 * Compares a path with three fixed names, then takes the number after either descriptor folder; it
 * works on the text alone and opens nothing.
 */
#include "files/descriptorname.h"

#include <QString>

#include <algorithm>

std::optional<int> descriptorNamed(QStringView path)
{
    if (path == u"/dev/stdin")
        return 0;
    if (path == u"/dev/stdout")
        return 1;
    if (path == u"/dev/stderr")
        return 2;
    for (const QStringView folder : {QStringView(u"/dev/fd/"), QStringView(u"/proc/self/fd/")}) {
        if (!path.startsWith(folder))
            continue;
        const QStringView number = path.sliced(folder.size());
        // Digits only: no sign, no blank, nothing after them.
        if (number.isEmpty() || number.size() > 9
            || !std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return std::nullopt;
        // At most nine digits reach this line, so the largest number, 999999999, fits an int.
        return number.toInt();
    }
    return std::nullopt;
}
