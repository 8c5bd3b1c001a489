/*
 * Words the report lines of a build run, one function for each kind of step. The functions only
 * return text and print nothing. The list and thumbnail tallies are phrased by shared helpers, so
 * a change of wording there shows here too.
 */
#include "messages/buildmessages.h"

#include "messages/listupdatemessages.h"
#include "messages/thumbnailmessages.h"

QString buildListLine(const QString &list, qsizetype added, qsizetype missing, qsizetype pruned, qsizetype kept,
                      bool madeNow)
{
    if (madeNow)
        return QStringLiteral("List %1: written, %2 photos").arg(list).arg(added);
    return QStringLiteral("List %1: %2").arg(list, listUpdateTallyText(added, missing, pruned, kept));
}

QString buildThumbnailsLine(qsizetype made, qsizetype kept, qsizetype failed,
                            const std::optional<ThumbnailCounts> &doubleSize)
{
    return thumbnailsTalliedMessage(made, kept, failed, doubleSize);
}

QString buildPagesLine(qsizetype pages)
{
    return QStringLiteral("Photo pages: %1").arg(pages);
}

QString buildPageFilledLine(const QString &page, bool index, bool slideshow, bool changed)
{
    // Without index the slideshow wording is chosen even when slideshow is false, so a caller must
    // pass at least one of the two as true.
    const QString what = index && slideshow ? QStringLiteral("index code and slideshow lines")
        : index                             ? QStringLiteral("index code")
                                            : QStringLiteral("slideshow lines");
    // One arg call fills all three places in a single pass, so a % in a page name is not read as a
    // placeholder.
    return QStringLiteral("%1 %2: %3")
        .arg(changed ? QStringLiteral("Filled") : QStringLiteral("Unchanged"), page, what);
}

QString buildNoMarkedPageLine()
{
    return QStringLiteral("No page here holds the marker lines <!-- folvane:index --> or "
                          "<!-- folvane:slideshow -->.");
}
