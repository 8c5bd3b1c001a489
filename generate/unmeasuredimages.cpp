/*
 * Counts images that could not be measured and builds one message about them. Each note call
 * raises its own counter and offers its path to a list both kinds share, which stops growing at
 * five. Building the message changes nothing and works out the unlisted rest from the counters.
 */
#include "generate/unmeasuredimages.h"

namespace {

// Enough to find the problem; a gallery with a wrong directory would list them all.
constexpr qsizetype pathsShown = 5;

QString countOf(int count, const char *singular, const char *plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

} // namespace

void UnmeasuredImages::notePhoto(const QString &path)
{
    ++m_photos;
    notePath(path);
}

void UnmeasuredImages::noteThumbnail(const QString &path)
{
    ++m_thumbnails;
    notePath(path);
}

void UnmeasuredImages::notePath(const QString &path)
{
    // Paths stay in the order noted, and one noted twice takes two places.
    if (m_firstPaths.size() < pathsShown)
        m_firstPaths.append(path);
}

QString UnmeasuredImages::message() const
{
    if (isEmpty())
        return QString();
    QStringList counts;
    if (m_photos > 0)
        counts.append(countOf(m_photos, "photo", "photos"));
    if (m_thumbnails > 0)
        counts.append(countOf(m_thumbnails, "thumbnail", "thumbnails"));
    const int total = m_photos + m_thumbnails;
    QString text = QStringLiteral("%1 could not be measured (missing, or not a PNG, GIF, BMP or JPEG file); "
                                  "their pages and index blocks give 0 x 0.\n")
                       .arg(counts.join(QLatin1String(" and ")));
    text += m_firstPaths.join(QLatin1Char('\n'));
    // With 3 photos and 4 thumbnails the total is 7, so five paths are listed and "and 2 more."
    // follows.
    if (total > m_firstPaths.size())
        text += QStringLiteral("\nand %1 more.").arg(total - m_firstPaths.size());
    return text;
}
