#include "runs/siteinit.h"

#include "config/configurationfile.h"
#include "files/placefile.h"
#include "runs/sitetemplates.h"
#include "starter/moderntemplates.h"
#include "starter/starterpages.h"
#include "text/textfile.h"

namespace {

QString inSite(const QString &siteFolder, QStringView name)
{
    return siteFolder.isEmpty() ? name.toString() : siteFolder + QLatin1Char('/') + name.toString();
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

    std::vector<PlacedSiteFile> files{{siteConfigurationName.toString(), true}};
    std::vector<std::pair<QStringView, QByteArray>> pages{
        {starterIndexName, starterIndexPage(configuration.PhotoPageTitle)},
        {starterSlideshowName, starterSlideshowPage(configuration.PhotoPageTitle)},
    };
    if (templates == StarterTemplates::Modern) {
        pages.emplace_back(sitePageTemplateName, modernPageTemplate());
        pages.emplace_back(siteIndexTemplateName, modernIndexTemplate());
    }
    for (const auto &[name, page] : pages) {
        const Result<Placed> pagePlaced = placeFile(inSite(siteFolder, name), page, Placing::New, Durability::Synced);
        if (!pagePlaced)
            return pagePlaced.fault();
        files.push_back({name.toString(), *pagePlaced == Placed::Written});
    }
    return files;
}
