#include "runs/directoryreading.h"

#include "files/folderpath.h"
#include "files/listfiles.h"
#include "photolist/photoblock.h"
#include "runs/numbersetting.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The directory that a listing pattern lists, as the user can find it.
QString listedDirectory(const QString &pattern)
{
    return QDir::toNativeSeparators(QFileInfo(pattern).absolutePath());
}

// Writes one block per name; false when the host stopped the run.
bool writeBlocks(const QStringList &names, const PhotoBlockSettings &blockSettings, RunHost &host)
{
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString &name = names.at(k);
        host.photoIsNext(name, k, names.size());
        // A caption count typed out of range during the run ends the list here.
        const std::optional<int> captionLines = numberSetting(host.liveSettings().captionLines, Setting::CaptionLines,
                                                              host);
        if (!captionLines)
            break;
        QString piece = k > 0 ? photoBlockSeparator.toString() : QString();
        piece.append(photoBlock(name, blockSettings, *captionLines));
        host.appendToList(piece);
        // The front end shows each block before the next name is taken.
        if (!host.takeTurn())
            return false;
    }
    host.photoIsNext(QString(), names.size(), names.size());
    return true;
}

}  // namespace

RunResult readDirectory(const Configuration &settings, RunHost &host)
{
    const RunResult failed{RunResult::Ending::Failed};
    const FolderPath directory(settings.GraphicsPathInput);
    // A directory typed without its trailing "/" (or with "\\" ones) would list
    // some other directory, and the photos' pages could not be written into it.
    if (!directory.joinsNames()) {
        host.report(PhotoDirectoryWithoutSlash{directory.text(), StoppedRun::DirectoryReading});
        return failed;
    }
    const QString pattern = directory.join(settings.FileType);
    const std::optional<int> prefixLength = numberSetting(settings.PrefixLength, Setting::PrefixLength, host);
    if (!prefixLength)
        return failed;
    // The caption count is taken anew for every block; one without a value must
    // still stop the run before the list is touched.
    if (!numberSetting(settings.CaptionLines, Setting::CaptionLines, host))
        return failed;

    const Result<FileListing> listed = listMatchingFiles(pattern);
    if (!listed) {
        host.report(DirectoryNotListed{listedDirectory(pattern), std::get<FileFault>(listed.fault())});
        return failed;
    }
    const FileListing &listing = *listed;
    const ListableNames names = splitListableNames(listing.names);

    host.startList();
    if (!writeBlocks(names.listed, {*prefixLength, settings.ThumbnailSuffix}, host))
        return {RunResult::Ending::Stopped};
    host.appendToList(photoListEndMarker.toString());

    if (listing.names.isEmpty() && listing.invalidNames.isEmpty())
        host.report(NoFileMatches{listedDirectory(pattern), settings.FileType});
    if (!names.leftOut.isEmpty() || !listing.invalidNames.isEmpty())
        host.report(NamesLeftOut{names.leftOut, listing.invalidNames});
    return {};
}
