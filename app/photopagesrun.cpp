#include "app/form1.h"

#include "app/multilinebox.h"
#include "generate/indent.h"
#include "generate/pagenames.h"
#include "generate/photodirectory.h"
#include "generate/photopage.h"
#include "generate/runclosinglines.h"
#include "generate/thumbnailcode.h"
#include "generate/unmeasuredimages.h"
#include "imagesize/imagesize.h"
#include "photolist/parsephotolist.h"
#include "text/boxnumber.h"
#include "text/textfile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// The settings a run takes once, at its start.
struct PagesRunSettings {
    QString graphicsPathInput;
    QString thumbnailsPathInput;
    QString indexLink;
    QString photoPageTitle;
    QString htmlPrefix;
    QString indent;
};

// What the run knows before it writes anything: the entries and their pages.
struct PagesRunPlan {
    PhotoListParse parse;
    PageNames pageNames;
};

ImageSize measureImage(const QString &path)
{
    return imageSizeOfFile(QFile::encodeName(path).toStdString());
}

bool notMeasured(const ImageSize &size)
{
    return size.width == 0 && size.height == 0;
}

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

// The settings a run takes at its start and keeps to its end, Indent among
// them. Shows the range message and gives nullopt when the indent box has no value.
std::optional<PagesRunSettings> takeRunSettings(Form1 &form)
{
    PagesRunSettings settings{.graphicsPathInput = form.TextGraphicsPathInput->text(),
                              .thumbnailsPathInput = form.TextThumbnailsPathInput->text(),
                              .indexLink = form.TextIndexLink->text(),
                              .photoPageTitle = form.TextPhotoPageTitle->text(),
                              .htmlPrefix = form.TextHTMLPrefix->text(),
                              .indent = QString()};
    const std::optional<int> indentValue = form.numberOfBox(form.TextIndentValue);
    if (!indentValue)
        return std::nullopt;
    settings.indent = Indent(*indentValue);
    return settings;
}

// Parses the list and makes sure every entry can get a page of its own in an
// existing directory. Shows what is wrong and gives nullopt otherwise: nothing
// has been written then.
std::optional<PagesRunPlan> planRun(Form1 &form, const PagesRunSettings &settings)
{
    std::optional<PhotoListParse> parsed = form.parseFileList();
    if (!parsed)
        return std::nullopt;
    PagesRunPlan plan;
    plan.parse = std::move(*parsed);
    plan.pageNames = pageNamesOfEntries(plan.parse.entries, settings.htmlPrefix);
    QString problem = plan.pageNames.error;
    if (problem.isEmpty() && !plan.parse.entries.empty())
        problem = checkPhotoDirectory(settings.graphicsPathInput).error;
    if (!problem.isEmpty()) {
        form.showMessage(problem);
        return std::nullopt;
    }
    return plan;
}

// Writes the page of entry index + 1, whole, over any old file of its name.
FileResult WritePhotoPage(const PagesRunSettings &settings, const PagesRunPlan &plan, std::size_t index,
                          const ImageSize &photo, bool checkIntermediate)
{
    const PhotoEntry &entry = plan.parse.entries[index];
    const PhotoPage page = photoPageOf(settings, entry, photo, checkIntermediate,
                                       pageNeighbours(plan.pageNames.names, index));
    const QString path = settings.graphicsPathInput + plan.pageNames.names[index];
    const FileResult written = replaceFile(path, photoPageBytes(page), Durability::Unsynced);
    if (!written.ok())
        return {QStringLiteral("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), written.error)};
    return {};
}

// Appends the entry's block for the index page, with the web paths and the
// caption count as the boxes hold them now. A caption count that went out of
// range during the run writes the captions the entry has.
void AppendThumbnailCode(Form1 &form, const PagesRunSettings &settings, const PhotoEntry &entry,
                         const QString &pageName, const ImageSize &thumbnail)
{
    const int captionLines = BoxNumber(form.TextCaptionLines->text()).value_or(int(entry.Captions.size()));
    const ThumbnailBlock block{.indent = settings.indent,
                               .graphicsPath = form.TextGraphicsPath->text(),
                               .pageName = pageName,
                               .thumbnailPath = form.TextThumbnailPath->text(),
                               .thumbName = entry.ThumbName,
                               .width = thumbnail.width,
                               .height = thumbnail.height,
                               .altText = entry.AltText,
                               .captions = entry.Captions,
                               .captionLines = captionLines};
    for (const QString &line : thumbnailCodeLines(block))
        form.AppendOutputLine(line);
}

// Measures, writes and appends everything of entry index + 1, noting images
// that measure 0 x 0. On a failed page write nothing is appended for the entry.
FileResult runEntry(Form1 &form, const PagesRunSettings &settings, const PagesRunPlan &plan, std::size_t index,
                    UnmeasuredImages &unmeasured)
{
    const PhotoEntry &entry = plan.parse.entries[index];
    form.TextCurrentPhoto->setText(entry.ImageName);

    const QString photoPath = settings.graphicsPathInput + entry.ImageName;
    const ImageSize photo = measureImage(photoPath);
    if (notMeasured(photo))
        unmeasured.notePhoto(photoPath);
    const FileResult written = WritePhotoPage(settings, plan, index, photo, form.CheckIntermediate->isChecked());
    if (!written.ok())
        return written;

    const QString thumbnailPath = settings.thumbnailsPathInput + entry.ThumbName;
    const ImageSize thumbnail = measureImage(thumbnailPath);
    if (notMeasured(thumbnail))
        unmeasured.noteThumbnail(thumbnailPath);
    AppendThumbnailCode(form, settings, entry, plan.pageNames.names[index], thumbnail);
    return {};
}

} // namespace

void Form1::PhotoPagesRun()
{
    const std::optional<PagesRunSettings> settings = takeRunSettings(*this);
    if (!settings)
        return;
    const std::optional<PagesRunPlan> plan = planRun(*this, *settings);
    if (!plan)
        return;

    UnmeasuredImages unmeasured;
    for (std::size_t i = 0; i < plan->parse.entries.size(); ++i) {
        // A closed window ends the run here, between two whole pages.
        if (!YieldToWindow())
            return;
        const FileResult done = runEntry(*this, *settings, *plan, i, unmeasured);
        if (!done.ok()) {
            showMessage(done.error);
            return;
        }
    }

    for (const QString &line : runClosingLines(plan->parse.EntryCount()))
        AppendOutputLine(line);
    if (!unmeasured.isEmpty())
        showMessage(unmeasured.message());
}
