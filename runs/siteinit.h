// `folvane init`: a site's configuration chosen from the folders that are
// there, and the files that start the site, written without a window.
#pragma once

#include "config/configuration.h"
#include "config/settingstable.h"
#include "faults/result.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

// The configuration file that the commands and the window read in a site's folder.
inline constexpr QStringView siteConfigurationName = u"FVNDefault.ini";
// The names of the starter pages, in the order they are written.
inline constexpr QStringView starterIndexName = u"index.html";
inline constexpr QStringView starterSlideshowName = u"slideshow.html";
// The templates that placeSiteFiles writes after the starter pages: none, or
// the modern set (starter/moderntemplates.h) as the site's FVNPage.html and
// FVNIndex.html (runs/sitetemplates.h).
enum class StarterTemplates { None, Modern };

// The photo list that `folvane build` reads in a site's folder, as the site's
// commands name it.
inline constexpr QStringView siteListName = u"photos.txt";
// The style sheet that the built-in photo pages import from the photo folder.
inline constexpr QStringView photoPageStyleSheetName = u"wex.photos.css";

// Why a setting got its value, as a fact for messages/ to word.
struct SiteChoice {
    enum class Why {
        PhotosNamed,              // GraphicsPathInput: the folder --photos names; count: its photos
        PhotosHere,               // GraphicsPathInput: the site folder holds count photos
        MostPhotos,               // GraphicsPathInput: the sub-folder with the most photos, count
        WebPathOfPhotos,          // GraphicsPath: GraphicsPathInput as a web path
        ThumbnailFolderThere,     // ThumbnailsPathInput: the photo folder's own; count: files in it
        ThumbnailFolderNew,       // ThumbnailsPathInput: none yet, so thumbnails/ in the photo folder
        WebPathOfThumbnails,      // ThumbnailPath: ThumbnailsPathInput as a web path
        SuffixOfThumbnails,       // ThumbnailSuffix: count of the photos have a thumbnail named with it
        NoThumbnailsOfPhotos,     // ThumbnailSuffix: no thumbnail there has a photo's name
        ThumbnailsShareNoSuffix,  // ThumbnailSuffix: thumbnails there are named in more than one way
        SuffixWouldSplitName,     // ThumbnailSuffix: none, as "_t" would split name (a .webp or .jpeg) wrongly
        MostCommonExtension,      // FileType: count of the of photos have it
        KindsOfPhotos,            // FileType: a pattern per kind, the most common first; kinds: each with its count
        NameOfPhotoFolder,        // PhotoPageTitle: the photo folder's name
        NameOfSiteFolder,         // PhotoPageTitle: the site folder's name, the photos being at its top
        IndexFromPhotoFolder,     // IndexLink: the site's index page as the photo pages link it
        CameraPrefix,             // PrefixLength: every photo name starts so; name: the first one's prefix
        NoCameraPrefix,           // PrefixLength: the names share no camera prefix
        StartingValue,            // a value every new site starts with
    };
    SiteChoice(Setting setting = Setting::FileType, Why why = Why::StartingValue, qsizetype count = 0, qsizetype of = 0,
               QString name = {})
        : setting(setting)
        , why(why)
        , count(count)
        , of(of)
        , name(std::move(name))
    {
    }
    Setting setting;
    Why why;
    qsizetype count = 0;
    qsizetype of = 0;
    QString name;
    // KindsOfPhotos: each kind (".png") with how many photos are of it, in FileType's order.
    std::vector<std::pair<QString, qsizetype>> kinds = {};
};

// A site's chosen configuration and why each setting got its value.
struct SiteSettings {
    Configuration configuration;
    std::vector<SiteChoice> choices;  // one per setting, in the file's order
    // The sub-folders that hold photos but were not chosen, a configuration
    // line being unable to hold their names; each ends in "/".
    QStringList foldersLeftOut = {};
};

// Chooses the settings of the site in siteFolder (the current folder when it
// is empty): the photo folder is photosFolder when given (relative to the
// site, or absolute), else the site folder when it holds photos, else the
// direct sub-folder holding the most (a tie goes to the first by name) among
// those whose names a configuration line can hold (configurationLineCanHold);
// the others with photos are in foldersLeftOut. Only the site folder, its
// direct sub-folders, and the photo folder with its thumbnail folder are
// listed. Fails with an InitFault NoPhotos that says where it looked (and
// which folders it left out), an InitFault UnstorableFolderName when the
// folder --photos names, or the site folder holding the photos, has a name
// that a setting would hold and a configuration line cannot, or with the
// FileFault of a folder that cannot be listed.
Result<SiteSettings> chooseSiteSettings(const QString &siteFolder, const QString &photosFolder);

// A file that placeSiteFiles wrote, or kept since one of its name was there.
struct PlacedSiteFile {
    QString name;
    bool written = false;
};

// Writes the configuration file in siteFolder (the current folder when empty)
// as the window saves one, then each starter page, titled PhotoPageTitle, then
// the built-in photo pages' style sheet in GraphicsPathInput, or with
// StarterTemplates::Modern (whose pages need none) each file of the modern
// template set instead, where no file of its name is. The configuration file replaces one only when
// replace is true: else one that is there is an InitFault ConfigurationExists
// and nothing is written. A setting that a configuration file cannot store is
// an InitFault UnstorableSetting, and nothing is written; a write that fails is
// its FileFault, the files before it written. On success the files in order:
// the configuration file, index.html, slideshow.html, then wex.photos.css as
// GraphicsPathInput joins it, or FVNPage.html and FVNIndex.html with the
// modern set.
Result<std::vector<PlacedSiteFile>> placeSiteFiles(const QString &siteFolder, const Configuration &configuration,
                                                   bool replace, StarterTemplates templates = StarterTemplates::None);

// Whether siteFolder (the current folder when empty) holds a configuration file.
bool siteHasConfiguration(const QString &siteFolder);

// Writes the modern template set alone in siteFolder (the current folder when
// empty), for a site that has its configuration and pages already: each file
// where no file of its name is. A write that fails is its FileFault, the files
// before it written. On success FVNPage.html and FVNIndex.html, in order.
Result<std::vector<PlacedSiteFile>> placeModernTemplates(const QString &siteFolder);
