#include "runs/pagesteps.h"

#include "files/placefile.h"
#include "generate/pagenames.h"
#include "generate/photopage.h"
#include "generate/templateentry.h"
#include "generate/thumbnailcode.h"
#include "text/boxnumber.h"
#include "text/textfile.h"

#include <QFile>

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

// What a site's template shows of entry index + 1, with every caption line
// the entry has and the web paths as the run took them.
TemplateEntry templateEntryOf(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
                              const EntrySizes &sizes, bool linkFullSize)
{
    const std::vector<PhotoEntry> &entries = plan.list.entries;
    const PhotoEntry &entry = entries[index];
    const PageNeighbours neighbours = pageNeighbours(plan.pageNames, index);
    TemplateEntry shown{.title = run.photoPageTitle,
                        .indexLink = run.indexLink,
                        .indent = run.indent,
                        .imageName = entry.ImageName,
                        .altText = entry.AltText,
                        .width = sizes.photo.width,
                        .height = sizes.photo.height,
                        .thumbName = entry.ThumbName,
                        .thumbWidth = sizes.thumbnail.width,
                        .thumbHeight = sizes.thumbnail.height,
                        .captions = entry.Captions,
                        .pageName = plan.pageNames[index],
                        .graphicsPath = run.graphicsPath,
                        .thumbnailPath = run.thumbnailPath,
                        .number = qsizetype(index) + 1,
                        .count = qsizetype(entries.size()),
                        .previousPage = neighbours.previous,
                        .nextPage = neighbours.next};
    if (linkFullSize && entry.hasFullSizeName)
        shown.fullSizeName = entry.FullSizeName;
    if (index > 0)
        shown.previousImage = entries[index - 1].ImageName;
    if (index + 1 < entries.size())
        shown.nextImage = entries[index + 1].ImageName;
    return shown;
}

// The lines of the site's index block for one entry: the filled text split at
// its line breaks, the break that ends its last line ending no further line.
QStringList templateBlockLines(const PageTemplate &block, const TemplateEntry &shown)
{
    QByteArray bytes;
    appendTemplateEntry(block, shown, bytes);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

}  // namespace

ImageSize measureImage(const QString &path)
{
    return imageSizeOfFile(QFile::encodeName(path).toStdString());
}

QString pagePathOf(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index)
{
    return run.photoFolder.join(plan.pageNames[index]);
}

Result<Placed> writePhotoPage(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
                              const EntrySizes &sizes, bool checkIntermediate)
{
    // Every thread that writes pages builds them all in one buffer of its own.
    thread_local QByteArray bytes;
    if (run.templates.page) {
        bytes.truncate(0);
        appendTemplateEntry(*run.templates.page->compiled, templateEntryOf(run, plan, index, sizes, checkIntermediate),
                            bytes);
    } else {
        const PhotoEntry &entry = plan.list.entries[index];
        buildPhotoPageBytes(
            photoPageOf(run, entry, sizes.photo, checkIntermediate, pageNeighbours(plan.pageNames, index)), bytes);
    }
    // A page that is there already with these very bytes is left as it is, its
    // time kept, so that what copies or builds from the gallery sees only the
    // pages that changed.
    return updateFile(pagePathOf(run, plan, index), bytes, Durability::Unsynced);
}

void appendThumbnailCode(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index,
                         const LiveSettings &live, const EntrySizes &sizes, RunHost &host)
{
    const PhotoEntry &entry = plan.list.entries[index];
    const int captionLines = BoxNumber(live.captionLines).value_or(int(entry.Captions.size()));
    if (run.templates.index) {
        TemplateEntry shown = templateEntryOf(run, plan, index, sizes, live.checkIntermediate);
        shown.graphicsPath = live.graphicsPath;
        shown.thumbnailPath = live.thumbnailPath;
        // A caption count raised after the list was parsed must not ask for
        // lines the entry does not have.
        shown.captions = entry.Captions.first(qBound(qsizetype(0), qsizetype(captionLines), entry.Captions.size()));
        for (const QString &line : templateBlockLines(*run.templates.index->compiled, shown))
            host.appendOutputLine(line);
        return;
    }
    const ThumbnailBlock block{.indent = run.indent,
                               .graphicsPath = live.graphicsPath,
                               .pageName = plan.pageNames[index],
                               .thumbnailPath = live.thumbnailPath,
                               .thumbName = entry.ThumbName,
                               .width = sizes.thumbnail.width,
                               .height = sizes.thumbnail.height,
                               .altText = entry.AltText,
                               .captions = entry.Captions,
                               .captionLines = captionLines};
    for (const QString &line : thumbnailCodeLines(block))
        host.appendOutputLine(line);
}
