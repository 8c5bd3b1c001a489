// "Create Slideshow List" through the real window for 1,000 and 32,766 entries:
// the cost per entry must not grow with the list.
#include "app/multilinebox.h"
#include "photolist_benchwindow.h"

namespace {

// One slideshow run over a list of count entries, in nanoseconds per entry.
double nanosecondsPerEntry(int count)
{
    const QString list = galleryList(count);
    const qint64 elapsed = timeWindowRun(
        [&](Form1 &form) {
            form.TextFileList->setText(list);
            form.TextDebug->setText(QString());
        },
        &Form1::CommandStartSlideshow,
        [&](Form1 &form, const QStringList &messages) {
            // An empty first line, one line per entry, the two closing lines.
            return messages.isEmpty() && form.TextDebug->text().count(QLatin1String("\r\n")) + 1 == count + 3;
        });
    return double(elapsed) / count;
}

}  // namespace

int main(int argc, char **argv)
{
    useOffscreenWindows();
    QApplication app(argc, argv);
    const int sizes[] = {1000, 32766};
    return measureFigures("slideshow run", "entry", sizes, nanosecondsPerEntry);
}
