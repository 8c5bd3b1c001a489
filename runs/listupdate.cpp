#include "runs/listupdate.h"

#include "files/folderpath.h"
#include "files/listfiles.h"
#include "photolist/listfile.h"
#include "photolist/photoblock.h"
#include "runs/numbersetting.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString listedDirectory(const QString &pattern)
{
    return QDir::toNativeSeparators(QFileInfo(pattern).absolutePath());
}

}  // namespace

ListUpdateResult updatePhotoList(const Configuration &settings, const std::optional<QByteArray> &oldBytes, bool prune,
                                 RunHost &host)
{
    const ListUpdateResult failed{RunResult::Ending::Failed, {}};
    const FolderPath directory(settings.GraphicsPathInput);
    if (!directory.joinsNames()) {
        host.report(PhotoDirectoryWithoutSlash{directory.text(), StoppedRun::DirectoryReading});
        return failed;
    }
    const QString pattern = directory.join(settings.FileType);
    const std::optional<int> prefixLength = numberSetting(settings.PrefixLength, Setting::PrefixLength, host);
    if (!prefixLength)
        return failed;
    const std::optional<int> captionLines = numberSetting(settings.CaptionLines, Setting::CaptionLines, host);
    if (!captionLines)
        return failed;

    const Result<FileListing> listed = listMatchingFiles(pattern);
    if (!listed) {
        host.report(DirectoryNotListed{listedDirectory(pattern), std::get<FileFault>(listed.fault())});
        return failed;
    }
    const FileListing &listing = *listed;
    const ListableNames names = splitListableNames(listing.names);
    const PhotoBlockSettings blockSettings{*prefixLength, settings.ThumbnailSuffix};

    ListUpdateResult result;
    if (!oldBytes) {
        result.merge.bytes = photoListFileBytes(photoListText(names.listed, blockSettings, *captionLines));
        result.merge.added = names.listed;
    } else {
        const ListMergeSettings mergeSettings{
            .parse = {*captionLines, settings.CheckIntermediate, settings.IntermediateSuffix.size()},
            .block = blockSettings,
            .prune = prune};
        Result<ListMerge> merge = mergePhotoList(*oldBytes, names.listed, mergeSettings);
        if (!merge) {
            host.report(ListNotUsable{merge.fault()});
            return failed;
        }
        result.merge = std::move(merge).value();
    }

    if (listing.names.isEmpty() && listing.invalidNames.isEmpty())
        host.report(NoFileMatches{listedDirectory(pattern), settings.FileType});
    if (!names.leftOut.isEmpty() || !listing.invalidNames.isEmpty())
        host.report(NamesLeftOut{names.leftOut, listing.invalidNames});
    return result;
}
