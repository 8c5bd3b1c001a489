// Appends 200,000 index-code-like lines to the output box through
// AppendOutputLine, yielding as a run does, and prints the cost per line over
// the first and the last 10,000: a box that rebuilt its text would grow
// quadratically. The window paints a few dozen times a second whatever the
// lines cost, so a paint may land in either stretch: each figure is the median
// over several rounds.
#include "app/form1.h"
#include "app/multilinebox.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int totalLines = 200'000;
constexpr int stretch = 10'000;
constexpr int rounds = 7;

struct Round {
    double firstSeconds = 0;
    double lastSeconds = 0;
    double allSeconds = 0;
};

Round appendAllLines(Form1 &form, const QString &line)
{
    Round round;
    QElapsedTimer all;
    QElapsedTimer part;
    form.TextDebug->setText(QStringLiteral("Text1"));
    all.start();
    form.runAction([&] {
        for (int i = 0; i < totalLines; ++i) {
            // Each stretch starts with nothing held back and ends with all its
            // lines written into the widget, so that it pays for them in full.
            if (i == 0 || i == totalLines - stretch) {
                form.TextDebug->writeHeldBack();
                part.start();
            }
            form.AppendOutputLine(line);
            // A run yields once per photo, which has about ten lines.
            if (i % 10 == 9)
                form.YieldToWindow();
            if (i == stretch - 1) {
                form.TextDebug->writeHeldBack();
                round.firstSeconds = part.nsecsElapsed() / 1e9;
            }
        }
        form.TextDebug->writeHeldBack();
        round.lastSeconds = part.nsecsElapsed() / 1e9;
    });
    round.allSeconds = all.nsecsElapsed() / 1e9;
    return round;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    QCoreApplication::processEvents();

    const QString line = QStringLiteral(
        "                    <img src=\"graphics/Guatemala_2005/thumbnails/IMG_0042_Lake_at_dawn.jpg\" "
        "height=120 width=160 border=0 alt=\"Lake at dawn\"></a><br>");

    QList<double> first, last, all;
    for (int r = 0; r < rounds; ++r) {
        const Round round = appendAllLines(form, line);
        first.append(round.firstSeconds / stretch * 1e6);
        last.append(round.lastSeconds / stretch * 1e6);
        all.append(round.allSeconds / totalLines * 1e6);
    }
    const double firstCost = median(first);
    const double lastCost = median(last);
    std::printf("%d rounds of %d lines; the box ends with %lld characters\n", rounds, totalLines,
                static_cast<long long>(form.TextDebug->text().size()));
    std::printf("all lines:          %.2f us per line\n", median(all));
    std::printf("first 10,000 lines: %.2f us per line\n", firstCost);
    std::printf("last 10,000 lines:  %.2f us per line\n", lastCost);
    std::printf("ratio last/first:   %.2f (must stay under 1.5)\n", lastCost / firstCost);
    return lastCost / firstCost < 1.5 ? 0 : 1;
}
