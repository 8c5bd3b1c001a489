/*
 * Lists the photo folder for directory reading and works out which photos FileType leaves out of
 * it. The pattern from photoFolderPattern goes to listPhotoFolder, and the listing that comes back
 * feeds the functions that tell the host what was left out. A nullopt from either of those two has
 * already been reported. Pass the same settings throughout, because alsoKept was gathered against
 * the FileType in the pattern. namedPhotosOutsideFileType needs no listing: it starts from a
 * list's image names and looks for each file on disk.
 */
#include "runs/photofolderlisting.h"

#include "files/folderpath.h"
#include "photolist/listmerge.h"
#include "photolist/photokinds.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// The directory that a listing pattern lists, as the user can find it.
QString listedDirectory(const QString &pattern)
{
    return QDir::toNativeSeparators(QFileInfo(pattern).absolutePath());
}

// Whether a pattern can match names of kind (".png"): its part from its last
// '.' matches the kind; one without a '.' can when it ends in '*' ("IMG_*").
bool patternTakesKind(QStringView pattern, QStringView kind)
{
    // "IMG_*.jpg" is cut to ".jpg", so it takes the kind ".jpg" but not ".png". "*" takes every
    // kind, while "IMG_1" and an empty pattern take none.
    const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return pattern.endsWith(QLatin1Char('*'));
    return matchesFilePattern(kind, pattern.sliced(dot));
}

bool patternsTakeKind(const QStringList &patterns, QStringView kind)
{
    return std::any_of(patterns.cbegin(), patterns.cend(),
                       [&](const QString &pattern) { return patternTakesKind(pattern, kind); });
}

}  // namespace

std::optional<QString> photoFolderPattern(const Configuration &settings, RunHost &host)
{
    const FolderPath directory(settings.GraphicsPathInput);
    // A directory typed without its trailing "/" (or with "\\" ones) would list
    // some other directory, and the photos' pages could not be written into it.
    if (!directory.joinsNames()) {
        host.report(PhotoDirectoryWithoutSlash{directory.text(), StoppedRun::DirectoryReading});
        return std::nullopt;
    }
    return directory.join(settings.FileType);
}

std::optional<PhotoFolderListing> listPhotoFolder(const QString &pattern, RunHost &host)
{
    // The predicate picks, by kind alone, the files to keep in alsoKept although the pattern does
    // not match them; photosOfOtherKinds depends on it.
    Result<FileListing> listed = listMatchingFiles(pattern, [](const QString &name) {
        return !photoKindOf(name).isEmpty();
    });
    if (!listed) {
        // std::get throws on any other alternative, so the listing's fault has to be a FileFault.
        host.report(DirectoryNotListed{listedDirectory(pattern), std::get<FileFault>(listed.fault())});
        return std::nullopt;
    }
    PhotoFolderListing folder{pattern, std::move(listed).value(), {}};
    // Split only now, from folder.listing, because listed has been moved from.
    folder.names = splitListableNames(folder.listing.names);
    return folder;
}

void tellWhatTheListingLeftOut(const PhotoFolderListing &folder, const QString &fileType, RunHost &host)
{
    const FileListing &listing = folder.listing;
    // A name that is not UTF-8 still counts as a match, so a folder holding only such names gets
    // NamesLeftOut instead.
    if (listing.names.isEmpty() && listing.invalidNames.isEmpty())
        host.report(NoFileMatches{listedDirectory(folder.pattern), fileType});
    if (!folder.names.leftOut.isEmpty() || !listing.invalidNames.isEmpty())
        host.report(NamesLeftOut{folder.names.leftOut, listing.invalidNames});
}

OtherKindsOfPhotos photosOfOtherKinds(const PhotoFolderListing &folder, const Configuration &settings,
                                      const QStringList &named)
{
    const QStringList patterns = filePatterns(settings.FileType);
    const QSet<QString> namedSet(named.cbegin(), named.cend());
    OtherKindsOfPhotos other;
    // The listing kept the photos that FileType did not match.
    for (const QString &name : folder.listing.alsoKept) {
        // With FileType "IMG_*.jpg", DSC_1.jpg is passed over because its kind is taken, but
        // DSC_1.png is added.
        if (!patternsTakeKind(patterns, photoKindOf(name)) && !namedSet.contains(name))
            other.names.append(name);
    }
    if (other.names.isEmpty())
        return {};
    other.takingThemIn = fileTypeTakingIn(settings.FileType, other.names);
    return other;
}

QString fileTypeTakingIn(const QString &fileType, const QStringList &names)
{
    const QStringList patterns = filePatterns(fileType);
    QStringList takingThemIn = patterns;
    // An empty pattern would leave a stray ";" in the joined text.
    takingThemIn.removeAll(QString());
    QStringList ofOtherKinds;
    QStringList byName;
    for (const QString &name : names) {
        // A name whose kind is already taken is added by itself, so a narrow pattern stays narrow:
        // "IMG_*.jpg" with DSC_1.jpg gives "IMG_*.jpg;DSC_1.jpg", not every .jpg.
        const QString kind = photoKindOf(name);
        (!kind.isEmpty() && !patternsTakeKind(patterns, kind) ? ofOtherKinds : byName).append(name);
    }
    for (const auto &[kind, count] : photoKindsByCount(ofOtherKinds))
        takingThemIn.append(patternOfKind(kind));
    takingThemIn.append(byName);
    return takingThemIn.join(QLatin1Char(';'));
}

QStringList namedPhotosOutsideFileType(const Configuration &settings, const QStringList &imageNames)
{
    const FolderPath directory(settings.GraphicsPathInput);
    if (!directory.joinsNames())
        return {};
    const QStringList patterns = filePatterns(settings.FileType);
    QStringList outside;
    QSet<QString> seen;
    for (const QString &name : imageNames) {
        // Only a name of the folder itself: the listing lists no other
        // folder's files, nor hidden ones.
        if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/'))
            || seen.contains(name) || matchesAnyFilePattern(name, patterns))
            continue;
        // Marked before the disk check, so a repeated name is looked up once even when its file is
        // missing.
        seen.insert(name);
        if (QFileInfo(directory.join(name)).isFile())
            outside.append(name);
    }
    // The names arrive in the order of imageNames, so the listing's order has to be restored here.
    std::sort(outside.begin(), outside.end(), comesBeforeInListing);
    return outside;
}

void tellPhotosKeptOutsideFileType(const Configuration &settings, const QStringList &names, RunHost &host)
{
    if (names.isEmpty())
        return;
    // The "*" only gives listedDirectory a last part to drop, so the directory told does not
    // depend on FileType.
    const QString pattern = FolderPath(settings.GraphicsPathInput).join(u"*");
    host.report(PhotosKeptOutsideFileType{listedDirectory(pattern), settings.FileType,
                                          fileTypeTakingIn(settings.FileType, names), names});
}

void tellPhotosOfOtherKinds(const PhotoFolderListing &folder, const Configuration &settings, RunHost &host,
                            const QStringList &named)
{
    OtherKindsOfPhotos other = photosOfOtherKinds(folder, settings, named);
    if (other.names.isEmpty())
        return;
    const QString pattern = FolderPath(settings.GraphicsPathInput).join(u"*");
    host.report(PhotosOfOtherKinds{listedDirectory(pattern), settings.FileType, std::move(other.takingThemIn),
                                   std::move(other.names)});
}
