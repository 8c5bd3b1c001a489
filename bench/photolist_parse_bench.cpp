// Parsing photo lists of 1,000, 32,766 and 100,000 entries: the cost per entry
// must not grow with the list (the parser walks one position over the text).
#include "photolist/parsephotolist.h"
#include "photolist_benchgallery.h"

namespace {

// The best of a few parses, in nanoseconds per entry.
double nanosecondsPerEntry(const QString &list, int entries)
{
    qint64 best = -1;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        const Result<PhotoList> parse = ParsePhotoList(list, {4, true, 3});
        const qint64 elapsed = timer.nsecsElapsed();
        if (!parse.ok())
            failBenchmark("the gallery's list cannot be read");
        if (parse->EntryCount() != entries)
            failBenchmark("the gallery's list reads into another number of entries");
        best = best < 0 ? elapsed : qMin(best, elapsed);
    }
    return double(best) / entries;
}

}  // namespace

int main()
{
    const int sizes[] = {1000, 32766, 100000};
    return measureFigures("parse a list", "entry", sizes,
                          [](int size) { return nanosecondsPerEntry(galleryList(size), size); });
}
