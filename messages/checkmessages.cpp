/*
 * Turns the problems found by a gallery check into lines of text. galleryCheckLines walks the
 * problems in order and hands each to galleryProblemText, which puts the path in front of the
 * reason that problemText picks. Two reasons need a second choice: what the EXIF holds, and why a
 * page was refused. Each case reads just the fields its sentence needs, so these must be filled
 * for that kind of problem.
 */
#include "messages/checkmessages.h"

namespace {

// What the Exif block gives away, as the line names it.
QString exifText(const ExifPrivacy &exif)
{
    // Both flags are tested together first, since either test alone would hide the other finding.
    // With neither set the serial number would be named, so this is called only for a problem
    // where at least one holds.
    if (exif.gpsPosition && exif.serialNumber)
        return QStringLiteral("a GPS position and a camera serial number");
    return exif.gpsPosition ? QStringLiteral("a GPS position") : QStringLiteral("a camera serial number");
}

// Why the pages run would write no page, as the file it is about can say it.
QString pageRefusedText(const ListFault &fault)
{
    using What = ListFault::What;
    switch (fault.what) {
    case What::NameTooShort:
        return QStringLiteral("the image name of entry %1 is shorter than three characters, so it has no page")
            .arg(fault.entry);
    // The strings go in with one arg call, which takes only strings, hence the number conversions.
    // A % inside the page name is thus left alone.
    case What::PageNameTooLong:
        return QStringLiteral("the page of entry %1 would be named \"%2\", %3 bytes long: a file name can have at "
                              "most %4 bytes")
            .arg(QString::number(fault.entry), fault.pageName, QString::number(fault.length),
                 QString::number(fault.needed));
    // Every other kind of fault gets the sentence below, so a new kind with another meaning needs
    // its own case above.
    default:
        break;
    }
    // Here otherEntry is the entry whose page is written and entry the one whose photo would be
    // lost: with otherEntry 2 and entry 5, the page of entry 2 would replace the photo of entry 5.
    return QStringLiteral("the page of entry %1 would be %2, the photo of entry %3, and replace it")
        .arg(QString::number(fault.otherEntry), fault.pageName, QString::number(fault.entry));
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
    case What::PageRefused:
        return pageRefusedText(problem.pageFault);
    }
    // Reached only by a value outside the cases; leaving out a default lets a compiler warn when a
    // new kind has no text.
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
    lines.reserve(qsizetype(check.problems.size()));
    for (const GalleryProblem &problem : check.problems)
        lines.append(galleryProblemText(problem));
    return lines;
}
