#include "messages/checkmessages.h"

#include "messages/faulttext.h"

namespace {

// What the Exif block gives away, as the line names it.
QString exifText(const ExifPrivacy &exif)
{
    if (exif.gpsPosition && exif.serialNumber)
        return QStringLiteral("a GPS position and a camera serial number");
    return exif.gpsPosition ? QStringLiteral("a GPS position") : QStringLiteral("a camera serial number");
}

QString problemText(const GalleryProblem &problem)
{
    using What = GalleryProblem::What;
    switch (problem.what) {
    case What::NotInList:
        return QStringLiteral("in the folder but not in the list");
    case What::NameNotListable:
        return QStringLiteral("in the folder, but the list cannot hold its name");
    case What::PhotoMissing:
        return QStringLiteral("the photo of entry %1 is missing").arg(problem.entry);
    case What::ThumbnailMissing:
        return QStringLiteral("the thumbnail of entry %1 is missing").arg(problem.entry);
    case What::PhotoNotMeasured:
        return QStringLiteral("the photo of entry %1 cannot be measured: not an image Folvane can size")
            .arg(problem.entry);
    case What::ThumbnailNotMeasured:
        return QStringLiteral("the thumbnail of entry %1 cannot be measured: not an image Folvane can size")
            .arg(problem.entry);
    case What::QuoteInAltText:
        return QStringLiteral("the alt text of entry %1 holds a '\"', which ends the pages' alt=\"...\" early; "
                              "write it as &quot;")
            .arg(problem.entry);
    case What::SharedPage:
        return QStringLiteral("entry %1 would write the page %2, as entry %3 (%4) does")
            .arg(QString::number(problem.entry), problem.pageName, QString::number(problem.otherEntry),
                 problem.otherPath);
    case What::ExifGivesAway:
        return QStringLiteral("its EXIF holds %1, which reaches the published site: the photo pages "
                              "link this file")
            .arg(exifText(problem.exif));
    }
    return {};
}

}  // namespace

QString galleryProblemText(const GalleryProblem &problem)
{
    return problem.path + QLatin1String(": ") + problemText(problem);
}

QStringList galleryCheckLines(const GalleryCheck &check)
{
    QStringList lines;
    lines.reserve(qsizetype(check.problems.size()) + 1);
    for (const GalleryProblem &problem : check.problems)
        lines.append(galleryProblemText(problem));
    if (check.pageFault)
        lines.append(faultText(*check.pageFault));
    return lines;
}
