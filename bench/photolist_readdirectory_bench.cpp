// "Read Graphics Directory" through the real window for 1,000 and 20,000 files:
// the cost per file must not grow with the list (the box grows at its end).
#include "app/multilinebox.h"
#include "photolist_benchwindow.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// One directory reading of count files, in nanoseconds per file.
double nanosecondsPerFile(int count)
{
    QTemporaryDir dir;
    for (const QString &name : galleryNames(count)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            failBenchmark("cannot create the photo files");
    }
    const qint64 elapsed = timeWindowRun(
        [&](Form1 &form) { form.TextGraphicsPathInput->setText(dir.path() + QLatin1Char('/')); },
        &Form1::CommandReadGraphicsDirectory,
        [&](Form1 &form, const QStringList &messages) {
            // Seven lines a block, one empty line between two, "END" last.
            return messages.isEmpty() && form.TextFileList->text().count(QLatin1String("\r\n")) + 1 == 8 * count;
        });
    return double(elapsed) / count;
}

}  // namespace

int main(int argc, char **argv)
{
    useOffscreenWindows();
    QApplication app(argc, argv);
    const int sizes[] = {1000, 20000};
    return measureFigures("read a directory", "file", sizes, nanosecondsPerFile);
}
