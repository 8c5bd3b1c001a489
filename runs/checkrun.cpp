#include "runs/checkrun.h"

#include "files/folderpath.h"
#include "files/listfiles.h"
#include "generate/pagename.h"
#include "generate/pagenames.h"
#include "imagesize/imagesize.h"
#include "photolist/photoblock.h"
#include "runs/checkmetadata.h"
#include "runs/parsedlist.h"
#include "runs/photofolderlisting.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

using What = GalleryProblem::What;

GalleryProblem problemOf(What what, const QString &path, qsizetype entry = 0)
{
    GalleryProblem problem;
    problem.what = what;
    problem.path = path;
    problem.entry = entry;
    return problem;
}

// What a file's metadata gives away, or with tellFault that it cannot be
// read. A file that is not there, or whose format has no metadata, gives
// nothing here.
void checkMetadata(const MetadataResult &metadata, const QString &path, qsizetype entry, bool tellFault,
                   std::vector<GalleryProblem> &problems)
{
    if (const auto *read = std::get_if<PhotoMetadata>(&metadata)) {
        if (read->privacy.any()) {
            GalleryProblem problem = problemOf(What::MetadataGivesAway, path, entry);
            problem.privacy = read->privacy;
            problems.push_back(std::move(problem));
        }
        return;
    }
    const MetadataFault &fault = std::get<MetadataFault>(metadata);
    using Why = MetadataFault::What;
    if (tellFault && (fault.what == Why::Unreadable || fault.what == Why::TooMuchToHold)) {
        GalleryProblem problem = problemOf(What::MetadataNotRead, path, entry);
        problem.metadataFault = fault;
        problems.push_back(std::move(problem));
    }
}

// encodeName turns the path into the bytes that the file system's functions take, which the
// imagesize functions get as a std::string.
std::string localName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Missing, there but not sized, or nothing wrong.
std::optional<What> imageProblem(const QString &path, What missing, What notMeasured)
{
    // A default ImageSize counts as not measured. Only then is the file looked for, to tell a file
    // that is missing from one that is there without a readable size.
    if (imageSizeOfFile(localName(path)) != ImageSize{})
        return std::nullopt;
    return QFileInfo::exists(path) ? notMeasured : missing;
}

// The checks of one entry that need no other entry.
void checkEntry(const PhotoEntry &entry, qsizetype number, const EntryMetadata &metadata, const FolderPath &photos,
                const FolderPath &thumbnails, std::vector<GalleryProblem> &problems)
{
    const QString photo = photos.join(entry.ImageName);
    const std::optional<What> photoProblem = imageProblem(photo, What::PhotoMissing, What::PhotoNotMeasured);
    if (photoProblem)
        problems.push_back(problemOf(*photoProblem, photo, number));
    // A photo that cannot be measured is told so already, with no word on
    // its metadata too.
    checkMetadata(metadata.photo, photo, number, !photoProblem, problems);
    // The full-size original that the photo page links beside the photo.
    if (metadata.original)
        checkMetadata(*metadata.original, photos.join(entry.FullSizeName), number, true, problems);
    const QString thumbnail = thumbnails.join(entry.ThumbName);
    if (const std::optional<What> problem = imageProblem(thumbnail, What::ThumbnailMissing, What::ThumbnailNotMeasured))
        problems.push_back(problemOf(*problem, thumbnail, number));
    if (entry.AltText.contains(QLatin1Char('"')))
        problems.push_back(problemOf(What::QuoteInAltText, photo, number));
}

// The files of the folder that match FileType and that no entry names, then
// the photos that FileType leaves out by their kind and no entry names, then
// the entries' photos that FileType leaves out (namedOutside, with fileType).
// A thumbnail kept in the photo folder is no photo of its own.
void checkFolder(const PhotoFolderListing &folder, const OtherKindsOfPhotos &otherKinds,
                 const QStringList &namedOutside, const QString &fileType, const std::vector<PhotoEntry> &entries,
                 const FolderPath &photos, const FolderPath &thumbnails, std::vector<GalleryProblem> &problems)
{
    QSet<QString> named;
    named.reserve(qsizetype(entries.size()) * 2);
    for (const PhotoEntry &entry : entries) {
        named.insert(entry.ImageName);
        if (thumbnails.text() == photos.text())
            named.insert(entry.ThumbName);
    }
    const ListableNames &names = folder.names;
    for (const QString &name : names.listed) {
        if (!named.contains(name))
            problems.push_back(problemOf(What::NotInList, photos.join(name)));
    }
    for (const QStringList *unlisted : {&names.leftOut, &folder.listing.invalidNames}) {
        for (const QString &name : *unlisted)
            problems.push_back(problemOf(What::NameNotListable, photos.join(name)));
    }
    for (const QString &name : otherKinds.names) {
        if (named.contains(name))
            continue;
        GalleryProblem leftOut = problemOf(What::OtherKind, photos.join(name));
        leftOut.fileType = otherKinds.takingThemIn;
        problems.push_back(std::move(leftOut));
    }
    if (namedOutside.isEmpty())
        return;
    QHash<QString, qsizetype> firstEntry;
    for (qsizetype k = qsizetype(entries.size()); k > 0; --k)
        firstEntry.insert(entries[std::size_t(k - 1)].ImageName, k);
    for (const QString &name : namedOutside) {
        GalleryProblem outside = problemOf(What::NamedOutsideFileType, photos.join(name), firstEntry.value(name));
        outside.fileType = fileTypeTakingIn(fileType, {name});
        problems.push_back(std::move(outside));
    }
}

// The pages and thumbnails of photos that are gone.
void checkLeftBehind(const Configuration &settings, const std::vector<PhotoEntry> &entries,
                     std::vector<GalleryProblem> &problems)
{
    const PhotoFileFolders folders{FolderPath(settings.GraphicsPathInput), FolderPath(settings.ThumbnailsPathInput),
                                   settings.HTMLPrefix, settings.ThumbnailSuffix, settings.FileType};
    const MadeRecord record = MadeRecord::read(QString::fromLatin1(madeRecordName));
    for (LeftBehindFile &file : filesLeftBehind(entries, folders, record)) {
        GalleryProblem problem = problemOf(What::LeftBehind, file.path, file.entry);
        problem.leftBehind = std::move(file);
        problems.push_back(std::move(problem));
    }
}

}  // namespace

std::optional<GalleryCheck> checkGallery(const Configuration &settings, const QString &listText, RunHost &host)
{
    const std::optional<QString> pattern = photoFolderPattern(settings, host);
    if (!pattern)
        return std::nullopt;
    const std::optional<PhotoList> list = parsedList(settings, listText, host);
    if (!list)
        return std::nullopt;
    const std::optional<PhotoFolderListing> folder = listPhotoFolder(*pattern, host);
    if (!folder)
        return std::nullopt;
    const FolderPath photos(settings.GraphicsPathInput);
    const FolderPath thumbnails(settings.ThumbnailsPathInput);

    const std::vector<EntryMetadata> metadata = readEntriesMetadata(list->entries, photos);
    GalleryCheck check;
    // Every pair of entries that would share a page, each told at the later one.
    QHash<QString, qsizetype> firstWithPage;
    firstWithPage.reserve(list->EntryCount());
    bool pagesShared = false;
    for (qsizetype k = 0; k < list->EntryCount(); ++k) {
        const PhotoEntry &entry = list->entries[std::size_t(k)];
        const qsizetype number = k + 1;
        host.photoIsNext(entry.ImageName, k, list->EntryCount());
        checkEntry(entry, number, metadata[std::size_t(k)], photos, thumbnails, check.problems);
        if (entry.ImageName.size() < 3)
            continue;
        const QString page = PageName(entry.ImageName, settings.HTMLPrefix);
        const auto first = firstWithPage.constFind(page);
        if (first == firstWithPage.cend()) {
            firstWithPage.insert(page, number);
            continue;
        }
        pagesShared = true;
        GalleryProblem shared = problemOf(What::SharedPage, photos.join(entry.ImageName), number);
        shared.otherEntry = first.value();
        shared.otherPath = photos.join(list->entries[std::size_t(first.value() - 1)].ImageName);
        shared.pageName = photos.join(page);
        check.problems.push_back(std::move(shared));
    }
    host.photoIsNext(QString(), list->EntryCount(), list->EntryCount());
    // The page faults the pages run would stop at, but for the shared pages
    // told above one by one.
    if (!pagesShared) {
        const Result<std::vector<QString>> pages = pageNamesOfEntries(list->entries, settings.HTMLPrefix);
        if (const ListFault *fault = pages ? nullptr : std::get_if<ListFault>(&pages.fault())) {
            // A page named like a photo is the page of the other entry.
            const bool likePhoto = fault->what == ListFault::What::PageNamedLikePhoto;
            GalleryProblem refused = problemOf(What::PageRefused,
                                               photos.join(likePhoto ? fault->otherImageName : fault->imageName),
                                               likePhoto ? fault->otherEntry : fault->entry);
            refused.pageFault = *fault;
            if (likePhoto)
                refused.pageFault.pageName = photos.join(fault->pageName);
            check.problems.push_back(std::move(refused));
        }
    }
    QStringList imageNames;
    imageNames.reserve(list->EntryCount());
    for (const PhotoEntry &entry : list->entries)
        imageNames.append(entry.ImageName);
    checkFolder(*folder, photosOfOtherKinds(*folder, settings), namedPhotosOutsideFileType(settings, imageNames),
                settings.FileType, list->entries, photos, thumbnails, check.problems);
    checkLeftBehind(settings, list->entries, check.problems);
    return check;
}
