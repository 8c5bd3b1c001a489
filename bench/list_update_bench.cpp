// folvane list --update on a gallery kept over time: a list of 100,000 photos,
// some with captions typed, and 100 new photos in the folder spread among the
// old ones. Against it, a plain `folvane list -o` of the same folder, which
// writes the whole list anew. Both run as processes, from start to end, in a
// folder on tmpfs (/dev/shm) when there is one, so that the figures show what
// the program costs rather than the disk; the photos are empty files, since
// both commands look at names only. Each figure is the median of five rounds
// that alternate the two, after a warm-up round; before each update the list
// is put back as it was, untimed.
//
// The new photos are small JPEGs whose metadata holds a title, a description
// and a date taken, which their blocks take; against that, the same update
// with --no-metadata-text, which reads no photo, as every update did before
// the photos' texts were taken.
//
// Goals: `list --update` takes at most 1.5 times as long as `list -o`, and at
// most 1.2 times as long as `list --update --no-metadata-text`.
//
// list_update_bench [photos] [new photos]: 100,000 and 100 unless given.
#include "commandtiming.h"
#include "metadata_fixtures.h"
#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "files/placefile.h"
#include "photolist/listfile.h"
#include "photolist/photoblock.h"
#include "text/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 5;
constexpr double ratioAllowed = 1.5;
constexpr double metadataRatioAllowed = 1.2;

QString imageName(int i)
{
    return QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "list_update_bench: %s\n", what);
    std::exit(1);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int photos = arguments.size() > 1 ? arguments.at(1).toInt() : 100000;
    const int newPhotos = arguments.size() > 2 ? arguments.at(2).toInt() : 100;
    if (photos < 1 || newPhotos < 0)
        fail("usage: list_update_bench [photos] [new photos]");

    QTemporaryDir dir(benchFolderBase() + QStringLiteral("/list_update_bench-XXXXXX"));
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("photos")))
        fail("cannot make the bench's folder");
    const QString photoFolder = dir.filePath(QStringLiteral("photos"));

    // Every (photos / newPhotos)-th name of the folder is new to the list.
    const int total = photos + newPhotos;
    const int spacing = newPhotos > 0 ? total / newPhotos : total + 1;
    const Bytes described = jpegWithSegments(
        exifApp1(exifTiff({{"Exif.Image.ImageDescription", "Boats at the old pier, in the evening"},
                           {"Exif.Photo.DateTimeOriginal", "2024:05:12 18:30:00"},
                           {"Exif.Photo.OffsetTimeOriginal", "+02:00"}}))
        + xmpApp1(xmpPacket({{"Xmp.dc.title", "lang=x-default The pier"}})));
    QStringList listed;
    for (int i = 0; i < total; ++i) {
        QFile file(photoFolder + QLatin1Char('/') + imageName(i));
        if (!file.open(QIODevice::WriteOnly))
            fail("cannot write the photos");
        if (newPhotos == 0 || i % spacing != spacing / 2 || total - listed.size() <= photos - listed.size())
            listed.append(imageName(i));
        else if (file.write(reinterpret_cast<const char *>(described.data()), qint64(described.size()))
                 != qint64(described.size()))
            fail("cannot write the photos");
    }
    listed = listed.mid(0, photos);

    Configuration settings = startingConfiguration();
    settings.GraphicsPathInput = QStringLiteral("photos/");
    settings.ThumbnailsPathInput = QStringLiteral("photos/");
    settings.CaptionLines = QStringLiteral("2");
    settings.PrefixLength = QStringLiteral("4");
    QString list = photoListText(listed, {4, settings.ThumbnailSuffix}, 2);
    // One photo in fifty has its caption typed.
    for (qsizetype at = 0, k = 0; (at = list.indexOf(QLatin1String("<br>\r\n<br>"), at)) >= 0; ++k, at += 4) {
        if (k % 50 == 0)
            list.replace(at, 4, QStringLiteral("A caption typed by hand, with a few words more"));
    }
    const QByteArray listBytes = photoListFileBytes(list);
    const QString listPath = dir.filePath(QStringLiteral("photos.txt"));
    if (!replaceFile(dir.filePath(QStringLiteral("FVNDefault.ini")),
                     textFileBytes(configurationLines(settings), Unencodable::QuestionMark), Durability::Unsynced))
        fail("cannot write FVNDefault.ini");

    const QStringList plain{QStringLiteral("list"), QStringLiteral("-o"), QStringLiteral("plain.txt"),
                            QStringLiteral("--force")};
    const QStringList update{QStringLiteral("list"), QStringLiteral("--update"), QStringLiteral("photos.txt")};
    const QStringList namesOnly = update + QStringList{QStringLiteral("--no-metadata-text")};
    std::vector<double> plainSeconds, updateSeconds, namesOnlySeconds;
    for (int round = 0; round <= rounds; ++round) {
        if (!replaceFile(listPath, listBytes, Durability::Unsynced))
            fail("cannot write the list");
        const double plainTime = commandSeconds("list_update_bench", dir.path(), plain);
        const double namesOnlyTime = commandSeconds("list_update_bench", dir.path(), namesOnly);
        if (!replaceFile(listPath, listBytes, Durability::Unsynced))
            fail("cannot write the list");
        const double updateTime = commandSeconds("list_update_bench", dir.path(), update);
        if (round == 0)
            continue;  // the warm-up
        plainSeconds.push_back(plainTime);
        updateSeconds.push_back(updateTime);
        namesOnlySeconds.push_back(namesOnlyTime);
    }
    const QByteArray merged = [&] {
        QFile file(listPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    if (merged.count("image=\"") != total)
        fail("the updated list does not hold every photo");
    if (merged.count("alt=\"The pier\"") != newPhotos)
        fail("the new blocks do not hold their photos' titles");

    const double plainMedian = medianOf(plainSeconds);
    const double updateMedian = medianOf(updateSeconds);
    const double ratio = updateMedian / plainMedian;
    const double namesOnlyMedian = medianOf(namesOnlySeconds);
    const double metadataRatio = updateMedian / namesOnlyMedian;
    std::printf("list --update of %d photos with %d new, in %s (median of %d rounds)\n", photos, newPhotos,
                qPrintable(dir.path()), rounds);
    std::printf("  list -o          %8.3f s\n", plainMedian);
    std::printf("  list --update --no-metadata-text  %8.3f s\n", namesOnlyMedian);
    std::printf("  list --update    %8.3f s   %.2f x list -o (goal at most %.1f x): %s\n", updateMedian, ratio,
                ratioAllowed, ratio <= ratioAllowed ? "met" : "MISSED");
    std::printf("                              %.2f x --no-metadata-text (goal at most %.1f x): %s\n", metadataRatio,
                metadataRatioAllowed, metadataRatio <= metadataRatioAllowed ? "met" : "MISSED");
    return 0;
}
