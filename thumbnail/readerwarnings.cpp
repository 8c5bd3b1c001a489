#include "thumbnail/readerwarnings.h"

#include <QDir>
#include <QLoggingCategory>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// Qt's JPEG reader logs each of libjpeg's warnings here.
constexpr char kJpegCategory[] = "qt.gui.imageio.jpeg";

QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// Whether the logging rules, left to themselves, would show the JPEG warnings.
std::atomic<bool> jpegWarningsShown{true};

struct Watch {
    bool active = false;
    QString photoPath;
    QString damage;
};
thread_local Watch watch;

bool isJpegCategory(const char *name)
{
    return name && std::strcmp(name, kJpegCategory) == 0;
}

void catchJpegWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && isJpegCategory(context.category)) {
        if (watch.active) {
            if (watch.damage.isEmpty())
                watch.damage = text;
            return;
        }
        if (!jpegWarningsShown.load(std::memory_order_relaxed))
            return;
    }
    if (!previousHandler)
        return;
    if (watch.active)
        previousHandler(type, context, QDir::toNativeSeparators(watch.photoPath) + QStringLiteral(": ") + text);
    else
        previousHandler(type, context, text);
}

// The warnings must reach the handler even where the rules turn them off.
void enableJpegWarnings(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (isJpegCategory(category->categoryName())) {
        jpegWarningsShown.store(category->isWarningEnabled(), std::memory_order_relaxed);
        category->setEnabled(QtWarningMsg, true);
    }
}

void installOnce()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        previousHandler = qInstallMessageHandler(catchJpegWarnings);
        // Installing a filter runs it on every category at once, so the one
        // before must be known first: taking it back reinstates Qt's own.
        previousFilter = QLoggingCategory::installFilter(nullptr);
        QLoggingCategory::installFilter(enableJpegWarnings);
    });
}

}  // namespace

ReaderWarnings::ReaderWarnings(const QString &photoPath)
{
    installOnce();
    watch.active = true;
    watch.photoPath = photoPath;
    watch.damage.clear();
}

ReaderWarnings::~ReaderWarnings()
{
    watch.active = false;
    watch.photoPath.clear();
}

QString ReaderWarnings::damage() const
{
    return watch.damage;
}
