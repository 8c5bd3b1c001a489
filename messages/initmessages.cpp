/*
 * Words what `folvane init` reports: each chosen setting with its reason, the folders left out,
 * the files placed and the command to run next, and also the error of a folder without a
 * configuration file. siteChoiceLine reads a value from the configuration through the setting's
 * table entry and takes the reason from whyText, which words choice.why with the counts and names
 * of the same SiteChoice. The functions keep no state and return their text without printing it.
 */
#include "messages/initmessages.h"

#include "config/configurationfile.h"
#include "messages/controlsshown.h"
#include "photolist/photoblock.h"
#include "runs/sitetemplates.h"

#include <QDir>

namespace {

QString photosText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 photo") : QStringLiteral("%1 photos").arg(count);
}

// "3 .jpg, 1 .png and 1 .webp"
QString kindsText(const std::vector<std::pair<QString, qsizetype>> &kinds)
{
    // kinds must hold at least one pair, since takeLast() below needs an item to take. The pairs
    // keep their order, so the caller decides which kind comes first.
    QStringList each;
    for (const auto &[kind, count] : kinds)
        each.append(QStringLiteral("%1 %2").arg(QString::number(count), kind));
    // With the last item taken out, a single kind leaves the list empty: the pair (".jpg", 3)
    // alone gives "3 .jpg" without an " and ".
    const QString last = each.takeLast();
    return each.isEmpty() ? last : each.join(QLatin1String(", ")) + QLatin1String(" and ") + last;
}

QString whyText(const SiteChoice &choice)
{
    using Why = SiteChoice::Why;
    const QString count = QString::number(choice.count);
    // The meaning of the other fields depends on why: count is measured against of in some cases,
    // as in "12 of 15 photos", and name is a photo's name in one case and a camera prefix in
    // another. Whoever sets why must fill the fields that its case reads.
    switch (choice.why) {
    case Why::PhotosNamed:
        return QStringLiteral("the folder --photos names: %1").arg(photosText(choice.count));
    case Why::PhotosHere:
        return QStringLiteral("this folder holds %1").arg(photosText(choice.count));
    case Why::MostPhotos:
        return QStringLiteral("the folder with the most photos: %1").arg(count);
    case Why::WebPathOfPhotos:
        return QStringLiteral("the photo folder as the pages link it");
    case Why::ThumbnailFolderThere:
        return QStringLiteral("the photo folder's thumbnail folder, holding %1 files").arg(count);
    case Why::ThumbnailFolderNew:
        return QStringLiteral("no thumbnails/, thumbs/ or t/ in the photo folder yet; "
                              "\"folvane build\" makes it");
    case Why::WebPathOfThumbnails:
        return QStringLiteral("the thumbnail folder as the index page links it");
    case Why::SuffixOfThumbnails:
        return QStringLiteral("the thumbnails' names there: %1 of %2 have one").arg(count, photosText(choice.of));
    case Why::NoThumbnailsOfPhotos:
        return QStringLiteral("no thumbnail there is named after a photo yet");
    case Why::ThumbnailsShareNoSuffix:
        return QStringLiteral("the thumbnails there are named in more than one way");
    case Why::MostCommonExtension:
        return QStringLiteral("the most common extension: %1 of %2").arg(count, photosText(choice.of));
    case Why::KindsOfPhotos:
        return QStringLiteral("every kind of photo there, the most common first: %1").arg(kindsText(choice.kinds));
    case Why::SuffixWouldSplitName:
        return QStringLiteral("none: the thumbnails keep their photos' names in a folder of their own, as _t would "
                              "make %1 of %2")
            .arg(thumbNameOf(choice.name, QStringLiteral("_t")), choice.name);
    case Why::NameOfPhotoFolder:
        return QStringLiteral("the photo folder's name");
    case Why::NameOfSiteFolder:
        return QStringLiteral("this folder's name");
    case Why::IndexFromPhotoFolder:
        return QStringLiteral("this folder's %1, from the photo pages").arg(starterIndexName);
    case Why::CameraPrefix:
        return QStringLiteral("every photo name starts with a camera prefix such as \"%1\"").arg(choice.name);
    case Why::NoCameraPrefix:
        return QStringLiteral("the photo names share no camera prefix");
    // This leaves the switch for the sentence after it, which also serves a value without a case.
    case Why::StartingValue:
        break;
    }
    return QStringLiteral("a new site's starting value");
}

}  // namespace

QString siteChoiceLine(const SiteChoice &choice, const Configuration &configuration)
{
    const SettingEntry &entry = settingEntry(choice.setting);
    // checked and text are pointers to members of Configuration, and kind says which of the two to
    // follow.
    const QString value = entry.kind == SettingKind::CheckBox
        ? QLatin1String(configuration.*entry.checked ? "True" : "False")
        : configuration.*entry.text;
    // Key and value meet without a separator, so the "=" of the line has to come from lineKey.
    return QStringLiteral("%1%2  (%3)").arg(lineKey(entry), value, whyText(choice));
}

QString shownFolderName(const QString &folder)
{
    // The fault texts of init show folder names through here too; a raw line break in a name would
    // split their sentence.
    return QLatin1Char('"') + withControlsShown(QDir::toNativeSeparators(folder)) + QLatin1Char('"');
}

QString folderLeftOutLine(const QString &folder)
{
    // noPhotosText adds this line for each folder of leftOut and puts the line break itself, so
    // none belongs here.
    return QStringLiteral("Left out the folder %1: it holds photos, but a configuration file cannot store its name "
                          "(a line break, or a character outside windows-1252).")
        .arg(shownFolderName(folder));
}

QString placedSiteFileLine(const PlacedSiteFile &file)
{
    if (file.written)
        return QStringLiteral("Wrote %1.").arg(file.name);
    return QStringLiteral("Kept %1: a file of that name is there.").arg(file.name);
}

QString siteTemplatesLine()
{
    return QStringLiteral("%1 is the template of the photo pages and %2 that of each photo's block on the index "
                          "page: the commands and the window use them in this folder.")
        .arg(sitePageTemplateName, siteIndexTemplateName);
}

QString nextCommandLine(const QString &buildOptions)
{
    // Options go before the list's name with one blank between; without options no stray blank is
    // left.
    const QString command = buildOptions.isEmpty() ? siteListName.toString()
                                                   : buildOptions + QLatin1Char(' ') + siteListName.toString();
    return QStringLiteral("Next, \"folvane build %1\" lists the photos into %2, makes their thumbnails and pages, "
                          "and fills %3 and %4.")
        .arg(command, siteListName, starterIndexName, starterSlideshowName);
}

QString noConfigurationFileMessage(const QString &folder)
{
    return QStringLiteral("No configuration file %1 in %2. Make one with \"folvane init\", or name one with --config.")
        .arg(siteConfigurationName, QDir::toNativeSeparators(folder));
}
