/*
 * Prepares and carries out the photo pages run. photoPagesRun first has prepareRun take the
 * settings, load the templates, parse the list and check where the pages go, so that a refusal
 * comes before anything is written. The prepared settings and plan then stay unchanged while
 * thumbnails are made, images are measured up front if asked, and runPageEntries goes through the
 * entries; the closing lines and the facts told at the end follow only a finished run.
 * pagesOverKeptFile goes through the same prepareRun with an UntoldHost, so its answer rests on
 * the same checks as the run itself.
 */
#include "runs/pagesrun.h"

#include "files/photodirectory.h"
#include "generate/indent.h"
#include "generate/pagenames.h"
#include "generate/runclosinglines.h"
#include "runs/measurefirst.h"
#include "runs/numbersetting.h"
#include "runs/pageover.h"
#include "runs/pagesahead.h"
#include "runs/pagesplan.h"
#include "runs/pagesteps.h"
#include "runs/parsedlist.h"
#include "runs/thumbnailsrun.h"
#include "runs/unmeasuredimages.h"

namespace {

// The settings the run keeps to its end, Indent among them; nullopt when the
// indent has no value.
std::optional<PagesRunSettings> takeRunSettings(const Configuration &settings, RunHost &host)
{
    const std::optional<int> indentValue = numberSetting(settings.IndentValue, Setting::IndentValue, host);
    if (!indentValue)
        return std::nullopt;
    // The templates member is left at its default here; prepareRun fills it once the templates are
    // loaded.
    return PagesRunSettings{.photoFolder = FolderPath(settings.GraphicsPathInput),
                            .thumbnailFolder = FolderPath(settings.ThumbnailsPathInput),
                            .indexLink = settings.IndexLink,
                            .photoPageTitle = settings.PhotoPageTitle,
                            .htmlPrefix = settings.HTMLPrefix,
                            .indent = Indent(*indentValue),
                            .graphicsPath = settings.GraphicsPath,
                            .thumbnailPath = settings.ThumbnailPath};
}

// Parses the list and makes sure every entry can get a page of its own in an
// existing directory; nullopt otherwise, with nothing written.
std::optional<PagesRunPlan> planRun(const Configuration &settings, const PagesRunSettings &run, const QString &listText,
                                    const QStringList &leftOut, RunHost &host)
{
    // parsedList has told the host what is wrong by the time it gives nullopt, so that is only
    // passed on.
    std::optional<PhotoList> list = parsedList(settings, listText, host, leftOut);
    if (!list)
        return std::nullopt;
    // The names come from the entries that remain after leftOut, so neighbours in pageNames are
    // neighbours among the pages written. This has to come before the list is moved into the plan.
    Result<std::vector<QString>> pageNames = pageNamesOfEntries(list->entries, run.htmlPrefix);
    if (!pageNames.ok()) {
        host.report(ListNotUsable{pageNames.fault()});
        return std::nullopt;
    }
    PagesRunPlan plan{std::move(*list), std::move(pageNames).value()};
    // An empty list gets no page and so needs no photo directory: planning succeeds even when the
    // folder is missing.
    if (plan.list.entries.empty())
        return plan;
    switch (checkPhotoDirectory(run.photoFolder)) {
    case PhotoDirectoryCheck::Usable:
        return plan;
    case PhotoDirectoryCheck::Missing:
        host.report(PhotoDirectoryMissing{run.photoFolder.text()});
        return std::nullopt;
    case PhotoDirectoryCheck::WithoutSlash:
        host.report(PhotoDirectoryWithoutSlash{run.photoFolder.text(), StoppedRun::PhotoPages});
        return std::nullopt;
    }
    // Reached only by a value outside the named cases, which then counts as unusable.
    return std::nullopt;
}

// A run ready to write: the settings it keeps and its plan.
struct PreparedRun {
    PagesRunSettings run;
    PagesRunPlan plan;
};

// Takes the settings, the templates and the plan of a run, and makes sure no
// page would be written over a file that is no photo page; nullopt after
// telling why the run cannot start, with nothing written.
std::optional<PreparedRun> prepareRun(const Configuration &settings, const QString &listText,
                                      const TemplateFiles &templates, const std::vector<RunFile> &runFiles,
                                      const QStringList &leftOut, RunHost &host)
{
    std::optional<PagesRunSettings> run = takeRunSettings(settings, host);
    if (!run)
        return std::nullopt;
    Result<SiteTemplates> siteTemplates = loadSiteTemplates(templates);
    if (!siteTemplates) {
        host.report(TemplateNotUsable{siteTemplates.fault()});
        return std::nullopt;
    }
    // Set before the check further down, since pageOverKeptFile gets the templates only through
    // run.
    run->templates = std::move(siteTemplates).value();
    std::optional<PagesRunPlan> plan = planRun(settings, *run, listText, leftOut, host);
    if (!plan)
        return std::nullopt;
    // Comes last because it needs both the photo folder in run and the page names in plan.
    if (const std::optional<RunMessage> over = pageOverKeptFile(*run, *plan, runFiles)) {
        host.report(*over);
        return std::nullopt;
    }
    return PreparedRun{std::move(*run), std::move(*plan)};
}

// A host that tells nothing, for a run prepared ahead of its time: the run
// itself tells what keeps it from starting.
class UntoldHost : public RunHost
{
public:
    std::optional<RunMessage> over;  // the file a page would be written over

    LiveSettings liveSettings() override { return {}; }
    bool takeTurn() override { return false; }
    void photoIsNext(const QString &, qsizetype, qsizetype) override {}
    void startList() override {}
    void appendToList(const QString &) override {}
    void appendOutputLine(const QString &) override {}
    void report(const RunMessage &message) override
    {
        // Other reports, such as ListNotUsable or PhotoDirectoryMissing, are dropped, so over
        // stays empty when one of those keeps the run from starting.
        if (std::holds_alternative<PageOverTemplate>(message) || std::holds_alternative<PageOverKeptFile>(message))
            over = message;
    }
};

}  // namespace

RunResult photoPagesRun(const Configuration &settings, const QString &listText, RunHost &host, PagesWriting writing,
                        const TemplateFiles &templates, const std::vector<RunFile> &runFiles,
                        const QStringList &leftOut)
{
    const std::optional<PreparedRun> prepared = prepareRun(settings, listText, templates, runFiles, leftOut, host);
    if (!prepared)
        return {RunResult::Ending::Failed};
    const PagesRunSettings &run = prepared->run;
    const PagesRunPlan &plan = prepared->plan;

    // Comes before any measuring, so that the thumbnails made here are there to be measured. Only
    // Stopped ends the run; any other ending goes on to the pages.
    if (makeThumbnailsBeforePages(plan.list.entries, run.photoFolder, run.thumbnailFolder, host,
                                  run.templates.nameDoubleSizeThumbnail())
        == RunResult::Ending::Stopped)
        return {RunResult::Ending::Stopped};

    // Declared outside the branch because runPageEntries gets a pointer to its sizes, so it must
    // live until that call returns. With AsMeasured it stays empty and the pointer is null.
    std::optional<MeasuredFirst> measured;
    if (writing == PagesWriting::AllMeasuredFirst) {
        measured = measureEveryImage(run, plan);
        // One unmeasured image of either kind is enough: 0 photos and 1 thumbnail fail the run
        // before its first page.
        if (measured->unmeasured.photos > 0 || measured->unmeasured.thumbnails > 0) {
            host.report(measured->unmeasured);
            return {RunResult::Ending::Failed, true};
        }
    }
    UnmeasuredImages unmeasured;
    qsizetype pagesUnchanged = 0;
    const RunResult::Ending ending = runPageEntries(run, plan, host.fileWorkAhead(), unmeasured, pagesUnchanged, host,
                                                    measured ? &measured->sizes : nullptr);
    // A stopped or failed run ends here without closing lines, and its result leaves out
    // unmeasured and pagesUnchanged, which may hold counts by then.
    if (ending != RunResult::Ending::Finished)
        return {ending};

    for (const QString &line : runClosingLines(plan.list.EntryCount()))
        host.appendOutputLine(line);
    // A template not in use is told as an empty path: with a page template alone, the first path
    // is filled and the second is empty.
    if (run.templates.any())
        host.report(TemplatesUsed{run.templates.page ? run.templates.page->path : QString(),
                                  run.templates.index ? run.templates.index->path : QString()});
    if (!unmeasured.isEmpty())
        host.report(unmeasured.fact());
    return {RunResult::Ending::Finished, !unmeasured.isEmpty(), pagesUnchanged};
}

std::optional<RunMessage> pagesOverKeptFile(const Configuration &settings, const QString &listText,
                                            const TemplateFiles &templates, const std::vector<RunFile> &runFiles,
                                            const QStringList &leftOut)
{
    UntoldHost untold;
    // The result is dropped, as only what untold kept matters. The answer fits a later run only if
    // that run gets the same arguments; another leftOut, for one, can change which page names are
    // checked.
    prepareRun(settings, listText, templates, runFiles, leftOut, untold);
    return untold.over;
}
