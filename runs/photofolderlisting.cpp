#include "runs/photofolderlisting.h"

#include "files/folderpath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The directory that a listing pattern lists, as the user can find it.
QString listedDirectory(const QString &pattern)
{
    return QDir::toNativeSeparators(QFileInfo(pattern).absolutePath());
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
