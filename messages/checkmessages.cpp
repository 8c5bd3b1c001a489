#include "messages/checkmessages.h"

#include "messages/controlsshown.h"

namespace {

// The places among EXIF, maker notes and XMP that hold one finding, as the
// line names them: "its EXIF", "its EXIF and XMP", "its maker notes".
struct FindingPlaces {
    bool exif = false;
    bool makerNote = false;
    bool xmp = false;

    bool any() const { return exif || makerNote || xmp; }
    friend bool operator==(const FindingPlaces &, const FindingPlaces &) = default;
};

QString joinedWithAnd(const QStringList &parts)
{
    if (parts.size() <= 1)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QLatin1String(", ")) + QLatin1String(" and ") + parts.last();
}

// "its EXIF holds", "its maker notes hold", "its EXIF and XMP hold".
QString placesHold(const FindingPlaces &places)
{
    QStringList names;
    if (places.exif)
        names.append(QStringLiteral("EXIF"));
    if (places.makerNote)
        names.append(QStringLiteral("maker notes"));
    if (places.xmp)
        names.append(QStringLiteral("XMP"));
    const bool plural = names.size() > 1 || places.makerNote;
    return QLatin1String("its ") + joinedWithAnd(names) + (plural ? QLatin1String(" hold") : QLatin1String(" holds"));
}

FindingPlaces serialPlaces(const MetadataPrivacy &privacy, bool lens)
{
    return {privacy.serialNumberIn(MetadataPlace::Exif, lens), privacy.serialNumberIn(MetadataPlace::MakerNote, lens),
            privacy.serialNumberIn(MetadataPlace::Xmp, lens)};
}

// What the metadata gives away and where, each finding once, the findings
// that stand in the same places together: "its EXIF holds a GPS position and
// a camera serial number", "its XMP holds a GPS position and its maker notes
// hold a camera serial number".
QString privacyText(const MetadataPrivacy &privacy)
{
    const std::pair<FindingPlaces, QString> findings[] = {
        {{privacy.gpsInExif, false, privacy.gpsInXmp}, QStringLiteral("a GPS position")},
        {serialPlaces(privacy, false), QStringLiteral("a camera serial number")},
        {serialPlaces(privacy, true), QStringLiteral("a lens serial number")},
    };
    QStringList groups;
    QList<FindingPlaces> told;
    for (const auto &[places, finding] : findings) {
        if (!places.any() || told.contains(places))
            continue;
        told.append(places);
        QStringList same;
        for (const auto &[otherPlaces, otherFinding] : findings) {
            if (otherPlaces == places)
                same.append(otherFinding);
        }
        groups.append(placesHold(places) + QLatin1Char(' ') + joinedWithAnd(same));
    }
    return joinedWithAnd(groups);
}

// What the metadata gives away, and that some of its XMP cannot be read.
QString givesAwayText(const MetadataPrivacy &privacy)
{
    MetadataPrivacy found = privacy;
    found.xmpNotRead = false;
    if (!found.any())
        return QStringLiteral("its XMP cannot be read, so whether it gives away a GPS position or a serial number "
                              "is not known");
    const QString text = QStringLiteral("%1, which reaches the published site: the photo pages link this file")
                             .arg(privacyText(privacy));
    return privacy.xmpNotRead ? text + QStringLiteral("; its XMP cannot be read whole, so what else it gives away "
                                                      "is not known")
                              : text;
}

// Why a file's metadata could not be read.
QString metadataFaultText(const MetadataFault &fault)
{
    if (fault.what == MetadataFault::What::TooMuchToHold)
        return QStringLiteral("reading it would take more than %1 MiB of memory").arg(kMetadataHeldCap >> 20);
    // exiv2's reason may quote the file's own bytes: its control characters are shown by their codes.
    QString reason = withControlsShown(QString::fromStdString(fault.detail));
    if (fault.cutAtCap)
        reason += QStringLiteral(" (only the file's first %1 MiB are read)").arg(kMetadataFileCap >> 20);
    return reason;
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

// A page or thumbnail of a photo that is gone, which would go online with
// an image that is not there, and what takes it away.
QString leftBehindText(const LeftBehindFile &file)
{
    using Kind = LeftBehindFile::Kind;
    const QString what = file.kind == Kind::Page ? QStringLiteral("the page")
        : file.kind == Kind::Thumbnail           ? QStringLiteral("the thumbnail")
                                                 : QStringLiteral("the @2x thumbnail");
    if (file.entry == 0)
        return QStringLiteral("%1 of %2, a photo that neither the list nor the folder holds, left behind to be "
                              "published; remove it by hand")
            .arg(what, file.photo);
    if (file.made)
        return QStringLiteral("%1 of entry %2, whose photo is missing, left behind to be published; build --prune "
                              "removes it with the block")
            .arg(what, QString::number(file.entry));
    return QStringLiteral("%1 of entry %2, whose photo is missing, left behind to be published; Folvane cannot "
                          "show that it made this file, so build --prune leaves it: remove it by hand")
        .arg(what, QString::number(file.entry));
}

QString problemText(const GalleryProblem &problem)
{
    using What = GalleryProblem::What;
    switch (problem.what) {
    case What::NotInList:
        return QStringLiteral("in the folder but not in the list");
    case What::NameNotListable:
        return QStringLiteral("in the folder, but the list cannot hold its name");
    case What::OtherKind:
        return QStringLiteral("a photo in the folder of a kind that FileType leaves out; to take it in, "
                              "FileType=%1")
            .arg(problem.fileType);
    case What::NamedOutsideFileType:
        return QStringLiteral("the photo of entry %1, in the folder, is one that FileType leaves out; its block is "
                              "kept as the list has it; to take it in, FileType=%2")
            .arg(QString::number(problem.entry), problem.fileType);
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
    case What::MetadataGivesAway:
        return givesAwayText(problem.privacy);
    case What::MetadataNotRead:
        return QStringLiteral("its metadata cannot be read (%1), so whether it gives away a GPS position or a "
                              "serial number is not known")
            .arg(metadataFaultText(problem.metadataFault));
    case What::PageRefused:
        return pageRefusedText(problem.pageFault);
    case What::LeftBehind:
        return leftBehindText(problem.leftBehind);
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
    lines.reserve(qsizetype(check.problems.size()));
    for (const GalleryProblem &problem : check.problems)
        lines.append(galleryProblemText(problem));
    return lines;
}
