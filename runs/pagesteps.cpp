#include "runs/pagesteps.h"

#include "files/placefile.h"
#include "generate/pagenames.h"
#include "generate/photopage.h"
#include "generate/thumbnailcode.h"
#include "text/boxnumber.h"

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

}  // namespace

ImageSize measureImage(const QString &path)
{
    return imageSizeOfFile(QFile::encodeName(path).toStdString());
}

QString pagePathOf(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index)
{
    return run.photoFolder.join(plan.pageNames[index]);
}

Done writePhotoPage(const PagesRunSettings &run, const PagesRunPlan &plan, std::size_t index, const ImageSize &photo,
                    bool checkIntermediate)
{
    const PhotoEntry &entry = plan.list.entries[index];
    const PhotoPage page = photoPageOf(run, entry, photo, checkIntermediate, pageNeighbours(plan.pageNames, index));
    // Every thread that writes pages builds them all in one buffer of its own.
    thread_local QByteArray bytes;
    buildPhotoPageBytes(page, bytes);
    // A page that is there already with these very bytes is left as it is, its
    // time kept, so that what copies or builds from the gallery sees only the
    // pages that changed.
    const Result<Placed> written = updateFile(pagePathOf(run, plan, index), bytes, Durability::Unsynced);
    return written ? Done() : Done(written.fault());
}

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
