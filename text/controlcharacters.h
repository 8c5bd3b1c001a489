#pragma once

#include <QChar>

// The control characters: C0 (U+0000 to U+001F), DEL (U+007F) and C1 (U+0080
// to U+009F). No file name a camera or a person gives holds one; a terminal
// acts on them, and a page's "&#150;" shows as windows-1252's dash, not as the
// character itself.
constexpr bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}
