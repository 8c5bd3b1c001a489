// libFuzzer target for the thumbnail maker: an input is a photo file's bytes,
// drawn from a file as a gallery's photos are. Besides the sanitizers' checks
// it asserts that a drawn thumbnail is no larger than asked; the fuzzer's own
// limits (-rss_limit_mb, -malloc_limit_mb) catch a photo that takes more memory
// than the budget it is drawn within. The reader of progressive JPEGs' DC
// scans also reads every input on its own, whatever its size, since the
// thumbnail maker hands it only photos of 16 times the long side and more.
#include "thumbnail/dcpicture.h"
#include "thumbnail/memorybudget.h"
#include "thumbnail/progressivedc.h"
#include "thumbnail/thumbnailstages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Small beside the fuzzer's memory limit, so that a photo that holds more than
// it stands out.
constexpr qint64 kBudget = qint64(128) << 20;

QString photoPath;

// Qt's warnings about damaged photos would drown the fuzzer's own output.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The DC reader's picture has a pixel for each 8 x 8 of the photo.
void readDcScans()
{
    const int descriptor = ::open(QFile::encodeName(photoPath).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        std::abort();
    DcPlanes planes;
    if (readProgressiveDc(descriptor, kBudget / 4, planes)) {
        const QImage picture = pictureOfDc(planes, true);
        if (picture.width() != (planes.width + 7) / 8 || picture.height() != (planes.height + 7) / 8) {
            std::fprintf(stderr, "a DC picture of %d x %d for a photo of %d x %d\n", picture.width(),
                         picture.height(), planes.width, planes.height);
            std::abort();
        }
    }
    ::close(descriptor);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(dropMessage);
    photoPath = QDir::temp().filePath(QStringLiteral("folvane-fuzz-thumbnail-%1.photo").arg(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(photoPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    readDcScans();
    // Long sides from 16 (most large photos then go through their DC scans) to 151.
    const int longSide = 16 + int(size % 4) * 45;
    static MemoryBudget budget(kBudget);
    const Result<QImage> rendered = renderThumbnail(photoPath, longSide, &budget);
    if (rendered && std::max(rendered->width(), rendered->height()) > longSide) {
        std::fprintf(stderr, "thumbnail of %d x %d for a long side of %d\n", rendered->width(), rendered->height(),
                     longSide);
        std::abort();
    }
    return 0;
}
