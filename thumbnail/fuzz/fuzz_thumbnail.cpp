// libFuzzer target for the thumbnail maker: an input is a photo file's bytes,
// drawn from a file as a gallery's photos are. Besides the sanitizers' checks
// it asserts that a drawn thumbnail is no larger than asked; the fuzzer's own
// limits (-rss_limit_mb, -malloc_limit_mb) catch a photo that takes more memory
// than the budget it is drawn within.
#include "thumbnail/memorybudget.h"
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
