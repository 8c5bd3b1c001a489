/*
 * Puts a site's starting files on disk, configuration first, so that a refused or failed
 * configuration leaves no new pages behind. placeSiteFiles turns the settings into bytes, gathers
 * the pages as pairs of name and content, and hands them to placeNewPages, which
 * placeModernTemplates also uses for the templates alone. Only the configuration can replace a
 * file, and the returned list tells written files from kept ones.
 */
#include "runs/siteinit.h"

#include "config/configurationfile.h"
#include "files/folderpath.h"
#include "files/placefile.h"
#include "runs/sitetemplates.h"
#include "starter/moderntemplates.h"
#include "starter/starterpages.h"
#include "text/textfile.h"

#include <QFileInfo>

namespace {

// An empty folder gives the bare name, which resolves against the current folder; a slash put
// before it would point at the root instead.
QString inSite(const QString &siteFolder, QStringView name)
{
    return siteFolder.isEmpty() ? name.toString() : siteFolder + QLatin1Char('/') + name.toString();
}

// Writes each page where no file of its name is, adding it to files.
Done placeNewPages(const QString &siteFolder, const std::vector<std::pair<QString, QByteArray>> &pages,
                   std::vector<PlacedSiteFile> &files)
{
    for (const auto &[name, page] : pages) {
        const Result<Placed> placed = placeFile(inSite(siteFolder, name), page, Placing::New, Durability::Synced);
        if (!placed)
            return placed.fault();
        // A taken name is no fault here: the page is listed with written false and the loop goes
        // on.
        files.push_back({name, *placed == Placed::Written});
    }
    return {};
}

std::vector<std::pair<QString, QByteArray>> modernTemplates()
{
    return {{sitePageTemplateName, modernPageTemplate()}, {siteIndexTemplateName, modernIndexTemplate()}};
}

}  // namespace

Result<std::vector<PlacedSiteFile>> placeSiteFiles(const QString &siteFolder, const Configuration &configuration,
                                                   bool replace, StarterTemplates templates)
{
    if (const std::optional<Setting> unstorable = firstUnstorableSetting(configuration))
        return InitFault{InitFault::What::UnstorableSetting, {}, {}, {}, settingEntry(*unstorable).key.toString()};
    const QString configurationPath = inSite(siteFolder, siteConfigurationName);
    const QByteArray bytes = textFileBytes(configurationLines(configuration), Unencodable::QuestionMark);
    const Result<Placed> placed = placeFile(configurationPath, bytes, replace ? Placing::Replace : Placing::New,
                                            Durability::Synced);
    if (!placed)
        return placed.fault();
    if (*placed == Placed::NameTaken)
        return InitFault{InitFault::What::ConfigurationExists, configurationPath, {}, {}, {}};

    // A taken name has returned above, so the configuration counts as written from here on.
    std::vector<PlacedSiteFile> files{{siteConfigurationName.toString(), true}};
    std::vector<std::pair<QString, QByteArray>> pages{
        {starterIndexName.toString(), starterIndexPage(configuration.PhotoPageTitle)},
        {starterSlideshowName.toString(), starterSlideshowPage(configuration.PhotoPageTitle)},
    };
    // The modern set takes the style sheet's place and makes five files in all; otherwise there
    // are four, or three when GraphicsPathInput cannot have a name joined to it.
    if (templates == StarterTemplates::Modern) {
        for (auto &modern : modernTemplates())
            pages.push_back(std::move(modern));
    } else if (const FolderPath photos(configuration.GraphicsPathInput); photos.joinsNames()) {
        // The built-in photo pages import it from their own folder.
        pages.emplace_back(photos.join(photoPageStyleSheetName), starterPhotoStyleSheet());
    }
    // A fault drops the list, yet the files placed before it stay on disk.
    if (const Done written = placeNewPages(siteFolder, pages, files); !written)
        return written.fault();
    return files;
}

bool siteHasConfiguration(const QString &siteFolder)
{
    return QFileInfo::exists(inSite(siteFolder, siteConfigurationName));
}

Result<std::vector<PlacedSiteFile>> placeModernTemplates(const QString &siteFolder)
{
    std::vector<PlacedSiteFile> files;
    if (const Done written = placeNewPages(siteFolder, modernTemplates(), files); !written)
        return written.fault();
    return files;
}
