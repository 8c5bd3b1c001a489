/*
 * Brings a photo list up to date in memory: it checks the settings, lists the photo folder, then
 * either builds a whole new list or merges the listed names into the old bytes. When that merge
 * finds photos gone, the folder is asked about them, and any still there lead to a second merge
 * with their names added. The result carries the new bytes, and writing them is left to the
 * caller.
 */
#include "runs/listupdate.h"

#include "photolist/listfile.h"
#include "photolist/photoblock.h"
#include "runs/numbersetting.h"
#include "runs/photofolderlisting.h"

#include <algorithm>
#include <iterator>

namespace {

// The listed names with the others put in, in the listing's order.
QStringList withNamesInListingOrder(const QStringList &listed, QStringList others)
{
    if (others.isEmpty())
        return listed;
    // std::merge needs both ranges sorted by the same comparison, so listed must arrive in listing
    // order already; a name in both would come out twice.
    std::sort(others.begin(), others.end(), comesBeforeInListing);
    QStringList all;
    all.reserve(listed.size() + others.size());
    std::merge(listed.cbegin(), listed.cend(), others.cbegin(), others.cend(), std::back_inserter(all),
               comesBeforeInListing);
    return all;
}

}  // namespace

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
    QStringList keptOutside;
    // Only nullopt means a new list; an old file that is empty still has a value and goes through
    // the merge.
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
        // A photo that FileType leaves out but the list names is there: its
        // block is kept, never taken for gone. Looked for only among the
        // blocks the merge found gone, so that an ordinary update pays nothing.
        if (merge && (!merge->missing.isEmpty() || !merge->pruned.isEmpty())) {
            // Both lists are asked, so this works with prune on or off. If the listing gives a.jpg
            // and c.jpg and the old list also names b.png, which is in the folder, the second
            // merge gets all three names. It starts again from oldBytes, so nothing of the first
            // merge's removals carries over.
            keptOutside = namedPhotosOutsideFileType(settings, merge->missing + merge->pruned);
            if (!keptOutside.isEmpty())
                merge = mergePhotoList(*oldBytes, withNamesInListingOrder(names.listed, keptOutside), mergeSettings);
        }
        // Catches a fault of either merge, since the second replaces the first.
        if (!merge) {
            host.report(ListNotUsable{merge.fault()});
            return failed;
        }
        result.merge = std::move(merge).value();
    }

    // Told only once the update has succeeded; for a new list keptOutside is empty.
    tellWhatTheListingLeftOut(*folder, settings.FileType, host);
    tellPhotosOfOtherKinds(*folder, settings, host, keptOutside);
    tellPhotosKeptOutsideFileType(settings, keptOutside, host);
    return result;
}
