/*
 * Words what the user is asked and told about thumbnails: the question before missing ones are
 * made, the report of those that failed, the tally, and the hints on how to make the rest. The
 * functions keep no state and build their text from the counts and names passed in.
 * makeThumbnailsQuestion hands over to withDoubleSizeQuestion once @2x copies are missing, and the
 * window's and the command line's hints share their opening words.
 */
#include "messages/thumbnailmessages.h"

#include "messages/faulttext.h"
#include "messages/firstfew.h"

#include <QDir>

namespace {

// Enough to find the problem, as with the images that could not be measured.
constexpr qsizetype reasonsShown = 5;

// Only 1 takes the singular; 0 reads "have".
QString hasOrHave(qsizetype count)
{
    return count == 1 ? QStringLiteral("has") : QStringLiteral("have");
}

QString itOrThem(qsizetype count)
{
    return count == 1 ? QStringLiteral("it") : QStringLiteral("them");
}

// The question when the @2x copies are missing too, or alone. Every part goes
// in at once, so that a folder's name holding "%1" stays as it is.
QString withDoubleSizeQuestion(qsizetype missing, qsizetype photos, const QString &thumbnailFolder, int longSide,
                               qsizetype doubleSizeMissing)
{
    const QString folder = QDir::toNativeSeparators(thumbnailFolder);
    // Widened to 64 bits before doubling, as a long side of 1073741824 or more would overflow an
    // int.
    const QString doubleSide = QString::number(2 * qint64(longSide));
    // Only the copies are missing here, so the one size named is theirs: a long side of 150 asks
    // for 300 pixels.
    if (missing == 0)
        return QStringLiteral("%1 of the %2 photos %3 no @2x thumbnail (twice the long side, for sharp screens) in "
                              "\"%4\". Make %5 now, %6 pixels on the long side?")
            .arg(QString::number(doubleSizeMissing), QString::number(photos), hasOrHave(doubleSizeMissing), folder,
                 itOrThem(doubleSizeMissing), doubleSide);
    // The closing "them" can be fixed: at least one thumbnail and one copy are missing here, so
    // there are two or more to make.
    return QStringLiteral("%1 of the %2 photos %3 no thumbnail in \"%4\", and %5 no @2x copy (twice the long side, "
                          "for sharp screens). Make them now, %6 pixels on the long side and %7 for the copies?")
        .arg(QString::number(missing), QString::number(photos), hasOrHave(missing), folder,
             QString::number(doubleSizeMissing), QString::number(longSide), doubleSide);
}

}  // namespace

QString makeThumbnailsQuestion(qsizetype missing, qsizetype photos, const QString &thumbnailFolder, int longSide,
                               qsizetype doubleSizeMissing)
{
    // A count of 0, the default, keeps the @2x copies out of the question.
    if (doubleSizeMissing > 0)
        return withDoubleSizeQuestion(missing, photos, thumbnailFolder, longSide, doubleSizeMissing);
    return QStringLiteral("%1 of the %2 photos %3 no thumbnail in \"%4\". Make %5 now, %6 pixels on the long side?")
        .arg(missing)
        .arg(photos)
        .arg(missing == 1 ? QStringLiteral("has") : QStringLiteral("have"))
        .arg(QDir::toNativeSeparators(thumbnailFolder))
        .arg(missing == 1 ? QStringLiteral("it") : QStringLiteral("them"))
        .arg(longSide);
}

QString thumbnailsNotMadeMessage(const QList<Fault> &faults)
{
    // Only the ones shown are worded.
    QStringList reasons;
    // first() must not be asked for more than the list holds, hence qMin: 2 faults give 2 texts,
    // 12 give 5.
    for (const Fault &fault : faults.first(qMin(faults.size(), reasonsShown)))
        reasons.append(faultText(fault));
    QString text = faults.size() == 1 ? QStringLiteral("1 thumbnail could not be made:")
                                      : QStringLiteral("%1 thumbnails could not be made:").arg(faults.size());
    // The full count is passed separately, because reasons holds five texts at the most and cannot
    // tell how many faults there were.
    appendFirstFew(text, reasons, reasonsShown, faults.size());
    return text;
}

QString thumbnailFolderWithoutSlashMessage(const QString &thumbnailFolder)
{
    return QStringLiteral("The thumbnail directory \"%1\" does not end in \"/\": the thumbnails would not go into "
                          "it. No thumbnail was made.")
        .arg(QDir::toNativeSeparators(thumbnailFolder));
}

QString thumbnailTallyText(qsizetype made, qsizetype kept, qsizetype failed,
                           const std::optional<ThumbnailCounts> &doubleSize)
{
    QString text = QStringLiteral("%1 made, %2 kept, %3 failed").arg(made).arg(kept).arg(failed);
    // The same function words the copies' tally. The inner call leaves its last argument at
    // nullopt, so the recursion ends after one level.
    if (doubleSize)
        text += QStringLiteral("; @2x: ") + thumbnailTallyText(doubleSize->made, doubleSize->kept, doubleSize->failed);
    return text;
}

QString thumbnailsTalliedMessage(qsizetype made, qsizetype kept, qsizetype failed,
                                 const std::optional<ThumbnailCounts> &doubleSize)
{
    return QStringLiteral("Thumbnails: ") + thumbnailTallyText(made, kept, failed, doubleSize);
}

namespace {

QString thumbnailsAreMissing(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 thumbnail is missing")
                      : QStringLiteral("%1 thumbnails are missing").arg(count);
}

}  // namespace

QString windowThumbnailsToMakeHint(qsizetype count)
{
    return thumbnailsAreMissing(count)
        + QStringLiteral(": the next Create Page for Each Photo offers to make %1; answer Make Thumbnails.")
              .arg(count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

QString commandLineThumbnailsToMakeHint(qsizetype count)
{
    // The arg call belongs to the second literal alone; the count was already put into the first
    // part.
    return thumbnailsAreMissing(count)
        + QStringLiteral(": \"folvane thumbnails LIST\" makes %1, or \"folvane pages LIST --make-thumbnails\".")
              .arg(count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}
