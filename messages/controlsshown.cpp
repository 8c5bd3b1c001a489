/*
 * Makes control characters in a text visible: a first pass looks for one to show, and the text is
 * rebuilt only if there is one.
 */
#include "messages/controlsshown.h"

#include "text/controlcharacters.h"

#include <algorithm>

QString withControlsShown(QStringView text, bool keepLineFeeds)
{
    const auto shows = [&](QChar c) { return isControlCharacter(c) && !(keepLineFeeds && c == QLatin1Char('\n')); };
    if (std::none_of(text.begin(), text.end(), shows))
        return text.toString();
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (!shows(c)) {
            shown.append(c);
            continue;
        }
        const bool c1 = c.unicode() >= 0x80;
        shown.append(c1 ? QLatin1String("\\u00") : QLatin1String("\\x"));
        shown.append(QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')));
    }
    return shown;
}
