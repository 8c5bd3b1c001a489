#include "runs/directoryreading.h"

#include "photolist/photoblock.h"
#include "runs/numbersetting.h"
#include "runs/photofolderlisting.h"

namespace {

// Writes one block per name; false when the host stopped the run.
bool writeBlocks(const NewBlocks &blocks, const PhotoBlockSettings &blockSettings, RunHost &host)
{
    const QStringList &names = blocks.names;
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString &name = names.at(k);
        host.photoIsNext(name, k, names.size());
        // A caption count typed out of range during the run ends the list here.
        const std::optional<int> captionLines = numberSetting(host.liveSettings().captionLines, Setting::CaptionLines,
                                                              host);
        if (!captionLines)
            break;
        QString piece = k > 0 ? photoBlockSeparator.toString() : QString();
        piece.append(photoBlock(name, blockSettings, *captionLines,
                                std::size_t(k) < blocks.texts.size() ? blocks.texts[std::size_t(k)] : PhotoBlockTexts{}));
        host.appendToList(piece);
        // The front end shows each block before the next name is taken.
        if (!host.takeTurn())
            return false;
    }
    host.photoIsNext(QString(), names.size(), names.size());
    return true;
}

}  // namespace

RunResult readDirectory(const Configuration &settings, RunHost &host, OtherKinds otherKinds,
                        const NewBlockChoices &choices)
{
    const RunResult failed{RunResult::Ending::Failed};
    const std::optional<QString> pattern = photoFolderPattern(settings, host);
    if (!pattern)
        return failed;
    const std::optional<int> prefixLength = numberSetting(settings.PrefixLength, Setting::PrefixLength, host);
    if (!prefixLength)
        return failed;
    // The caption count is taken anew for every block; one without a value must
    // still stop the run before the list is touched.
    if (!numberSetting(settings.CaptionLines, Setting::CaptionLines, host))
        return failed;

    const std::optional<PhotoFolderListing> folder = listPhotoFolder(*pattern, host);
    if (!folder)
        return failed;

    const NewBlocks blocks = newBlocksOf(settings.GraphicsPathInput, folder->names.listed, choices);
    host.startList();
    if (!writeBlocks(blocks, {*prefixLength, settings.ThumbnailSuffix}, host))
        return {RunResult::Ending::Stopped};
    host.appendToList(photoListEndMarker.toString());

    tellWhatTheListingLeftOut(*folder, settings.FileType, host);
    // The window's Read Graphics Directory tells only what it always told.
    if (otherKinds == OtherKinds::Told)
        tellPhotosOfOtherKinds(*folder, settings, host);
    return {};
}
