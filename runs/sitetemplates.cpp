#include "runs/sitetemplates.h"

#include "files/newfile.h"
#include "files/readfile.h"
#include "generate/pagemarkers.h"
#include "generate/templateentry.h"
#include "generate/templatefile.h"

namespace {

// The template named, or the site's own when none is; nullopt when neither is there.
Result<std::optional<SiteTemplate>> loadTemplate(const QString &named, const QString &siteName)
{
    if (named.isEmpty() && !nameTaken(siteName))
        return std::optional<SiteTemplate>();
    const QString path = named.isEmpty() ? siteName : named;
    // A file the user names is read as named; one found in the site's folder
    // only when it lies there, so that a link another may have put there
    // cannot publish a private file in every page.
    const Readable readable = named.isEmpty() ? Readable::RegularFileInItsFolder : Readable::RegularFile;
    const Result<QByteArray> bytes = readWholeFile(path, readable, templateFileLimit);
    if (!bytes)
        return bytes.fault();
    Result<PageTemplate> compiled = compileTemplateFile(*bytes, templateEntryNames());
    if (!compiled) {
        PageFault fault = std::get<PageFault>(compiled.fault());
        fault.path = path;
        return fault;
    }
    return std::optional<SiteTemplate>(
        SiteTemplate{path, std::make_shared<const PageTemplate>(std::move(compiled).value()), markerLinesIn(*bytes)});
}

}  // namespace

bool SiteTemplates::nameDoubleSizeThumbnail() const
{
    // An absent template counts as not naming the copy, and is tested before it is dereferenced.
    return (page && namesDoubleSizeThumbnail(*page->compiled)) || (index && namesDoubleSizeThumbnail(*index->compiled));
}

Result<SiteTemplates> loadSiteTemplates(const TemplateFiles &files)
{
    Result<std::optional<SiteTemplate>> page = loadTemplate(files.page, sitePageTemplateName);
    if (!page)
        return page.fault();
    Result<std::optional<SiteTemplate>> index = loadTemplate(files.index, siteIndexTemplateName);
    if (!index)
        return index.fault();
    return SiteTemplates{std::move(page).value(), std::move(index).value()};
}

bool siteTemplatesNameDoubleSizeThumbnail(const TemplateFiles &files)
{
    // Reads and compiles both templates anew at each call and drops them afterwards. A template
    // that fails to load gives false, and its fault is not passed on.
    const Result<SiteTemplates> templates = loadSiteTemplates(files);
    return templates && templates->nameDoubleSizeThumbnail();
}
