#include "runs/pageover.h"

#include "files/maderecord.h"
#include "files/readfile.h"
#include "files/samefile.h"
#include "generate/pagemarkers.h"
#include "generate/photopage.h"
#include "generate/templateentry.h"
#include "generate/templatefile.h"
#include "runs/pagesteps.h"
#include "starter/moderntemplates.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Each thread reads the pages that are there one by one; a few keep the disk busy.
constexpr int mostThreads = 8;

// A template the pages must leave alone, as it was found before the run.
struct KeptTemplate {
    QString path;
    FileIdentity file;
};

// The templates in use, and the site's own files in the current folder.
std::vector<KeptTemplate> keptTemplates(const SiteTemplates &templates)
{
    std::vector<KeptTemplate> kept;
    for (const std::optional<SiteTemplate> *used : {&templates.page, &templates.index}) {
        if (*used) {
            if (const std::optional<FileIdentity> file = fileIdentity((*used)->path))
                kept.push_back({(*used)->path, *file});
        }
    }
    for (const QString &siteName : {sitePageTemplateName, siteIndexTemplateName}) {
        if (const std::optional<FileIdentity> file = fileIdentity(siteName))
            kept.push_back({siteName, *file});
    }
    return kept;
}

// A file of the command, as it was found before the run: the file when it is
// there, and its place, where an output placed at the command's end lands.
struct KeptRunFile {
    RunFile named;
    std::optional<FileIdentity> file;
    QString name;
    std::optional<FileIdentity> folder;
};

std::vector<KeptRunFile> keptRunFiles(const std::vector<RunFile> &runFiles)
{
    std::vector<KeptRunFile> kept;
    for (const RunFile &named : runFiles) {
        if (named.path.isEmpty())
            continue;
        const QFileInfo place(named.path);
        kept.push_back({named, fileIdentity(named.path), place.fileName(), fileIdentity(place.absolutePath())});
    }
    return kept;
}

// A marker line bytes hold that pages of the template in use do not hold, or
// the empty array.
QByteArray foreignMarkerLine(const QByteArray &bytes, const QByteArrayList &templateMarkers)
{
    for (const QByteArray &marker : markerLinesIn(bytes)) {
        if (!templateMarkers.contains(marker))
            return marker;
    }
    return {};
}

// The modern template set's page template, compiled once; null should it
// not compile, which the starter tests show at once.
const PageTemplate *modernPage()
{
    static const std::optional<PageTemplate> compiled = []() -> std::optional<PageTemplate> {
        Result<PageTemplate> page = compileTemplateFile(modernPageTemplate(), templateEntryNames());
        if (!page)
            return std::nullopt;
        return std::move(page).value();
    }();
    return compiled ? &*compiled : nullptr;
}

// What the pages of one run must leave alone, as it was found before the run.
struct KeptFiles {
    std::vector<KeptTemplate> templates;
    std::vector<KeptRunFile> runFiles;
    QByteArrayList templateMarkers;  // the marker lines pages of the template in use hold
    std::optional<FileIdentity> photoFolder;
    const PageTemplate *pageTemplate = nullptr;  // the template in use, if any
    MadeRecord record;                           // the record of the files build made
};

// Whether bytes, the file at path, are shown to be a photo page: a page as
// Folvane writes it, built in or from the template in use or the modern one,
// so that a site switching between them still builds; or a file the record
// holds as it is.
bool shownPhotoPage(const KeptFiles &kept, const QString &path, const QByteArray &bytes)
{
    if (framedAsPhotoPage(bytes) || (kept.pageTemplate && kept.pageTemplate->framesPage(bytes)))
        return true;
    if (const PageTemplate *modern = modernPage(); modern && modern->framesPage(bytes))
        return true;
    return kept.record.holdsBytes(path, bytes);
}

// The fact that keeps the page at path, named pageName in the photo folder,
// from being written, if anything does.
std::optional<RunMessage> overKeptFile(const KeptFiles &kept, const QString &path, const QString &pageName,
                                       const QString &photo)
{
    const std::optional<FileIdentity> page = fileIdentity(path);
    for (const KeptTemplate &used : kept.templates) {
        if (page == used.file)
            return PageOverTemplate{path, used.path};
    }
    for (const KeptRunFile &other : kept.runFiles) {
        if ((page && page == other.file)
            || (kept.photoFolder && other.name == pageName && other.folder == kept.photoFolder))
            return PageOverKeptFile{photo, path, other.named.role};
    }
    if (!page)
        return std::nullopt;
    // A page that cannot be read is left to its write, which tells why.
    const Result<QByteArray> bytes = readWholeFile(path, Readable::RegularFile);
    if (!bytes)
        return std::nullopt;
    if (const QByteArray marker = foreignMarkerLine(*bytes, kept.templateMarkers); !marker.isEmpty())
        return PageOverKeptFile{photo, path, KeptFile::MarkedPage, marker};
    if (!shownPhotoPage(kept, path, *bytes))
        return PageOverKeptFile{photo, path, KeptFile::NotFolvanesPage};
    return std::nullopt;
}

}  // namespace

std::optional<RunMessage> pageOverKeptFile(const PagesRunSettings &run, const PagesRunPlan &plan,
                                           const std::vector<RunFile> &runFiles)
{
    if (plan.pageNames.empty())
        return std::nullopt;
    // Page names hold no "/": every page goes into the one photo folder.
    const KeptFiles kept{keptTemplates(run.templates),
                         keptRunFiles(runFiles),
                         run.templates.page ? run.templates.page->markerLines : QByteArrayList(),
                         fileIdentity(QFileInfo(pagePathOf(run, plan, 0)).absolutePath()),
                         run.templates.page ? run.templates.page->compiled.get() : nullptr,
                         MadeRecord::read(QString::fromLatin1(madeRecordName))};
    const auto overAt = [&](std::size_t i) {
        return overKeptFile(kept, pagePathOf(run, plan, i), plan.pageNames[i],
                            run.photoFolder.join(plan.list.entries[i].ImageName));
    };
    // Most pages are there on a re-run and each is read: a few threads read
    // them side by side, and the first page in list order that is kept from
    // being written is told. Every page before it has been looked at, since
    // pages are taken in order.
    const std::size_t count = plan.pageNames.size();
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> first{count};
    const auto look = [&] {
        for (std::size_t i = next.fetch_add(1); i < first.load(); i = next.fetch_add(1)) {
            if (!overAt(i))
                continue;
            std::size_t seen = first.load();
            while (i < seen && !first.compare_exchange_weak(seen, i)) {
            }
        }
    };
    const int threads = int(
        std::clamp<std::size_t>(count, 1, std::size_t(std::clamp(QThread::idealThreadCount(), 1, mostThreads))));
    std::vector<std::thread> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(look);
    look();
    for (std::thread &helper : helpers)
        helper.join();
    return first < count ? overAt(first) : std::nullopt;
}
