#include "messages/thumbnailmessages.h"

#include "messages/faulttext.h"
#include "messages/firstfew.h"

#include <QDir>

namespace {

// Enough to find the problem, as with the images that could not be measured.
constexpr qsizetype reasonsShown = 5;

}  // namespace

QString makeThumbnailsQuestion(qsizetype missing, qsizetype photos, const QString &thumbnailFolder, int longSide)
{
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
    for (const Fault &fault : faults.first(qMin(faults.size(), reasonsShown)))
        reasons.append(faultText(fault));
    QString text = faults.size() == 1 ? QStringLiteral("1 thumbnail could not be made:")
                                      : QStringLiteral("%1 thumbnails could not be made:").arg(faults.size());
    appendFirstFew(text, reasons, reasonsShown, faults.size());
    return text;
}

QString thumbnailFolderWithoutSlashMessage(const QString &thumbnailFolder)
{
    return QStringLiteral("The thumbnail directory \"%1\" does not end in \"/\": the thumbnails would not go into "
                          "it. No thumbnail was made.")
        .arg(QDir::toNativeSeparators(thumbnailFolder));
}

QString thumbnailTallyText(qsizetype made, qsizetype kept, qsizetype failed)
{
    return QStringLiteral("%1 made, %2 kept, %3 failed").arg(made).arg(kept).arg(failed);
}

QString thumbnailsTalliedMessage(qsizetype made, qsizetype kept, qsizetype failed)
{
    return QStringLiteral("Thumbnails: ") + thumbnailTallyText(made, kept, failed);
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
    return thumbnailsAreMissing(count)
        + QStringLiteral(": \"folvane thumbnails LIST\" makes %1, or \"folvane pages LIST --make-thumbnails\".")
              .arg(count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}
