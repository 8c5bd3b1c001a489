#include "runs/pagesrun.h"

#include "generate/indent.h"
#include "generate/pagenames.h"
#include "files/photodirectory.h"
#include "generate/photopage.h"
#include "generate/runclosinglines.h"
#include "generate/thumbnailcode.h"
#include "imagesize/imagesize.h"
#include "runs/numbersetting.h"
#include "runs/pagesahead.h"
#include "runs/pagesplan.h"
#include "runs/parsedlist.h"
#include "runs/thumbnailsrun.h"
#include "runs/unmeasuredimages.h"
#include "text/boxnumber.h"
#include "files/placefile.h"

#include <QFile>

ImageSize measureImage(const QString &path)
{
    return imageSizeOfFile(QFile::encodeName(path).toStdString());
}

namespace {

PhotoPage photoPageOf(const PagesRunSettings &settings, const PhotoEntry &entry, const ImageSize &photo,
                      bool linkFullSize, const PageNeighbours &neighbours)
{
    PhotoPage page;
    page.title = settings.photoPageTitle;
    page.indexLink = settings.indexLink;
    page.imageName = entry.ImageName;
    page.altText = entry.AltText;
    // A box checked after the parse finds no full-size name to link to.
    if (linkFullSize && entry.hasFullSizeName)
        page.fullSizeName = entry.FullSizeName;
    page.width = photo.width;
    page.height = photo.height;
    page.previousPage = neighbours.previous;
    page.nextPage = neighbours.next;
    return page;
}

// The settings the run keeps to its end, Indent among them; nullopt when the
// indent has no value.
std::optional<PagesRunSettings> takeRunSettings(const Configuration &settings, RunHost &host)
{
    const std::optional<int> indentValue = numberSetting(settings.IndentValue, Setting::IndentValue, host);
    if (!indentValue)
        return std::nullopt;
    return PagesRunSettings{.graphicsPathInput = settings.GraphicsPathInput,
                            .thumbnailsPathInput = settings.ThumbnailsPathInput,
                            .indexLink = settings.IndexLink,
                            .photoPageTitle = settings.PhotoPageTitle,
                            .htmlPrefix = settings.HTMLPrefix,
                            .indent = Indent(*indentValue)};
}

// Parses the list and makes sure every entry can get a page of its own in an
// existing directory; nullopt otherwise, with nothing written.
std::optional<PagesRunPlan> planRun(const Configuration &settings, const PagesRunSettings &run,
                                    const QString &listText, RunHost &host)
{
    std::optional<PhotoListParse> parsed = parsedList(settings, listText, host);
    if (!parsed)
        return std::nullopt;
    PagesRunPlan plan{std::move(*parsed), {}};
    plan.pageNames = pageNamesOfEntries(plan.parse.entries, run.htmlPrefix);
    if (!plan.pageNames.ok()) {
        host.report(ListNotUsable{plan.pageNames.error});
        return std::nullopt;
    }
    if (plan.parse.entries.empty())
        return plan;
    switch (checkPhotoDirectory(FolderPath(run.graphicsPathInput))) {
    case PhotoDirectoryCheck::Usable:
        return plan;
    case PhotoDirectoryCheck::Missing:
        host.report(PhotoDirectoryMissing{run.graphicsPathInput});
        return std::nullopt;
    case PhotoDirectoryCheck::WithoutSlash:
        host.report(PhotoDirectoryWithoutSlash{run.graphicsPathInput, StoppedRun::PhotoPages});
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Done writePhotoPage(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
                          const ImageSize &photo, bool checkIntermediate)
{
    const PhotoEntry &entry = plan.parse.entries[index];
    const PhotoPage page = photoPageOf(run, entry, photo, checkIntermediate,
                                       pageNeighbours(plan.pageNames.names, index));
    // Every thread that writes pages builds them all in one buffer of its own.
    thread_local QByteArray bytes;
    buildPhotoPageBytes(page, bytes);
    // A page that is there already with these very bytes is left as it is, its
    // time kept, so that what copies or builds from the gallery sees only the
    // pages that changed.
    const Result<Placed> written = updateFile(pagePathOf(run, plan, index), bytes, Durability::Unsynced);
    return written ? Done() : Done(written.fault());
}

QString pagePathOf(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index)
{
    return run.graphicsPathInput + plan.pageNames.names[index];
}

// Appends the entry's block for the index page, with the web paths and the
// caption count as they are now. A caption count without a value writes the
// captions the entry has.
void appendThumbnailCode(const PagesRunSettings &run, const LiveSettings &live, const PhotoEntry &entry,
                         const QString &pageName, const ImageSize &thumbnail, RunHost &host)
{
    const int captionLines = BoxNumber(live.captionLines).value_or(int(entry.Captions.size()));
    const ThumbnailBlock block{.indent = run.indent,
                               .graphicsPath = live.graphicsPath,
                               .pageName = pageName,
                               .thumbnailPath = live.thumbnailPath,
                               .thumbName = entry.ThumbName,
                               .width = thumbnail.width,
                               .height = thumbnail.height,
                               .altText = entry.AltText,
                               .captions = entry.Captions,
                               .captionLines = captionLines};
    for (const QString &line : thumbnailCodeLines(block))
        host.appendOutputLine(line);
}

namespace {

// Measures, writes and appends everything of entry index + 1, noting images
// that measure 0 x 0. False when its page could not be written.
bool runEntry(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
              UnmeasuredImages &unmeasured, RunHost &host)
{
    const PhotoEntry &entry = plan.parse.entries[index];
    const LiveSettings live = host.liveSettings();

    const QString photoPath = run.graphicsPathInput + entry.ImageName;
    const ImageSize photo = measureImage(photoPath);
    if (notMeasured(photo))
        unmeasured.notePhoto(photoPath);
    const Done written = writePhotoPage(run, plan, index, photo, live.checkIntermediate);
    if (!written.ok()) {
        host.report(PageNotWritten{pagePathOf(run, plan, index), std::get<FileFault>(written.fault())});
        return false;
    }

    const QString thumbnailPath = run.thumbnailsPathInput + entry.ThumbName;
    const ImageSize thumbnail = measureImage(thumbnailPath);
    if (notMeasured(thumbnail))
        unmeasured.noteThumbnail(thumbnailPath);
    appendThumbnailCode(run, live, entry, plan.pageNames.names[index], thumbnail, host);
    return true;
}

// Each entry's file work on the run's own thread, between two turns.
RunResult::Ending runEntriesInTurn(const PagesRunSettings &run, const PagesRunPlan &plan,
                                   UnmeasuredImages &unmeasured, RunHost &host)
{
    for (std::size_t i = 0; i < plan.parse.entries.size(); ++i) {
        // A stop ends the run here, between two whole pages.
        if (!host.takeTurn())
            return RunResult::Ending::Stopped;
        host.photoIsNext(plan.parse.entries[i].ImageName, qsizetype(i), plan.parse.EntryCount());
        if (!runEntry(run, plan, i, unmeasured, host))
            return RunResult::Ending::Failed;
    }
    return RunResult::Ending::Finished;
}

} // namespace

RunResult photoPagesRun(const Configuration &settings, const QString &listText, RunHost &host)
{
    const std::optional<PagesRunSettings> run = takeRunSettings(settings, host);
    if (!run)
        return {RunResult::Ending::Failed};
    const std::optional<PagesRunPlan> plan = planRun(settings, *run, listText, host);
    if (!plan)
        return {RunResult::Ending::Failed};

    if (makeThumbnailsBeforePages(plan->parse.entries, FolderPath(run->graphicsPathInput),
                                  FolderPath(run->thumbnailsPathInput), host)
        == RunResult::Ending::Stopped)
        return {RunResult::Ending::Stopped};

    UnmeasuredImages unmeasured;
    const FileWorkAhead ahead = host.fileWorkAhead();
    const RunResult::Ending ending = ahead.entries > 0 ? runEntriesAhead(*run, *plan, ahead, unmeasured, host)
                                                       : runEntriesInTurn(*run, *plan, unmeasured, host);
    if (ending != RunResult::Ending::Finished)
        return {ending};

    for (const QString &line : runClosingLines(plan->parse.EntryCount()))
        host.appendOutputLine(line);
    if (!unmeasured.isEmpty())
        host.report(unmeasured.fact());
    return {RunResult::Ending::Finished, !unmeasured.isEmpty()};
}
