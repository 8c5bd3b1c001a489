#include "runs/photofolderlisting.h"

#include "files/folderpath.h"
#include "photolist/photokinds.h"

#include <QDir>
#include <QFileInfo>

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
    Result<FileListing> listed = listMatchingFiles(pattern);
    if (!listed) {
        host.report(DirectoryNotListed{listedDirectory(pattern), std::get<FileFault>(listed.fault())});
        return std::nullopt;
    }
    PhotoFolderListing folder{pattern, std::move(listed).value(), {}};
    folder.names = splitListableNames(folder.listing.names);
    return folder;
}

void tellWhatTheListingLeftOut(const PhotoFolderListing &folder, const QString &fileType, RunHost &host)
{
    const FileListing &listing = folder.listing;
    if (listing.names.isEmpty() && listing.invalidNames.isEmpty())
        host.report(NoFileMatches{listedDirectory(folder.pattern), fileType});
    if (!folder.names.leftOut.isEmpty() || !listing.invalidNames.isEmpty())
        host.report(NamesLeftOut{folder.names.leftOut, listing.invalidNames});
}

OtherKindsOfPhotos photosOfOtherKinds(const Configuration &settings)
{
    const FolderPath directory(settings.GraphicsPathInput);
    if (!directory.joinsNames())
        return {};
    const Result<FileListing> listed = listMatchingFiles(directory.join(u"*"));
    if (!listed)
        return {};
    const QStringList patterns = filePatterns(settings.FileType);
    OtherKindsOfPhotos other;
    for (const QStringList *names : {&listed->names, &listed->invalidNames}) {
        for (const QString &name : *names) {
            const QString kind = photoKindOf(name);
            if (!kind.isEmpty() && !patternsTakeKind(patterns, kind) && !matchesAnyFilePattern(name, patterns))
                other.names.append(name);
        }
    }
    if (other.names.isEmpty())
        return {};
    QStringList takingThemIn = patterns;
    takingThemIn.removeAll(QString());
    for (const auto &[kind, count] : photoKindsByCount(other.names))
        takingThemIn.append(patternOfKind(kind));
    other.takingThemIn = takingThemIn.join(QLatin1Char(';'));
    return other;
}

void tellPhotosOfOtherKinds(const Configuration &settings, RunHost &host)
{
    OtherKindsOfPhotos other = photosOfOtherKinds(settings);
    if (other.names.isEmpty())
        return;
    const QString pattern = FolderPath(settings.GraphicsPathInput).join(u"*");
    host.report(PhotosOfOtherKinds{listedDirectory(pattern), settings.FileType, std::move(other.takingThemIn),
                                   std::move(other.names)});
}
