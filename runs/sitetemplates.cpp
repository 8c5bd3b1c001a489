/*
 * Loads the page and index templates a run uses, each from the file that was named or else from
 * the site's own file. A template that is absent is an empty optional, not a fault; one that
 * cannot be read or compiled is a fault and ends the loading.
 */
#include "runs/sitetemplates.h"

#include "files/newfile.h"
#include "files/readfile.h"
#include "generate/templateentry.h"
#include "generate/templatefile.h"

namespace {

// The template named, or the site's own when none is; nullopt when neither is there.
Result<std::optional<SiteTemplate>> loadTemplate(const QString &named, const QString &siteName)
{
    // Only the site's own file may be missing quietly. A named file goes straight to the read, so
    // its failure is told instead of passing for no template.
    if (named.isEmpty() && !nameTaken(siteName))
        return std::optional<SiteTemplate>();
    const QString path = named.isEmpty() ? siteName : named;
    const Result<QByteArray> bytes = readWholeFile(path, Readable::RegularFile, templateFileLimit);
    if (!bytes)
        return bytes.fault();
    Result<PageTemplate> compiled = compileTemplateFile(*bytes, templateEntryNames());
    if (!compiled) {
        // The compiler gets bytes and no path, so the file is named here. std::get throws if the
        // fault is of another kind, so compileTemplateFile must fail with a PageFault only.
        PageFault fault = std::get<PageFault>(compiled.fault());
        fault.path = path;
        return fault;
    }
    return std::optional<SiteTemplate>(
        SiteTemplate{path, std::make_shared<const PageTemplate>(std::move(compiled).value())});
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
