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

// The name with the characters of writtenAs written so: name itself when it
// holds none, else the name written into scratch.
QStringView escapedName(QStringView name, QString &scratch)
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

// The characters of a web path and then of a name, read as the one link they
// make, without joining them.
class JoinedLink
{
public:
    JoinedLink(QStringView webPath, QStringView name) : m_webPath(webPath), m_name(name) {}
    qsizetype size() const { return m_webPath.size() + m_name.size(); }
    char16_t at(qsizetype i) const
    {
        return i < m_webPath.size() ? m_webPath[i].unicode() : m_name[i - m_webPath.size()].unicode();
    }

private:
    QStringView m_webPath;
    QStringView m_name;
};

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeCharacter(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// A C0 control or a space, which a browser strips from the start of a URL.
bool isLeadingBlank(char16_t c)
{
    return c <= u' ';
}

bool isTabOrNewline(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// Where the scheme of link ends as a browser reads it, by the URL Standard:
// leading C0 controls and spaces stripped, tabs and newlines dropped, then an
// ASCII letter and letters, digits, "+", "-" or "." up to a ":". Returns the
// index of that colon in link, or -1 when link begins with no scheme.
qsizetype schemeColon(const JoinedLink &link)
{
    qsizetype i = 0;
    while (i < link.size() && isLeadingBlank(link.at(i)))
        ++i;
    qsizetype schemeLength = 0;
    for (; i < link.size(); ++i) {
        const char16_t c = link.at(i);
        if (isTabOrNewline(c))
            continue;
        if (c == u':')
            return schemeLength > 0 ? i : -1;
        if (schemeLength == 0 ? !isAsciiLetter(c) : !isSchemeCharacter(c))
            return -1;
        ++schemeLength;
    }
    return -1;
}

// Whether a browser reads nothing of webPath: it is empty or blanks it strips.
bool holdsNothingRead(QStringView webPath)
{
    return std::all_of(webPath.begin(), webPath.end(), [](QChar c) { return isLeadingBlank(c.unicode()); });
}

}  // namespace

QStringView urlNameInAttributeAfter(QStringView webPath, QStringView name, QString &scratch)
{
    const QStringView written = escapedName(name, scratch);
    // The user's own absolute address keeps what follows it.
    if (schemeColon(JoinedLink(webPath, QStringView())) >= 0)
        return written;
    const qsizetype colon = schemeColon(JoinedLink(webPath, written));
    if (colon < 0)
        return written;
    // The path alone has no scheme, so the colon that ends one is the name's.
    QString path;
    if (holdsNothingRead(webPath)) {
        path.reserve(written.size() + 2);
        path.append(QLatin1String("./")).append(written);
    } else {
        path = written.toString();
        path.replace(colon - webPath.size(), 1, QLatin1String("%3A"));
    }
    scratch = std::move(path);
    return scratch;
}

QString urlNameInAttributeAfter(const QString &webPath, const QString &name)
{
    QString scratch;
    urlNameInAttributeAfter(webPath, name, scratch);
    return scratch.isNull() ? name : scratch;
}

QStringView urlNameInAttribute(QStringView name, QString &scratch)
{
    return urlNameInAttributeAfter(QStringView(), name, scratch);
}

QString urlNameInAttribute(const QString &name)
{
    return urlNameInAttributeAfter(QString(), name);
}
