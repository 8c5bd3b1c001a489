#include "runs/leftbehind.h"

#include "files/listfiles.h"
#include "generate/doublesizename.h"
#include "generate/pagename.h"
#include "photolist/photoblock.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

using Kind = LeftBehindFile::Kind;

// A file, or a link that leads to one: what a page or a thumbnail would be.
bool fileThere(const QString &path)
{
    return QFileInfo(path).isFile();
}

// The photo's files as Folvane names them, whether they are there or not.
struct NamedFile {
    Kind kind;
    QString path;
};

std::vector<NamedFile> namedFilesOf(const QString &imageName, const QString &thumbName, const PhotoFileFolders &folders)
{
    std::vector<NamedFile> files;
    // An image name of fewer than three characters has no page.
    if (imageName.size() >= 3)
        files.push_back({Kind::Page, folders.photos.join(PageName(imageName, folders.htmlPrefix))});
    files.push_back({Kind::Thumbnail, folders.thumbnails.join(thumbName)});
    files.push_back({Kind::DoubleSizeThumbnail, folders.thumbnails.join(doubleSizeName(thumbName))});
    return files;
}

void appendFilesThere(const PhotoEntry &entry, qsizetype number, const PhotoFileFolders &folders,
                      const MadeRecord &record, const QSet<QString> &skipped, QSet<QString> &told,
                      std::vector<LeftBehindFile> &files)
{
    for (NamedFile &named : namedFilesOf(entry.ImageName, entry.ThumbName, folders)) {
        const QString key = QDir::cleanPath(named.path);
        if (skipped.contains(key) || told.contains(key) || !fileThere(named.path))
            continue;
        told.insert(key);
        const bool made = record.provesMade(named.path, entry.ImageName);
        files.push_back({named.kind, std::move(named.path), entry.ImageName, number, made});
    }
}

// The thumbnail whose @2x copy name is, if name is one.
std::optional<QString> undoubledName(const QString &name)
{
    const qsizetype mark = name.lastIndexOf(QLatin1String("@2x"));
    if (mark < 0)
        return std::nullopt;
    QString thumbnail = name.first(mark) + name.sliced(mark + 3);
    if (doubleSizeName(thumbnail) != name)
        return std::nullopt;
    return thumbnail;
}

// The photo whose thumbnail thumbName is by its name (thumbNameOf taken back),
// if it is one: the suffix stands before the name's extension or before its
// last four characters, and thumbNameOf of the photo must give the name again.
std::optional<QString> photoOfThumbnail(const QString &thumbName, const QString &suffix)
{
    constexpr qsizetype lastCharacters = 4;
    for (const qsizetype cut : {thumbName.lastIndexOf(QLatin1Char('.')), thumbName.size() - lastCharacters}) {
        if (cut < suffix.size())
            continue;
        const QStringView base = QStringView(thumbName).first(cut);
        if (!base.endsWith(suffix))
            continue;
        QString photo = base.chopped(suffix.size()).toString() + thumbName.sliced(cut);
        if (thumbNameOf(photo, suffix) == thumbName)
            return photo;
    }
    return std::nullopt;
}

Kind kindOfRecorded(const QString &path, const QString &photo, const PhotoFileFolders &folders)
{
    if (photo.size() >= 3 && path == QDir::cleanPath(folders.photos.join(PageName(photo, folders.htmlPrefix))))
        return Kind::Page;
    return undoubledName(QFileInfo(path).fileName()) ? Kind::DoubleSizeThumbnail : Kind::Thumbnail;
}

// Whether path, as the record holds it, names a file of the photo or the
// thumbnail folder: a record line edited to name any other file (a page
// beside the site, an absolute path) is none of the site's to remove.
bool inPhotoFileFolders(const QString &path, const PhotoFileFolders &folders)
{
    const QString folder = QFileInfo(path).path();
    return folder == QDir::cleanPath(folders.photos.join(u"."))
        || folder == QDir::cleanPath(folders.thumbnails.join(u"."));
}

// What the site's photos and blocks hold on to.
struct Claimed {
    QSet<QString> photosNamed;  // every block's image name
    QSet<QString> files;        // every block's photo, and the page and thumbnails of a block whose photo is there
};

Claimed claimedBy(const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders,
                  const std::vector<bool> &photoThere)
{
    Claimed claimed;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const PhotoEntry &entry = entries[k];
        claimed.photosNamed.insert(entry.ImageName);
        claimed.files.insert(QDir::cleanPath(folders.photos.join(entry.ImageName)));
        if (!photoThere[k])
            continue;
        for (const NamedFile &named : namedFilesOf(entry.ImageName, entry.ThumbName, folders))
            claimed.files.insert(QDir::cleanPath(named.path));
    }
    return claimed;
}

// Whether photo is gone: no block names it and the photo folder does not hold it.
bool photoGone(const QString &photo, const Claimed &claimed, const PhotoFileFolders &folders)
{
    return !claimed.photosNamed.contains(photo) && !QFileInfo::exists(folders.photos.join(photo));
}

// The files of the thumbnail folder named as thumbnails of photos that are
// gone and of the photos' kind, with those photos' pages.
void appendThumbnailsOfGonePhotos(const PhotoFileFolders &folders, const Claimed &claimed, const MadeRecord &record,
                                  QSet<QString> &told, std::vector<LeftBehindFile> &files)
{
    const Result<FileListing> listed = listMatchingFiles(folders.thumbnails.join(u"*"));
    if (!listed)
        return;
    const QStringList patterns = filePatterns(folders.fileType);
    for (const QString &name : listed->names) {
        const std::optional<QString> undoubled = undoubledName(name);
        std::optional<QString> photo = photoOfThumbnail(undoubled.value_or(name), folders.thumbnailSuffix);
        // Without that, a copy's name may still be a thumbnail's own.
        Kind kind = undoubled ? Kind::DoubleSizeThumbnail : Kind::Thumbnail;
        if (undoubled && !photo) {
            photo = photoOfThumbnail(name, folders.thumbnailSuffix);
            kind = Kind::Thumbnail;
        }
        if (!photo || !matchesAnyFilePattern(*photo, patterns) || !photoGone(*photo, claimed, folders))
            continue;
        for (const NamedFile &named : namedFilesOf(*photo, thumbNameOf(*photo, folders.thumbnailSuffix), folders)) {
            // The photo's page, when there is one, and this file itself.
            const bool isThisFile = named.kind == kind;
            if (named.kind != Kind::Page && !isThisFile)
                continue;
            const QString key = QDir::cleanPath(named.path);
            if (claimed.files.contains(key) || told.contains(key) || !fileThere(named.path))
                continue;
            told.insert(key);
            files.push_back({named.kind, named.path, *photo, 0, record.provesMade(named.path, *photo)});
        }
    }
}

}  // namespace

std::vector<LeftBehindFile> filesOfEntries(const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders,
                                           const MadeRecord &record, const std::vector<PhotoEntry> &others)
{
    const Claimed claimed = claimedBy(others, folders, std::vector<bool>(others.size(), true));
    std::vector<LeftBehindFile> files;
    QSet<QString> told;
    for (std::size_t k = 0; k < entries.size(); ++k)
        appendFilesThere(entries[k], qsizetype(k) + 1, folders, record, claimed.files, told, files);
    return files;
}

std::vector<LeftBehindFile> filesLeftBehind(const std::vector<PhotoEntry> &entries, const PhotoFileFolders &folders,
                                            const MadeRecord &record)
{
    std::vector<bool> photoThere(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k)
        photoThere[k] = QFileInfo::exists(folders.photos.join(entries[k].ImageName));
    const Claimed claimed = claimedBy(entries, folders, photoThere);

    std::vector<LeftBehindFile> files;
    QSet<QString> told;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (!photoThere[k])
            appendFilesThere(entries[k], qsizetype(k) + 1, folders, record, claimed.files, told, files);
    }

    std::vector<LeftBehindFile> ofNoBlock;
    for (auto file = record.files().cbegin(); file != record.files().cend(); ++file) {
        const QString &path = file.key();
        if (!inPhotoFileFolders(path, folders) || claimed.files.contains(path) || told.contains(path)
            || !photoGone(file->photo, claimed, folders) || !fileThere(path))
            continue;
        told.insert(path);
        ofNoBlock.push_back(
            {kindOfRecorded(path, file->photo, folders), path, file->photo, 0, record.provesMade(path, file->photo)});
    }
    appendThumbnailsOfGonePhotos(folders, claimed, record, told, ofNoBlock);
    std::sort(ofNoBlock.begin(), ofNoBlock.end(),
              [](const LeftBehindFile &a, const LeftBehindFile &b) { return a.path < b.path; });
    files.insert(files.end(), ofNoBlock.begin(), ofNoBlock.end());
    return files;
}
