/*
 * Turns the results of a build run into the English lines and paragraphs shown to the user. Each
 * function builds its text from its arguments alone and returns it, so nothing is printed here and
 * the calls can come in any order. The list and thumbnail tallies are worded by helpers from other
 * message sources, while the remaining texts are put together here. Texts about several photos or
 * files give the count first and then hand the names to appendFirstFew with one shared limit.
 */
#include "messages/buildmessages.h"

#include "messages/firstfew.h"
#include "messages/listupdatemessages.h"
#include "messages/thumbnailmessages.h"

namespace {

// Enough to find them without listing a whole gallery.
constexpr qsizetype mostPhotosNamed = 10;

}  // namespace

QString buildListLine(const QString &list, qsizetype added, qsizetype missing, qsizetype pruned, qsizetype kept,
                      bool madeNow, bool byDateTaken)
{
    // For a new list, added stands for the whole number of photos; missing, pruned and kept are
    // ignored.
    if (madeNow)
        return QStringLiteral("List %1: written, %2 photos").arg(list).arg(added)
            + (byDateTaken ? QStringLiteral(", by date taken") : QString());
    return QStringLiteral("List %1: %2").arg(list, listUpdateTallyText(added, missing, pruned, kept, byDateTaken));
}

QString buildThumbnailsLine(qsizetype made, qsizetype kept, qsizetype failed,
                            const std::optional<ThumbnailCounts> &doubleSize)
{
    return thumbnailsTalliedMessage(made, kept, failed, doubleSize);
}

QString buildPagesLine(qsizetype pages, qsizetype unchanged)
{
    // Tested before the comparison with pages, so that a run with no pages at all reads "Photo
    // pages: 0" and not "0 (0 unchanged)".
    if (unchanged == 0)
        return QStringLiteral("Photo pages: %1").arg(pages);
    if (unchanged == pages)
        return QStringLiteral("Photo pages: %1 (%2 unchanged)").arg(pages).arg(unchanged);
    // The written count is derived: 30 pages with 12 unchanged give 18 written. This needs
    // unchanged to be no larger than pages, or the count turns negative.
    return QStringLiteral("Photo pages: %1 (%2 written, %3 unchanged)")
        .arg(pages)
        .arg(pages - unchanged)
        .arg(unchanged);
}

QString buildPhotosGoneText(const QString &list, const QStringList &photos)
{
    // Every part goes in at once, so that a name holding "%1" stays as it is.
    QString text = photos.size() == 1
        ? QStringLiteral("The photo %1 is gone from the photo folder: its block stays in %2, but it gets no page, "
                         "index block or slideshow line. \"folvane build %2 --prune\" removes the block for good, "
                         "with the page and thumbnails Folvane made for it; putting the photo back brings it back.")
              .arg(photos.first(), list)
        : QStringLiteral("%1 photos are gone from the photo folder: their blocks stay in %2, but they get no page, "
                         "index block or slideshow line. \"folvane build %2 --prune\" removes the blocks for good, "
                         "with the pages and thumbnails Folvane made for them; putting the photos back brings them "
                         "back.")
              .arg(QString::number(photos.size()), list);
    // A single photo is already named in the sentence; the plural wording gives only a count, so
    // the names have to follow. An empty list would also take the plural wording, as "0 photos",
    // with no names added.
    if (photos.size() > 1)
        appendFirstFew(text, photos, mostPhotosNamed);
    return text;
}

// The text states that nothing was written, so it holds only if the caller stops before its first
// write.
QString buildPhotosGoneStrictText(const QString &list, const QStringList &photos)
{
    // %2 stands twice in both wordings, and the one list argument fills both places, the second
    // inside the command to type.
    QString text = photos.size() == 1
        ? QStringLiteral("The photo %1 of %2 is gone from the photo folder, and with --strict that stops the build. "
                         "Nothing was written: put the photo back, or remove its block with \"folvane build %2 "
                         "--prune\".")
              .arg(photos.first(), list)
        : QStringLiteral("%1 photos of %2 are gone from the photo folder, and with --strict that stops the build. "
                         "Nothing was written: put the photos back, or remove their blocks with \"folvane build %2 "
                         "--prune\".")
              .arg(QString::number(photos.size()), list);
    if (photos.size() > 1)
        appendFirstFew(text, photos, mostPhotosNamed);
    return text;
}

QString buildFileRemovedLine(const QString &path)
{
    return QStringLiteral("Removed %1").arg(path);
}

QString buildFilesKeptText(const QStringList &paths)
{
    // Only a count goes into the plural wording, so a number can be passed directly; the paths are
    // added afterwards.
    QString text = paths.size() == 1
        ? QStringLiteral("%1 is named as Folvane names a pruned photo's files, but Folvane cannot show that it made "
                         "it as it is, so it stays. Remove it by hand if it is not yours to keep.")
              .arg(paths.first())
        : QStringLiteral("%1 files are named as Folvane names a pruned photo's files, but Folvane cannot show that "
                         "it made them as they are, so they stay. Remove them by hand if they are not yours to keep.")
              .arg(paths.size());
    if (paths.size() > 1)
        appendFirstFew(text, paths, mostPhotosNamed);
    return text;
}

QString buildPageFilledLine(const QString &page, bool index, bool slideshow, bool changed)
{
    // At least one of index and slideshow must be true: with both false the line would still say
    // "slideshow lines".
    const QString what = index && slideshow ? QStringLiteral("index code and slideshow lines")
        : index                             ? QStringLiteral("index code")
                                            : QStringLiteral("slideshow lines");
    return QStringLiteral("%1 %2: %3")
        .arg(changed ? QStringLiteral("Filled") : QStringLiteral("Unchanged"), page, what);
}

QString buildRecordNotUsableText(const QString &path)
{
    return QStringLiteral("%1 is where Folvane keeps its record of the pages and thumbnails it made, but it is not a "
                          "regular file: a link, a folder or something else stands there. Nothing was written: put "
                          "the record back there as a plain file, or remove what stands there (Folvane then knows "
                          "of no file it made).")
        .arg(path);
}

QString buildNoMarkedPageLine()
{
    // The marker lines are spelled out in this text, so a change to their spelling has to be made
    // here as well.
    return QStringLiteral("No page here holds the marker lines <!-- folvane:index --> or "
                          "<!-- folvane:slideshow -->.");
}
