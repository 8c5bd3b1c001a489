#include "cli/buildcommand.h"

#include "cli/commandoutput.h"
#include "cli/listupdatecommand.h"
#include "cli/stopsignals.h"
#include "cli/terminalhost.h"
#include "files/listfiles.h"
#include "files/maderecord.h"
#include "files/placefile.h"
#include "files/readfile.h"
#include "files/samefile.h"
#include "generate/doublesizename.h"
#include "generate/pagemarkers.h"
#include "generate/pagename.h"
#include "generate/runclosinglines.h"
#include "messages/buildmessages.h"
#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"
#include "messages/runmessages.h"
#include "photolist/listfile.h"
#include "photolist/parsephotolist.h"
#include "runs/leftbehind.h"
#include "runs/listupdate.h"
#include "runs/pagesrun.h"
#include "runs/sitetemplates.h"
#include "runs/slideshowrun.h"
#include "runs/thumbnailsrun.h"
#include "text/boxnumber.h"

#include <QScopeGuard>
#include <QSet>

#include <cerrno>

#include <unistd.h>

namespace {

constexpr int stoppedWithMessage = 1;
constexpr int signalBase = 128;

// The lines a run appends, kept for the pages that take them.
class CollectedLines : public CommandOutput
{
public:
    void appendText(const QString &piece) override { m_lines.append(piece.split(QLatin1String("\r\n"))); }
    void appendLine(const QString &line) override { m_lines.append(line); }
    QString finish(qsizetype) override { return {}; }
    const QStringList &lines() const { return m_lines; }
    // The lines less the run's closing lines ("End" and the count line).
    QStringList withoutClosingLines() const
    {
        return m_lines.first(qMax<qsizetype>(0, m_lines.size() - runClosingLines(0).size()));
    }

private:
    QStringList m_lines;
};

LiveSettings liveSettingsOf(const Configuration &settings)
{
    return {.captionLines = settings.CaptionLines,
            .checkIntermediate = settings.CheckIntermediate,
            .graphicsPath = settings.GraphicsPath,
            .thumbnailPath = settings.ThumbnailPath};
}

// Only ENOENT counts as missing. Any other read error, such as a refused permission, means a list
// may well be there, and the build must not go on as if it were new.
bool isMissingFile(const Fault &fault)
{
    const auto *file = std::get_if<FileFault>(&fault);
    return file && file->what == FileFault::What::CannotRead && file->systemError == ENOENT;
}

// Follows the shell's custom of 128 plus the signal number, so an interrupt (signal 2) ends with
// 130. Without a caught signal the status is 1.
int stoppedStatus()
{
    return caughtStopSignal() != 0 ? signalBase + caughtStopSignal() : stoppedWithMessage;
}

// Files by device and inode, as fileIdentity gives them.
using PageFiles = QSet<std::pair<unsigned long long, unsigned long long>>;

bool holdsFile(const PageFiles &files, const QString &path)
{
    const std::optional<FileIdentity> identity = fileIdentity(path);
    return identity && files.contains({identity->device, identity->inode});
}

// Whether the page is a template of the site, which is the user's own and
// never filled: the site's files, or one the options name.
bool isTemplate(const QString &page, const TemplateFiles &templates)
{
    if (page == sitePageTemplateName || page == siteIndexTemplateName)
        return true;
    // An option may name the template by a path, so it is checked with sameFile rather than as
    // text. An empty option names nothing and is passed over.
    for (const QString *named : {&templates.page, &templates.index}) {
        if (!named->isEmpty() && sameFile(page, *named))
            return true;
    }
    return false;
}

// The pages of the current folder, by name: its .html and .htm files, but
// for the templates and the photo pages, whose files are known by identity.
QStringList pagesHere(const TemplateFiles &templates, const PageFiles &photoPages)
{
    QStringList pages;
    const Result<FileListing> listed = listMatchingFiles(QStringLiteral("*.htm*"));
    if (!listed)
        return pages;
    for (const QString &name : listed->names) {
        if (isTemplate(name, templates))
            continue;
        if (holdsFile(photoPages, name))
            continue;
        if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
            pages.append(name);
    }
    return pages;
}

// Fills the marked pages of the current folder but photoPages; false after
// telling why one could not be filled (the others are still filled).
bool fillMarkedPages(const QStringList &indexLines, const QStringList &slideshowLines, const TemplateFiles &templates,
                     const PageFiles &photoPages, CommandOutput &output)
{
    bool allFilled = true;
    bool anyMarked = false;
    for (const QString &page : pagesHere(templates, photoPages)) {
        // Found by its place, so read only when it lies in this folder: a link
        // out of it is never filled.
        Result<QByteArray> bytes = readWholeFile(page, Readable::RegularFileInItsFolder);
        if (!bytes) {
            // Only a page that holds markers matters; one that cannot be read is told.
            printMessage(faultText(bytes.fault()));
            allFilled = false;
            continue;
        }
        QByteArray filled = *bytes;
        bool marks[2] = {false, false};
        bool broken = false;
        const PageMarkers *markers[2] = {&indexMarkers(), &slideshowMarkers()};
        const QStringList *lines[2] = {&indexLines, &slideshowLines};
        for (int k = 0; k < 2 && !broken; ++k) {
            if (!filled.contains(markers[k]->begin) && !filled.contains(markers[k]->end))
                continue;
            const Result<QByteArray> replaced = replaceBetweenMarkers(filled, *markers[k], *lines[k]);
            if (!replaced) {
                printMessage(pageMarkersText(page, replaced.fault()));
                broken = true;
                break;
            }
            filled = *replaced;
            marks[k] = true;
        }
        if (broken) {
            allFilled = false;
            continue;
        }
        if (!marks[0] && !marks[1])
            continue;
        anyMarked = true;
        const Result<Placed> placed = updateFile(page, filled, Durability::Synced);
        if (!placed) {
            printMessage(faultText(placed.fault()));
            allFilled = false;
            continue;
        }
        output.appendLine(buildPageFilledLine(page, marks[0], marks[1], *placed == Placed::Written));
    }
    if (!anyMarked && allFilled)
        output.appendLine(buildNoMarkedPageLine());
    return allFilled;
}

PhotoFileFolders photoFileFoldersOf(const Configuration &settings)
{
    return {.photos = FolderPath(settings.GraphicsPathInput),
            .thumbnails = FolderPath(settings.ThumbnailsPathInput),
            .htmlPrefix = settings.HTMLPrefix,
            .thumbnailSuffix = settings.ThumbnailSuffix,
            .fileType = settings.FileType};
}

// The files that are there at the photo pages of entries: pages a run
// writes, or wrote for a photo now gone, which the record keeps as written
// and so are never filled.
PageFiles photoPagesOf(const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders)
{
    PageFiles pages;
    for (const PhotoEntry &entry : entries) {
        if (const std::optional<FileIdentity> identity =
                fileIdentity(folders.photos.join(PageName(entry.ImageName, folders.htmlPrefix))))
            pages.insert({identity->device, identity->inode});
    }
    return pages;
}

// The entries of listText whose image name names holds, or with keep, those
// it does not; none when the list cannot be read (the list update has read
// it already, and told what it could not).
std::vector<PhotoEntry> entriesOfList(const QString &listText, const Configuration &settings, const QStringList &names,
                                      bool keep)
{
    Result<PhotoList> parse = ParsePhotoList(
        listText,
        {BoxNumber(settings.CaptionLines).value_or(0), settings.CheckIntermediate, settings.IntermediateSuffix.size()});
    if (!parse)
        return {};
    std::vector<PhotoEntry> entries = std::move(parse->entries);
    const QSet<QString> named(names.cbegin(), names.cend());
    std::erase_if(entries, [&](const PhotoEntry &entry) { return named.contains(entry.ImageName) == keep; });
    return entries;
}

// Removes the page and thumbnails of each pruned entry that the record proves
// Folvane made, each named on the output, and names the others on standard
// error, left in place. A file that an entry of the new list names stays too.
void removePrunedFiles(const std::vector<PhotoEntry> &pruned, const std::vector<PhotoEntry> &listed,
                       const PhotoFileFolders &folders, MadeRecord &record, CommandOutput &output)
{
    QStringList kept;
    for (const LeftBehindFile &file : filesOfEntries(pruned, folders, record, listed)) {
        if (file.made && removeMadeFile(record, file.path, file.photo)) {
            record.forget(file.path);
            output.appendLine(buildFileRemovedLine(file.path));
        } else {
            kept.append(file.path);
        }
    }
    if (!kept.isEmpty())
        printMessage(buildFilesKeptText(kept));
}

// Notes in the record the thumbnails the build made and, when the pages were
// written, the page of each entry, then writes the record when it changed.
// False after telling why it could not be written.
bool keepRecord(MadeRecord &record, const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders,
                const QStringList &thumbnailsMade, bool pagesWritten)
{
    const QSet<QString> made(thumbnailsMade.cbegin(), thumbnailsMade.cend());
    for (const PhotoEntry &entry : entries) {
        for (const QString &thumbnail :
             {folders.thumbnails.join(entry.ThumbName), folders.thumbnails.join(doubleSizeName(entry.ThumbName))}) {
            if (made.contains(thumbnail))
                record.noteMade(thumbnail, entry.ImageName);
        }
        if (pagesWritten)
            record.noteMade(folders.photos.join(PageName(entry.ImageName, folders.htmlPrefix)), entry.ImageName);
    }
    record.forgetGone();
    const Done saved = record.save(QString::fromLatin1(madeRecordName));
    if (!saved)
        printMessage(faultText(saved.fault()));
    return saved.ok();
}

}  // namespace

int runBuildCommand(const CommandOptions &options, const Configuration &settings)
{
    catchStopSignals();
    const std::unique_ptr<CommandOutput> output = standardOutput();
    // Whatever ends the build early, the lines of what it did so far are
    // printed, so that a script or a log learns what changed.
    bool outputFinished = false;
    const auto printLinesSoFar = qScopeGuard([&] {
        if (!outputFinished)
            output->abandon();
    });
    ProgressLine progress(QStringLiteral("Build"), !options.quiet && isatty(STDERR_FILENO));
    const QString &listPath = options.listFile;
    const TemplateFiles templates{options.pageTemplate, options.indexTemplate};

    // A template the pages would refuse stops the build before the list or a
    // thumbnail is touched.
    if (const Result<SiteTemplates> loaded = loadSiteTemplates(templates); !loaded) {
        printMessage(commandLineMessageText(TemplateNotUsable{loaded.fault()}));
        return stoppedWithMessage;
    }

    // A record that could not be replaced stops the build before the list is
    // pruned or a page written, and not only once all that is done.
    if (!madeRecordUsable(QString::fromLatin1(madeRecordName))) {
        printMessage(buildRecordNotUsableText(QString::fromLatin1(madeRecordName)));
        return stoppedWithMessage;
    }

    // The list, brought up to date or made.
    std::optional<QByteArray> oldBytes;
    Result<QByteArray> read = readWholeFile(listPath, Readable::RegularFile);
    if (read) {
        oldBytes = std::move(read).value();
    } else if (!isMissingFile(read.fault())) {
        printMessage(faultText(read.fault()));
        return stoppedWithMessage;
    }
    CollectedLines unused;
    TerminalHost listHost(liveSettingsOf(settings), unused, progress);
    const ListUpdateResult updated = updatePhotoList(settings, oldBytes, options.prune, listHost,
                                                     newBlockChoicesOf(options));
    if (updated.ending != RunResult::Ending::Finished)
        return stoppedWithMessage;
    const ListMerge &merge = updated.merge;
    const QString listText = photoListOfFileBytes(merge.bytes);
    // A photo gone from the folder keeps its block, the user's captions, but
    // is left out of every run: no page, index block or slideshow line, and
    // its neighbours link past it. Under --strict it stops the build first.
    const QStringList &gone = merge.missing;
    if (options.strict && !gone.isEmpty()) {
        printMessage(buildPhotosGoneStrictText(listPath, gone));
        return stoppedWithMessage;
    }
    // A photo page that would replace a page of the site (a photo named
    // index.jpg beside index.html) stops the build before the list or a
    // thumbnail is written, as the pages run would stop itself.
    const std::vector<RunFile> runFiles{{KeptFile::PhotoList, listPath}, {KeptFile::Configuration, options.configFile}};
    if (const std::optional<RunMessage> over = pagesOverKeptFile(settings, listText, templates, runFiles, gone)) {
        printMessage(commandLineMessageText(*over));
        return stoppedWithMessage;
    }
    if (!oldBytes || merge.changed()) {
        const Result<Placed> placed = placeFile(listPath, merge.bytes, oldBytes ? Placing::Update : Placing::New,
                                                Durability::Synced);
        if (!placed || *placed == Placed::NameTaken) {
            printMessage(placed ? listFileExistsMessage(listPath) : faultText(placed.fault()));
            return stoppedWithMessage;
        }
    }
    output->appendLine(
        buildListLine(listPath, merge.added.size(), merge.missing.size(), merge.pruned.size(), merge.kept, !oldBytes,
                      options.byDateTaken));
    if (!gone.isEmpty())
        printMessage(buildPhotosGoneText(listPath, gone));

    // The files Folvane made for the pruned photos, now that no block names them.
    const PhotoFileFolders folders = photoFileFoldersOf(settings);
    MadeRecord record = MadeRecord::read(QString::fromLatin1(madeRecordName));
    const std::vector<PhotoEntry> entries = entriesOfList(listText, settings, gone, true);
    if (oldBytes && !merge.pruned.isEmpty())
        removePrunedFiles(entriesOfList(photoListOfFileBytes(*oldBytes), settings, merge.pruned, false), entries,
                          folders, record, *output);

    // The missing thumbnails.
    CollectedLines madeLines;
    TerminalHost thumbnailsHost(liveSettingsOf(settings), madeLines, progress);
    thumbnailsHost.answerThumbnailsQuestion(
        {.make = true, .longSide = options.thumbnailSize, .jobs = options.jobs, .doubleSize = options.doubleSize});
    const ThumbnailsRunResult thumbnails = thumbnailsRun(settings, listText, thumbnailsHost, templates, gone);
    progress.clear();
    if (thumbnails.ending != RunResult::Ending::Finished) {
        keepRecord(record, entries, folders, madeLines.lines(), false);
        return stoppedStatus();
    }
    output->appendLine(buildThumbnailsLine(thumbnails.counts.made, thumbnails.counts.kept, thumbnails.counts.failed,
                                           thumbnails.doubleSizeCounts));

    // The photo pages, every image measured first, and the index code.
    CollectedLines indexLines;
    TerminalHost pagesHost(liveSettingsOf(settings), indexLines, progress);
    const RunResult pages = photoPagesRun(settings, listText, pagesHost, PagesWriting::AllMeasuredFirst, templates,
                                          runFiles, gone);
    progress.clear();
    const bool recordKept = keepRecord(record, entries, folders, madeLines.lines(), pages.finished());
    if (!pages.finished())
        return stoppedStatus();
    output->appendLine(buildPagesLine(qsizetype(entries.size()), pages.pagesUnchanged));

    // The slideshow lines, and the pages that take them.
    CollectedLines slideshowLines;
    TerminalHost slideshowHost(liveSettingsOf(settings), slideshowLines, progress);
    const bool slideshowFinished = slideshowRun(settings, listText, slideshowHost, gone).finished();
    progress.clear();
    if (!slideshowFinished)
        return stoppedStatus();
    const bool filled = fillMarkedPages(indexLines.withoutClosingLines(), slideshowLines.withoutClosingLines(),
                                        templates, photoPagesOf(entriesOfList(listText, settings, {}, true), folders),
                                        *output);
    outputFinished = true;
    if (const QString problem = output->finish(0); !problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    const bool allThumbnailsMade = thumbnails.counts.failed == 0
        && (!thumbnails.doubleSizeCounts || thumbnails.doubleSizeCounts->failed == 0);
    return filled && allThumbnailsMade && recordKept ? 0 : stoppedWithMessage;
}
