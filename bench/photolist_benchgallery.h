#pragma once

// What the photo list benchmarks share: gallery-sized names and lists, and the
// printed figures.
#include "photolist/photoblock.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

// count camera-style names, in listing order.
inline QStringList galleryNames(int count)
{
    QStringList names;
    names.reserve(count);
    for (int k = 0; k < count; ++k)
        names.append(QStringLiteral("IMG_%1_Lake_at_dawn.jpg").arg(k, 6, 10, QLatin1Char('0')));
    return names;
}

// The list directory reading writes for count photos with four caption lines.
inline QString galleryList(int count)
{
    return photoListText(galleryNames(count), {9, QStringLiteral("_t")}, 4);
}

inline void failBenchmark(const char *why)
{
    std::fprintf(stderr, "%s\n", why);
    std::exit(1);
}

// Measures the cost per item (in nanoseconds) at each size, as
// nanosecondsPerItem(size) gives it, and prints it with the ratio of the largest
// size's cost per item to the smallest's, against the goal of 1.5. Gives the
// benchmark's exit status: 0 when the goal is met.
template<std::size_t N, typename Measure>
int measureFigures(const char *what, const char *unit, const int (&sizes)[N], Measure nanosecondsPerItem)
{
    double perItem[N];
    for (std::size_t i = 0; i < N; ++i)
        perItem[i] = nanosecondsPerItem(sizes[i]);
    for (std::size_t i = 0; i < N; ++i)
        std::printf("%s of %6d: %9.3f us per %s, %9.1f ms in all\n", what, sizes[i], perItem[i] / 1e3, unit,
                    perItem[i] * sizes[i] / 1e6);
    const double ratio = perItem[N - 1] / perItem[0];
    std::printf("%s: cost per %s at %d over %d: %.2f (goal: under 1.5) %s\n", what, unit, sizes[N - 1], sizes[0], ratio,
                ratio < 1.5 ? "ok" : "TOO HIGH");
    return ratio < 1.5 ? 0 : 1;
}
