/*
 * Builds the bench's photo sets on disk and reuses what an earlier run left there. photoSet
 * settles the size and the folder name, clears away folders made by another recipe, then has the
 * missing photos drawn and written on several threads. The recipe's hash in the folder name and
 * the rename after a finished write are what let a file that is found be taken as current and
 * whole. A failure ends the program instead of returning a partial set.
 */
#include "thumbnailbench_photos.h"

#include "thumbnailbench_parallel.h"
#include "thumbnailbench_scene.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// Raised whenever the drawing or the writers change, so that a cached set made
// another way is made anew.
constexpr int kGeneratorVersion = 2;
// Part of the key of every kind, so changing it makes the JPEG and PNG sets anew as well.
constexpr int kWebpQuality = 80;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "thumbnail_bench: %s\n", qPrintable(what));
    std::exit(2);
}

QString extensionOf(SetFormat format)
{
    switch (format) {
    case SetFormat::Jpeg:
        return QStringLiteral("jpg");
    case SetFormat::Png:
        return QStringLiteral("png");
    case SetFormat::Webp:
        return QStringLiteral("webp");
    }
    return {};
}

int photoCount(const SetKind &kind, const SetSize &size)
{
    // Adding 39 rounds the division up: 5 JPEG photos and a countPer40 of 20 give (100 + 39) / 40
    // = 3. The set never comes out empty.
    return std::max(1, (size.jpegPhotos * kind.countPer40 + 39) / 40);
}

// Everything that makes the bytes of the set's photos, hashed. The count is
// not part of it: photo i is the same in a set of any size.
QString setKey(const SetKind &kind, int width, int height)
{
    const QString recipe = QStringLiteral("v%1 %2 %3x%4 q%5 p%6 s%7 w%8")
                               .arg(kGeneratorVersion)
                               .arg(kind.id)
                               .arg(width)
                               .arg(height)
                               .arg(kind.quality)
                               .arg(kind.progressive)
                               .arg(kind.subsampled)
                               .arg(kWebpQuality);
    return QString::fromLatin1(QCryptographicHash::hash(recipe.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

// Written scanline by scanline as the scene draws them, so that no whole
// picture is held.
bool writeJpeg(const SetKind &kind, const Scene &scene, const QString &path)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler prints libjpeg's message and exits the process on a fatal error, so
    // false is returned here only for failures of the file itself.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(scene.width);
    info.image_height = JDIMENSION(scene.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and resets quality, sampling and scan script, so the
    // lines that change those have to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kind.quality, TRUE);
    // Chroma stays at 1x1, so 2x2 for luma halves the chroma both ways (4:2:0) and 1x1 keeps it
    // whole (4:4:4).
    info.comp_info[0].h_samp_factor = kind.subsampled ? 2 : 1;
    info.comp_info[0].v_samp_factor = kind.subsampled ? 2 : 1;
    if (kind.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(scene.width) * 3);
    while (info.next_scanline < info.image_height) {
        scene.drawRow(int(info.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

bool writeWithQt(const SetKind &kind, const Scene &scene, const QString &path)
{
    QImage image(scene.width, scene.height, QImage::Format_RGB888);
    if (image.isNull())
        return false;
    // QImage pads its rows to 4 bytes, so each row's start is taken from scanLine and not computed
    // as y * width * 3.
    for (int y = 0; y < scene.height; ++y)
        scene.drawRow(y, image.scanLine(y));
    // The writer picks its format from the file's extension, so a temporary name has to keep the
    // real one at its end.
    QImageWriter writer(path);
    if (kind.format == SetFormat::Webp)
        writer.setQuality(kWebpQuality);
    return writer.write(image);
}

bool writePhoto(const SetKind &kind, const Scene &scene, const QString &path)
{
    return kind.format == SetFormat::Jpeg ? writeJpeg(kind, scene, path) : writeWithQt(kind, scene, path);
}

// Removes the sets of this kind and size that another key made.
void removeOlderSets(const QString &root, const QString &kindAndSize, const QString &keep)
{
    const QDir dir(root);
    // The hyphen before the star ends the size, so 400x300 does not match a folder of 400x3000.
    // Sets of other sizes stay.
    for (const QString &name : dir.entryList({kindAndSize + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name != keep)
            QDir(dir.filePath(name)).removeRecursively();
    }
}

// A number of the kind's name that stays the same from run to run (FNV-1a).
quint64 seedOf(const QString &id)
{
    quint64 hash = 0xCBF29CE484222325ull;
    for (const char c : id.toLatin1())
        hash = (hash ^ quint8(c)) * 0x100000001B3ull;
    return hash;
}

// Makes the photos the folder does not hold yet, each written under a
// temporary name and renamed when whole.
void makeMissingPhotos(PhotoSet &set, int threads)
{
    QList<int> missing;
    for (int i = 0; i < set.names.size(); ++i) {
        if (!QFileInfo::exists(set.path(set.names.at(i))))
            missing.append(i);
    }
    std::atomic<bool> failed{false};
    forEachIndex(int(missing.size()), threads, [&](int m) {
        const int i = missing.at(m);
        // The seed depends only on the photo's index and the kind, so neither the thread count nor
        // which photos were missing changes a picture.
        const Scene scene(set.width, set.height, quint64(i + 1) * 7919 + seedOf(set.kind.id));
        const QString part = set.path(QStringLiteral("part-") + set.names.at(i));
        // The order matters: the rename comes only after a successful write, so an interrupted run
        // leaves a part- file that the next run overwrites. Once one photo fails, later ones are
        // not written.
        if (failed || !writePhoto(set.kind, scene, part) || !QDir().rename(part, set.path(set.names.at(i))))
            failed = true;
    });
    // Checked after forEachIndex has joined its threads, so the program does not exit while photos
    // are being written.
    if (failed)
        fail(QStringLiteral("cannot write the photos of %1 in %2").arg(set.kind.id, set.folder));
    set.madeNow = !missing.isEmpty();
}

}  // namespace

const QList<SetKind> &setKinds()
{
    static const QList<SetKind> kinds{
        {QStringLiteral("baseline420"), QStringLiteral("baseline 4:2:0 q85"), SetFormat::Jpeg, 6000, 4000, 40, false,
         true, 85},
        {QStringLiteral("progressive420"), QStringLiteral("progressive 4:2:0 q85"), SetFormat::Jpeg, 6000, 4000, 40,
         true, true, 85},
        {QStringLiteral("progressive444"), QStringLiteral("progressive 4:4:4 q92"), SetFormat::Jpeg, 6000, 4000, 40,
         true, false, 92},
        {QStringLiteral("baseline444"), QStringLiteral("baseline 4:4:4 q95"), SetFormat::Jpeg, 6000, 4000, 40, false,
         false, 95},
        {QStringLiteral("png"), QStringLiteral("PNG 4000x3000"), SetFormat::Png, 4000, 3000, 20},
        {QStringLiteral("webp"), QStringLiteral("WebP 4000x3000 q80"), SetFormat::Webp, 4000, 3000, 20},
    };
    return kinds;
}

PhotoSet photoSet(const SetKind &kind, const SetSize &size, const QString &root, int threads)
{
    PhotoSet set;
    set.kind = kind;
    // Each side is held to at least 16 pixels separately, so a tiny scale can change the
    // proportions: 6000x4000 at 0.003 gives 18x16.
    set.width = std::max(16, int(std::lround(kind.width * size.scale)));
    set.height = std::max(16, int(std::lround(kind.height * size.scale)));
    const QString sized = QStringLiteral("%1-%2x%3").arg(kind.id).arg(set.width).arg(set.height);
    const QString folderName = sized + QLatin1Char('-') + setKey(kind, set.width, set.height);
    set.folder = root + QLatin1Char('/') + folderName;
    for (int i = 0; i < photoCount(kind, size); ++i)
        set.names.append(
            QStringLiteral("%1_%2.%3").arg(kind.id).arg(i, 3, 10, QLatin1Char('0')).arg(extensionOf(kind.format)));

    removeOlderSets(root, sized, folderName);
    if (!QDir().mkpath(set.folder))
        fail(QStringLiteral("cannot make the folder %1").arg(set.folder));
    makeMissingPhotos(set, threads);
    // Sizes are read back from disk so that cached photos count as well as new ones.
    for (const QString &name : set.names)
        set.bytes += QFileInfo(set.path(name)).size();
    return set;
}
