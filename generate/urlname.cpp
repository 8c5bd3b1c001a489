/*
 * Rewrites a file name for a URL in a quoted attribute in a single pass, so the "&" of a written
 * "&amp;" is not escaped again.
 */
#include "generate/urlname.h"

#include <algorithm>

namespace {

// How c is written, or an empty text when it stands as it is.
QLatin1String writtenAs(QChar c)
{
    switch (c.unicode()) {
    case '%':
        return QLatin1String("%25");
    case '#':
        return QLatin1String("%23");
    case '?':
        return QLatin1String("%3F");
    case '\\':
        return QLatin1String("%5C");
    case '&':
        return QLatin1String("&amp;");
    case '<':
        return QLatin1String("&lt;");
    case '>':
        return QLatin1String("&gt;");
    case '"':
        return QLatin1String("&quot;");
    default:
        return QLatin1String();
    }
}

}  // namespace

// The result views either name or scratch, so both must outlive its use, and name must not view
// scratch, which is cleared before the copying.
QStringView urlNameInAttribute(QStringView name, QString &scratch)
{
    const auto first = std::find_if(name.begin(), name.end(), [](QChar c) { return !writtenAs(c).isEmpty(); });
    if (first == name.end())
        return name;
    scratch.clear();
    scratch.reserve(name.size() + 16);
    scratch.append(QStringView(name.begin(), first));
    for (auto c = first; c != name.end(); ++c) {
        const QLatin1String written = writtenAs(*c);
        if (written.isEmpty())
            scratch.append(*c);
        else
            scratch.append(written);
    }
    return scratch;
}

QString urlNameInAttribute(const QString &name)
{
    QString scratch;
    urlNameInAttribute(name, scratch);
    // scratch is still null only when nothing was rewritten; "a#b" fills it with "a%23b".
    return scratch.isNull() ? name : scratch;
}
