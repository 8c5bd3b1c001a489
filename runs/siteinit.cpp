#include "runs/siteinit.h"

#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "files/listfiles.h"
#include "files/listfolders.h"
#include "photolist/photoblock.h"
#include "photolist/photokinds.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <array>
#include <optional>

namespace {

using Why = SiteChoice::Why;

// The names a photo folder's thumbnail folder goes by, in the order looked for.
constexpr std::array<QStringView, 3> thumbnailFolderNames{u"thumbnails", u"thumbs", u"t"};
// The thumbnail suffixes that existing thumbnails are recognised by.
constexpr std::array<QStringView, 3> knownThumbnailSuffixes{u"_t", u"-thumb", u""};
// The fallback when the thumbnails there give no single answer: none matches a photo, or more than
// one suffix does.
constexpr QStringView newThumbnailSuffix = u"_t";

// A folder of the site as a setting types it ("" or ending in "/") joined to
// the site folder, for the file system.
QString inSite(const QString &siteFolder, const QString &folder)
{
    // Without this case an empty site folder would turn "photos/" into "/photos/", a folder at the
    // root instead of one in the current folder.
    if (siteFolder.isEmpty())
        return folder;
    return siteFolder + QLatin1Char('/') + folder;
}

// The photos of a folder as a setting types it, by name.
Result<QStringList> photosIn(const QString &siteFolder, const QString &folder)
{
    const Result<FileListing> listing = listMatchingFiles(inSite(siteFolder, folder) + QLatin1Char('*'));
    if (!listing)
        return listing.fault();
    QStringList photos;
    for (const QString &name : listing->names) {
        if (!photoKindOf(name).isEmpty() && listCanHoldName(name))
            photos.append(name);
    }
    return photos;
}

// A folder as a setting types it: relative to the site, "" for the site
// folder itself, else ending in "/".
QString typedFolder(const QString &siteFolder, const QString &given)
{
    const QDir site(siteFolder.isEmpty() ? QStringLiteral(".") : siteFolder);
    // Going through the absolute path lets relative and absolute input end alike: for a site in
    // /web/site, both "photos/" and "/web/site/photos" become "photos/". A folder outside the site
    // keeps its "..", as in "../shared/".
    const QString relative = QDir::cleanPath(site.relativeFilePath(site.absoluteFilePath(given)));
    return relative == QLatin1String(".") ? QString() : relative + QLatin1Char('/');
}

// A folder as typed in a setting, written as a URL path: each name
// percent-encoded where a URL path cannot hold its characters as they are.
QString webPathOf(const QString &folder)
{
    // Splitting first keeps the "/" separators out of the encoding: "my photos/" gives "my photos"
    // and an empty last part, and joins again as "my%20photos/". A ":" is not among the characters
    // left alone, so a first name such as "a:b" cannot be read as a URL scheme.
    QStringList parts = folder.split(QLatin1Char('/'));
    for (QString &part : parts)
        part = QString::fromLatin1(QUrl::toPercentEncoding(part, "!$'()*+,;=@"));
    return parts.join(QLatin1Char('/'));
}

QString absoluteFolder(const QString &siteFolder, const QString &folder)
{
    // cleanPath also drops the trailing "/" of a typed folder. The page title depends on that,
    // since QFileInfo::fileName is empty for a path ending in "/".
    return QDir::cleanPath(QDir(siteFolder.isEmpty() ? QStringLiteral(".") : siteFolder).absoluteFilePath(folder));
}

bool isThumbnailFolderName(const QString &name)
{
    // The comparison heeds letter case: "thumbs" is a thumbnail folder, "Thumbs" is an ordinary
    // sub-folder that may be chosen for its photos.
    return std::find(thumbnailFolderNames.begin(), thumbnailFolderNames.end(), name) != thumbnailFolderNames.end();
}

struct PhotoFolder {
    QString folder;  // as typed in a setting
    QStringList photos;
    SiteChoice choice;
    QStringList foldersLeftOut = {};  // sub-folders with photos whose names no setting can hold
};

Result<PhotoFolder> choosePhotoFolder(const QString &siteFolder, const QString &photosFolder)
{
    const auto noPhotos = [](const QString &path, const QStringList &folders, const QStringList &leftOut = {}) {
        return InitFault{InitFault::What::NoPhotos, path, folders, photoExtensions(), {}, leftOut};
    };
    if (!photosFolder.isEmpty()) {
        const QString folder = typedFolder(siteFolder, photosFolder);
        Result<QStringList> photos = photosIn(siteFolder, folder);
        if (!photos)
            return photos.fault();
        if (photos->isEmpty())
            return noPhotos(photosFolder, {});
        const qsizetype count = photos->size();
        return PhotoFolder{folder, std::move(photos).value(), {Setting::GraphicsPathInput, Why::PhotosNamed, count}};
    }
    Result<QStringList> here = photosIn(siteFolder, QString());
    if (!here)
        return here.fault();
    if (!here->isEmpty()) {
        const qsizetype count = here->size();
        return PhotoFolder{QString(), std::move(here).value(), {Setting::GraphicsPathInput, Why::PhotosHere, count}};
    }
    const Result<QStringList> subfolders = listSubfolders(siteFolder);
    if (!subfolders)
        return subfolders.fault();
    std::optional<PhotoFolder> best;
    QStringList lookedIn;
    QStringList leftOut;
    for (const QString &name : *subfolders) {
        if (isThumbnailFolderName(name))
            continue;
        const QString folder = name + QLatin1Char('/');
        // A sub-folder that cannot be listed holds no photos that could be used.
        Result<QStringList> photos = photosIn(siteFolder, folder);
        // The folder's name goes into the configuration's lines as it is, so
        // one that they cannot hold (a line break) is left out, and said to be.
        if (photos && !photos->isEmpty() && !configurationLineCanHold(name)) {
            leftOut.append(folder);
            continue;
        }
        lookedIn.append(folder);
        if (photos && photos->size() > (best ? best->photos.size() : 0))
            best = PhotoFolder{folder, std::move(photos).value(), {}};
    }
    if (!best)
        return noPhotos(QDir(siteFolder.isEmpty() ? QStringLiteral(".") : siteFolder).absolutePath(), lookedIn,
                        leftOut);
    best->choice = {Setting::GraphicsPathInput, Why::MostPhotos, best->photos.size()};
    best->foldersLeftOut = std::move(leftOut);
    return std::move(best).value();
}

// A pattern for each kind of the photos, the most common first (a tie goes to
// the first of photoExtensions), so that the listing takes every photo.
SiteChoice fileTypeOf(const QStringList &photos, QString &fileType)
{
    std::vector<std::pair<QString, qsizetype>> kinds = photoKindsByCount(photos);
    QStringList patterns;
    for (const auto &[kind, count] : kinds)
        patterns.append(patternOfKind(kind));
    fileType = patterns.join(QLatin1Char(';'));
    if (kinds.size() == 1)
        return {Setting::FileType, Why::MostCommonExtension, kinds.front().second, photos.size()};
    SiteChoice choice{Setting::FileType, Why::KindsOfPhotos, photos.size()};
    choice.kinds = std::move(kinds);
    return choice;
}

// A thumbnail's name keeps its photo's extension only when that is a dot and
// three letters: a suffix goes in front of the name's last four characters.
bool suffixKeepsKind(const QString &photo)
{
    return photoKindOf(photo).size() == 4;
}

// The suffix that every thumbnail found for a photo is named with.
SiteChoice thumbnailSuffixOf(const QStringList &photos, const QStringList &thumbnails, QString &suffix)
{
    const QSet<QString> there(thumbnails.begin(), thumbnails.end());
    qsizetype suffixesFound = 0;
    qsizetype matched = 0;
    for (const QStringView candidate : knownThumbnailSuffixes) {
        const auto count = std::count_if(photos.begin(), photos.end(), [&](const QString &photo) {
            return there.contains(thumbNameOf(photo, candidate.toString()));
        });
        if (count > 0) {
            ++suffixesFound;
            matched = count;
            suffix = candidate.toString();
        }
    }
    if (suffixesFound == 1)
        return {Setting::ThumbnailSuffix, Why::SuffixOfThumbnails, matched, photos.size()};
    // New thumbnails go into a folder of their own, where they can keep their
    // photos' names when a suffix would break one.
    if (const auto split = std::find_if_not(photos.begin(), photos.end(), suffixKeepsKind); split != photos.end()) {
        suffix.clear();
        return {Setting::ThumbnailSuffix, Why::SuffixWouldSplitName, 0, 0, *split};
    }
    suffix = newThumbnailSuffix.toString();
    return {Setting::ThumbnailSuffix, suffixesFound == 0 ? Why::NoThumbnailsOfPhotos : Why::ThumbnailsShareNoSuffix,
            thumbnails.size()};
}

// The length of the camera prefix that every photo name starts with (letters,
// an optional "_" or "-", digits, then "_" or "-", as "IMG_0001_"), with
// something of the name left after it; 0 when they share none.
SiteChoice prefixLengthOf(const QStringList &photos, int &length)
{
    // The closing "_" or "-" is required: "IMG_0001_beach.jpg" has the 9-character prefix
    // "IMG_0001_", while "IMG_0001.jpg" has none.
    static const QRegularExpression cameraPrefix(QStringLiteral("^[A-Za-z]+[_-]?[0-9]+[_-]"));
    length = 0;
    QString first;
    for (const QString &photo : photos) {
        const QRegularExpressionMatch match = cameraPrefix.match(photo);
        const qsizetype baseLength = photo.size() - 4;
        if (!match.hasMatch() || match.capturedLength() >= baseLength
            || (length != 0 && match.capturedLength() != length)) {
            // One photo that does not fit ends the search, and the length taken from earlier
            // photos must not remain. Lengths have to agree but texts need not: "IMG_0001_" and
            // "DSC_0002_" give 9, while "IMG_0001_" and "DSC0042-" (9 and 8) give 0.
            length = 0;
            return {Setting::PrefixLength, Why::NoCameraPrefix};
        }
        length = int(match.capturedLength());
        if (first.isEmpty())
            first = match.captured();
    }
    // Reached only for an empty list, since a match is at least three characters long.
    if (length == 0)
        return {Setting::PrefixLength, Why::NoCameraPrefix};
    return {Setting::PrefixLength, Why::CameraPrefix, length, photos.size(), first};
}

}  // namespace

Result<SiteSettings> chooseSiteSettings(const QString &siteFolder, const QString &photosFolder)
{
    Result<PhotoFolder> chosen = choosePhotoFolder(siteFolder, photosFolder);
    if (!chosen)
        return chosen.fault();
    const PhotoFolder &photoFolder = *chosen;
    const QString photoPlace = absoluteFolder(siteFolder, photoFolder.folder);

    Configuration settings = startingConfiguration();
    std::vector<SiteChoice> choices;
    const auto starting = [&](Setting setting, QString value) {
        settings.*settingEntry(setting).text = std::move(value);
        choices.push_back({setting, Why::StartingValue});
    };

    choices.push_back(fileTypeOf(photoFolder.photos, settings.FileType));
    const QStringList &listed = photoFolder.photos;

    settings.GraphicsPathInput = photoFolder.folder;
    settings.GraphicsPath = webPathOf(photoFolder.folder);
    choices.push_back({Setting::GraphicsPath, Why::WebPathOfPhotos});

    // The photo folder's own thumbnail folder, else a new one in it.
    QString thumbnailFolder;
    QStringList thumbnails;
    const Result<QStringList> subfolders = listSubfolders(inSite(siteFolder, photoFolder.folder));
    for (const QStringView name : thumbnailFolderNames) {
        if (subfolders && subfolders->contains(name.toString())) {
            thumbnailFolder = photoFolder.folder + name.toString() + QLatin1Char('/');
            const Result<FileListing> listing = listMatchingFiles(inSite(siteFolder, thumbnailFolder) + u'*');
            if (listing)
                thumbnails = listing->names;
            break;
        }
    }
    const bool thumbnailFolderThere = !thumbnailFolder.isEmpty();
    if (!thumbnailFolderThere)
        thumbnailFolder = photoFolder.folder + thumbnailFolderNames.front().toString() + QLatin1Char('/');
    settings.ThumbnailPath = webPathOf(thumbnailFolder);
    choices.push_back({Setting::ThumbnailPath, Why::WebPathOfThumbnails});
    starting(Setting::HTMLPrefix, QString());
    starting(Setting::IndentValue, QStringLiteral("2"));
    starting(Setting::CaptionLines, QStringLiteral("1"));

    int prefixLength = 0;
    choices.push_back(prefixLengthOf(listed, prefixLength));
    settings.PrefixLength = QString::number(prefixLength);

    settings.IndexLink = QDir(photoPlace).relativeFilePath(absoluteFolder(siteFolder, starterIndexName.toString()));
    choices.push_back({Setting::IndexLink, Why::IndexFromPhotoFolder});

    const bool atTop = photoFolder.folder.isEmpty();
    settings.PhotoPageTitle = QFileInfo(photoPlace).fileName().replace(QLatin1Char('_'), QLatin1Char(' '));
    choices.push_back({Setting::PhotoPageTitle, atTop ? Why::NameOfSiteFolder : Why::NameOfPhotoFolder});

    choices.push_back(photoFolder.choice);
    settings.ThumbnailsPathInput = thumbnailFolder;
    choices.push_back({Setting::ThumbnailsPathInput,
                       thumbnailFolderThere ? Why::ThumbnailFolderThere : Why::ThumbnailFolderNew, thumbnails.size()});
    choices.push_back(thumbnailSuffixOf(listed, thumbnails, settings.ThumbnailSuffix));
    settings.CheckIntermediate = settingEntry(Setting::CheckIntermediate).startingChecked;
    choices.push_back({Setting::CheckIntermediate, Why::StartingValue});
    starting(Setting::IntermediateSuffix, settingEntry(Setting::IntermediateSuffix).startingText.toString());

    // The folders' names are the only text of the settings that the folders
    // themselves give; one that a configuration line cannot hold is named.
    if (const std::optional<Setting> unstorable = firstUnstorableSetting(settings)) {
        // The index link climbs to the site folder, and the title is its name when the photos are at its top.
        const bool siteFolderName = *unstorable == Setting::IndexLink
            || (*unstorable == Setting::PhotoPageTitle && atTop);
        return InitFault{InitFault::What::UnstorableFolderName,
                         siteFolderName ? absoluteFolder(siteFolder, QString()) : photosFolder,
                         {},
                         {},
                         settingEntry(*unstorable).key.toString()};
    }
    return SiteSettings{std::move(settings), std::move(choices), photoFolder.foldersLeftOut};
}
