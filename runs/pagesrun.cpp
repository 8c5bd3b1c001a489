/*
 * Drives the photo pages run from settings and list text to the closing lines. The settings and
 * templates are gathered first, then the list is parsed into a plan of entries and page names, and
 * both are handed on unchanged to each later step. The checks come before the thumbnails and
 * pages, so a refused run ends before those steps. Faults go to the host where they are found, and
 * the helpers return nullopt only to end the run.
 */
#include "runs/pagesrun.h"

#include "files/photodirectory.h"
#include "files/samefile.h"
#include "generate/indent.h"
#include "generate/pagenames.h"
#include "generate/runclosinglines.h"
#include "runs/measurefirst.h"
#include "runs/numbersetting.h"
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
    // Indent is the one number checked here; the caption count is checked when planRun parses the
    // list.
    const std::optional<int> indentValue = numberSetting(settings.IndentValue, Setting::IndentValue, host);
    if (!indentValue)
        return std::nullopt;
    // The templates member stays empty here and is filled by photoPagesRun once they are loaded.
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
                                    RunHost &host)
{
    std::optional<PhotoList> list = parsedList(settings, listText, host);
    if (!list)
        return std::nullopt;
    Result<std::vector<QString>> pageNames = pageNamesOfEntries(list->entries, run.htmlPrefix);
    if (!pageNames.ok()) {
        host.report(ListNotUsable{pageNames.fault()});
        return std::nullopt;
    }
    // The page names were made from the list's entries, so the list is moved only after that.
    PagesRunPlan plan{std::move(*list), std::move(pageNames).value()};
    // With no entries there is no page to place, so an empty list passes whatever the photo
    // directory is like, and the run goes on to its closing lines.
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
    return std::nullopt;
}

// The page that would be written over a template in use, and that template;
// nullopt when none would.
std::optional<PageOverTemplate> pageOverTemplate(const PagesRunSettings &run, const PagesRunPlan &plan)
{
    for (const std::optional<SiteTemplate> *used : {&run.templates.page, &run.templates.index}) {
        if (!*used)
            continue;
        const QString &templatePath = (*used)->path;
        const std::optional<FileIdentity> templateFile = fileIdentity(templatePath);
        // Without this skip, a template with no identity would compare equal to a page with none,
        // since two empty optionals are equal, and the run would be refused wrongly.
        if (!templateFile)
            continue;
        // By the file, not its name: a link or a hard link of another name
        // leads to the template as surely as its own name does.
        for (std::size_t i = 0; i < plan.pageNames.size(); ++i) {
            const QString page = pagePathOf(run, plan, i);
            if (fileIdentity(page) == templateFile)
                return PageOverTemplate{page, templatePath};
        }
    }
    return std::nullopt;
}

}  // namespace

RunResult photoPagesRun(const Configuration &settings, const QString &listText, RunHost &host, PagesWriting writing,
                        const TemplateFiles &templates)
{
    std::optional<PagesRunSettings> run = takeRunSettings(settings, host);
    if (!run)
        return {RunResult::Ending::Failed};
    Result<SiteTemplates> siteTemplates = loadSiteTemplates(templates);
    if (!siteTemplates) {
        host.report(TemplateNotUsable{siteTemplates.fault()});
        return {RunResult::Ending::Failed};
    }
    // Must be in place before the overwrite check, the thumbnails and the pages, which all read
    // run->templates.
    run->templates = std::move(siteTemplates).value();
    const std::optional<PagesRunPlan> plan = planRun(settings, *run, listText, host);
    if (!plan)
        return {RunResult::Ending::Failed};
    // Needs the planned page names, and must come before the first page replaces a file.
    if (const std::optional<PageOverTemplate> over = pageOverTemplate(*run, *plan)) {
        host.report(*over);
        return {RunResult::Ending::Failed};
    }

    // Only a stop ends the run here; any other ending of the thumbnails step goes on to the pages.
    if (makeThumbnailsBeforePages(plan->list.entries, run->photoFolder, run->thumbnailFolder, host,
                                  run->templates.nameDoubleSizeThumbnail())
        == RunResult::Ending::Stopped)
        return {RunResult::Ending::Stopped};

    // Declared out here because runPageEntries reads the sizes through a pointer; left empty, it
    // gives nullptr and the images are measured as the pages go.
    std::optional<MeasuredFirst> measured;
    if (writing == PagesWriting::AllMeasuredFirst) {
        measured = measureEveryImage(*run, *plan);
        // One image at 0 x 0 is enough: 1 photo and 0 thumbnails fails the run, with
        // imagesUnmeasured set.
        if (measured->unmeasured.photos > 0 || measured->unmeasured.thumbnails > 0) {
            host.report(measured->unmeasured);
            return {RunResult::Ending::Failed, true};
        }
    }
    UnmeasuredImages unmeasured;
    const RunResult::Ending ending = runPageEntries(*run, *plan, host.fileWorkAhead(), unmeasured, host,
                                                    measured ? &measured->sizes : nullptr);
    // A stopped or failed run gets no closing lines, and the unmeasured images noted so far are
    // not told.
    if (ending != RunResult::Ending::Finished)
        return {ending};

    for (const QString &line : runClosingLines(plan->list.EntryCount()))
        host.appendOutputLine(line);
    if (run->templates.any())
        host.report(TemplatesUsed{run->templates.page ? run->templates.page->path : QString(),
                                  run->templates.index ? run->templates.index->path : QString()});
    if (!unmeasured.isEmpty())
        host.report(unmeasured.fact());
    // Unmeasured images leave the ending Finished and show only in the flag.
    return {RunResult::Ending::Finished, !unmeasured.isEmpty()};
}
