#include "runs/listupdate.h"

#include "photolist/listfile.h"
#include "photolist/photoblock.h"
#include "runs/numbersetting.h"
#include "runs/photofolderlisting.h"

ListUpdateResult updatePhotoList(const Configuration &settings, const std::optional<QByteArray> &oldBytes, bool prune,
                                 RunHost &host, const NewBlockChoices &choices)
{
    const ListUpdateResult failed{RunResult::Ending::Failed, {}};
    const std::optional<QString> pattern = photoFolderPattern(settings, host);
    if (!pattern)
        return failed;
    const std::optional<int> prefixLength = numberSetting(settings.PrefixLength, Setting::PrefixLength, host);
    if (!prefixLength)
        return failed;
    const std::optional<int> captionLines = numberSetting(settings.CaptionLines, Setting::CaptionLines, host);
    if (!captionLines)
        return failed;

    const std::optional<PhotoFolderListing> folder = listPhotoFolder(*pattern, host);
    if (!folder)
        return failed;
    const ListableNames &names = folder->names;
    const PhotoBlockSettings blockSettings{*prefixLength, settings.ThumbnailSuffix};

    ListUpdateResult result;
    if (!oldBytes) {
        const NewBlocks blocks = newBlocksOf(settings.GraphicsPathInput, names.listed, choices);
        result.merge.bytes = photoListFileBytes(photoListText(blocks.names, blockSettings, *captionLines, blocks.texts));
        result.merge.added = blocks.names;
    } else {
        ListMergeSettings mergeSettings{
            .parse = {*captionLines, settings.CheckIntermediate, settings.IntermediateSuffix.size()},
            .block = blockSettings,
            .prune = prune};
        TakenKeys takenKeys(settings.GraphicsPathInput);
        fillNewBlocksFromPhotos(mergeSettings, choices, takenKeys, settings.GraphicsPathInput);
        Result<ListMerge> merge = mergePhotoList(*oldBytes, names.listed, mergeSettings);
        if (!merge) {
            host.report(ListNotUsable{merge.fault()});
            return failed;
        }
        result.merge = std::move(merge).value();
    }

    tellWhatTheListingLeftOut(*folder, settings.FileType, host);
    tellPhotosOfOtherKinds(settings, host);
    return result;
}
