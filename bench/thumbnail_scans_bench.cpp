// A progressive JPEG of 100,000 scans, as a hostile file would be: one AC
// refinement scan of a flat 2000 x 2000 photo sent again and again. Decoding it
// whole takes libjpeg about a minute; Folvane counts the scans first and
// refuses it. Prints the median time of the refusal, and for contrast that of
// the same photo with its scans as its writer made them.
//   thumbnail_scans_bench [rounds]   (default 7)
#include "thumbnail/thumbnailstages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int side = 2000;
constexpr int repeats = 100000;

// The offset of the marker after the entropy-coded data that begins at at.
qsizetype markerAfterData(const QByteArray &jpeg, qsizetype at)
{
    for (; at + 1 < jpeg.size(); ++at) {
        const uchar next = uchar(jpeg[at + 1]);
        if (uchar(jpeg[at]) == 0xFF && next != 0x00 && (next < 0xD0 || next > 0xD7))
            return at;
    }
    return jpeg.size();
}

// The photo with its first AC refinement scan (Ss > 0, Ah > 0) sent times
// more; empty when it has none.
QByteArray withRefinementRepeated(const QByteArray &jpeg, int times)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        const qsizetype length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (marker == 0xD9)
            break;
        if (marker != 0xDA) {
            at += 2 + length;
            continue;
        }
        const int components = uchar(jpeg[at + 4]);
        const int spectralStart = uchar(jpeg[at + 5 + 2 * components]);
        const int high = uchar(jpeg[at + 7 + 2 * components]) >> 4;
        const qsizetype end = markerAfterData(jpeg, at + 2 + length);
        if (spectralStart > 0 && high > 0) {
            QByteArray repeated = jpeg;
            return repeated.insert(end, jpeg.mid(at, end - at).repeated(times));
        }
        at = end;
    }
    return {};
}

// A flat photo: its refinement scans are a few bytes each, so that 100,000
// of them make a file of a megabyte or two, as a crafted one is.
QByteArray progressivePhoto()
{
    QImage photo(side, side, QImage::Format_RGB32);
    photo.fill(qRgb(90, 140, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    return writer.write(photo) ? jpeg : QByteArray();
}

// The median of rounds thumbnails of path, in milliseconds, and the last outcome.
double medianMilliseconds(const QString &path, int rounds, QString &outcome)
{
    std::vector<double> times;
    for (int k = 0; k <= rounds; ++k) {
        QElapsedTimer timer;
        timer.start();
        const Result<QImage> made = renderThumbnail(path, 150);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (k > 0)  // the first is a warm-up
            times.push_back(ms);
        outcome = made ? QStringLiteral("drawn") : QStringLiteral("refused");
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir dir;
    const QByteArray photo = progressivePhoto();
    const QByteArray hostile = withRefinementRepeated(photo, repeats);
    if (!dir.isValid() || photo.isEmpty() || hostile.isEmpty()) {
        std::fprintf(stderr, "thumbnail_scans_bench: could not make the photos\n");
        return 1;
    }
    const QString plainPath = dir.filePath(QStringLiteral("plain.jpg"));
    const QString hostilePath = dir.filePath(QStringLiteral("hostile.jpg"));
    for (const auto &[path, bytes] : {std::pair{plainPath, photo}, std::pair{hostilePath, hostile}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "thumbnail_scans_bench: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QString outcome;
    const double plain = medianMilliseconds(plainPath, rounds, outcome);
    std::printf("%d x %d progressive, its own scans (%lld bytes): %.1f ms, %s\n", side, side,
                static_cast<long long>(photo.size()), plain, qPrintable(outcome));
    const double refused = medianMilliseconds(hostilePath, rounds, outcome);
    std::printf("the same with one refinement scan sent %d more times (%lld bytes): %.3f ms, %s\n", repeats,
                static_cast<long long>(hostile.size()), refused, qPrintable(outcome));
    return 0;
}
