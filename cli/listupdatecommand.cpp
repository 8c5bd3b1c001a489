/*
 * Brings one photo list up to date: reads the old bytes, has updatePhotoList merge them with the
 * photo folder, places the result, then prints what changed. Whether the old bytes are there
 * steers the whole run: without them the list is new and may not replace a file, with them it is
 * replaced only if the merge changed something. The list is placed before any photo line is
 * printed, so those lines tell of a list already on disk.
 */
#include "cli/listupdatecommand.h"

#include "cli/commandoutput.h"
#include "cli/terminalhost.h"
#include "files/newfile.h"
#include "files/readfile.h"
#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"
#include "messages/listupdatemessages.h"
#include "runs/listupdate.h"

#include <cerrno>

namespace {

constexpr int stoppedWithMessage = 1;

bool isMissingFile(const Fault &fault)
{
    const auto *file = std::get_if<FileFault>(&fault);
    // Only ENOENT counts as missing; a list that is there but unreadable, say with EACCES, must
    // stop the run, or it would be taken for a new one.
    return file && file->what == FileFault::What::CannotRead && file->systemError == ENOENT;
}

// Writes the list: a new one never over a file that appeared meanwhile, an old
// one replaced whole where it is (through a link, where the link leads).
// The empty text, or the message that says why it was not written.
QString placeList(const QString &path, const QByteArray &bytes, bool isNew)
{
    const Result<Placed> placed = placeFile(path, bytes, isNew ? Placing::New : Placing::Update, Durability::Synced);
    if (!placed)
        return faultText(placed.fault());
    if (*placed == Placed::NameTaken)
        return listFileExistsMessage(path);
    return {};
}

}  // namespace

NewBlockChoices newBlockChoicesOf(const CommandOptions &options)
{
    return {options.metadataText, options.byDateTaken ? ListOrder::ByDateTaken : ListOrder::ByName};
}

int runListUpdate(const CommandOptions &options, const Configuration &settings)
{
    const QString &path = options.listFile;
    // Empty means no list yet; a list of zero bytes still counts as an old one.
    std::optional<QByteArray> oldBytes;
    // A regular file only: it is replaced in place.
    Result<QByteArray> read = readWholeFile(path, Readable::RegularFile);
    if (read)
        oldBytes = std::move(read).value();
    else if (!isMissingFile(read.fault())) {
        printMessage(faultText(read.fault()));
        return stoppedWithMessage;
    }

    const std::unique_ptr<CommandOutput> output = standardOutput();
    ProgressLine progress(QString(), false);
    TerminalHost host({}, *output, progress);
    const ListUpdateResult result = updatePhotoList(settings, oldBytes, options.prune, host, newBlockChoicesOf(options));
    if (result.ending != RunResult::Ending::Finished)
        return stoppedWithMessage;
    const ListMerge &merge = result.merge;
    // A new list is written even when the merge added no photo.
    if (!oldBytes || merge.changed()) {
        if (const QString problem = placeList(path, merge.bytes, !oldBytes); !problem.isEmpty()) {
            printMessage(problem);
            return stoppedWithMessage;
        }
    }

    for (const QString &name : merge.added)
        output->appendLine(photoAddedLine(name));
    for (const QString &name : merge.missing)
        output->appendLine(photoMissingLine(name));
    for (const QString &name : merge.pruned)
        output->appendLine(photoPrunedLine(name));
    output->appendLine(listUpdateTallyText(merge.added.size(), merge.missing.size(), merge.pruned.size(), merge.kept,
                                           options.byDateTaken));
    // A failure here gives 1 although the list has already been placed.
    if (const QString problem = output->finish(0); !problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return 0;
}
