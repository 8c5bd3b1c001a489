#include "cli/buildcommand.h"

#include "cli/commandoutput.h"
#include "cli/stopsignals.h"
#include "cli/terminalhost.h"
#include "files/listfiles.h"
#include "files/placefile.h"
#include "files/readfile.h"
#include "files/samefile.h"
#include "generate/pagemarkers.h"
#include "generate/runclosinglines.h"
#include "messages/buildmessages.h"
#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"
#include "messages/runmessages.h"
#include "photolist/listfile.h"
#include "runs/listupdate.h"
#include "runs/pagesrun.h"
#include "runs/sitetemplates.h"
#include "runs/slideshowrun.h"
#include "runs/thumbnailsrun.h"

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

bool isMissingFile(const Fault &fault)
{
    const auto *file = std::get_if<FileFault>(&fault);
    return file && file->what == FileFault::What::CannotRead && file->systemError == ENOENT;
}

int stoppedStatus()
{
    return caughtStopSignal() != 0 ? signalBase + caughtStopSignal() : stoppedWithMessage;
}

// Whether the page is a template of the site, which is the user's own and
// never filled: the site's files, or one the options name.
bool isTemplate(const QString &page, const TemplateFiles &templates)
{
    if (page == sitePageTemplateName || page == siteIndexTemplateName)
        return true;
    for (const QString *named : {&templates.page, &templates.index}) {
        if (!named->isEmpty() && sameFile(page, *named))
            return true;
    }
    return false;
}

// The pages of the current folder, by name: its .html and .htm files, but
// for the templates.
QStringList pagesHere(const TemplateFiles &templates)
{
    QStringList pages;
    const Result<FileListing> listed = listMatchingFiles(QStringLiteral("*.htm*"));
    if (!listed)
        return pages;
    for (const QString &name : listed->names) {
        if (isTemplate(name, templates))
            continue;
        if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
            || name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
            pages.append(name);
    }
    return pages;
}

// Fills the marked pages of the current folder; false after telling why one
// could not be filled (the others are still filled).
bool fillMarkedPages(const QStringList &indexLines, const QStringList &slideshowLines, const TemplateFiles &templates,
                     CommandOutput &output)
{
    bool allFilled = true;
    bool anyMarked = false;
    for (const QString &page : pagesHere(templates)) {
        Result<QByteArray> bytes = readWholeFile(page, Readable::RegularFile);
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

}  // namespace

int runBuildCommand(const CommandOptions &options, const Configuration &settings)
{
    catchStopSignals();
    const std::unique_ptr<CommandOutput> output = standardOutput();
    ProgressLine progress(QStringLiteral("Build"), !options.quiet && isatty(STDERR_FILENO));
    const QString &listPath = options.listFile;
    const TemplateFiles templates{options.pageTemplate, options.indexTemplate};

    // A template the pages would refuse stops the build before the list or a
    // thumbnail is touched.
    if (const Result<SiteTemplates> loaded = loadSiteTemplates(templates); !loaded) {
        printMessage(commandLineMessageText(TemplateNotUsable{loaded.fault()}));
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
    const ListUpdateResult updated = updatePhotoList(settings, oldBytes, options.prune, listHost);
    if (updated.ending != RunResult::Ending::Finished)
        return stoppedWithMessage;
    const ListMerge &merge = updated.merge;
    const QString listText = photoListOfFileBytes(merge.bytes);
    // A photo page that would replace a page of the site (a photo named
    // index.jpg beside index.html) stops the build before the list or a
    // thumbnail is written, as the pages run would stop itself.
    const std::vector<RunFile> runFiles{{KeptFile::PhotoList, listPath}, {KeptFile::Configuration, options.configFile}};
    if (const std::optional<RunMessage> over = pagesOverKeptFile(settings, listText, templates, runFiles)) {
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
        buildListLine(listPath, merge.added.size(), merge.missing.size(), merge.pruned.size(), merge.kept, !oldBytes));

    // The missing thumbnails.
    CollectedLines madeLines;
    TerminalHost thumbnailsHost(liveSettingsOf(settings), madeLines, progress);
    thumbnailsHost.answerThumbnailsQuestion(
        {.make = true, .longSide = options.thumbnailSize, .jobs = options.jobs, .doubleSize = options.doubleSize});
    const ThumbnailsRunResult thumbnails = thumbnailsRun(settings, listText, thumbnailsHost, templates);
    progress.clear();
    if (thumbnails.ending != RunResult::Ending::Finished)
        return stoppedStatus();
    output->appendLine(buildThumbnailsLine(thumbnails.counts.made, thumbnails.counts.kept, thumbnails.counts.failed,
                                           thumbnails.doubleSizeCounts));

    // The photo pages, every image measured first, and the index code.
    CollectedLines indexLines;
    TerminalHost pagesHost(liveSettingsOf(settings), indexLines, progress);
    const RunResult pages = photoPagesRun(settings, listText, pagesHost, PagesWriting::AllMeasuredFirst, templates,
                                          runFiles);
    progress.clear();
    if (!pages.finished())
        return stoppedStatus();
    output->appendLine(buildPagesLine(merge.kept + merge.missing.size() + merge.added.size()));

    // The slideshow lines, and the pages that take them.
    CollectedLines slideshowLines;
    TerminalHost slideshowHost(liveSettingsOf(settings), slideshowLines, progress);
    const bool slideshowFinished = slideshowRun(settings, listText, slideshowHost).finished();
    progress.clear();
    if (!slideshowFinished)
        return stoppedStatus();
    const bool filled = fillMarkedPages(indexLines.withoutClosingLines(), slideshowLines.withoutClosingLines(),
                                        templates, *output);
    if (const QString problem = output->finish(0); !problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    const bool allThumbnailsMade = thumbnails.counts.failed == 0
        && (!thumbnails.doubleSizeCounts || thumbnails.doubleSizeCounts->failed == 0);
    return filled && allThumbnailsMade ? 0 : stoppedWithMessage;
}
