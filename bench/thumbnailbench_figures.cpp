/*
 * Reduces the bench's timings to a markdown table and a list of goals, both written to standard
 * output. printTable and printGoals share their helpers: a tool's own speed is the median of its
 * rounds, while a comparison divides two tools' times round by round and takes the median of those
 * ratios. Failed tools are passed over before a ratio is formed, by SetFigures::find or the peer
 * searches. NaN stands for a missing figure, which number() shows as a dash.
 */
#include "thumbnailbench_figures.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes its vector by value because sorting must not disturb the caller's rounds, whose order
// pairs them with another tool's.
double median(std::vector<double> values)
{
    // No rounds gives NaN, which number() prints as a dash and which fails a ratio goal compared
    // with it.
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count takes the mean of the two middle values: 1, 2, 4, 8 has middle 2 and gives (2
    // + 4) / 2 = 3.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median over the rounds of numerator's seconds over denominator's.
double pairedRatio(const std::vector<double> &numerator, const std::vector<double> &denominator)
{
    std::vector<double> ratios;
    // Index r has to mean the same round in both vectors; rounds that only one tool has are left
    // out. Times 2, 4, 9 over 1, 4, 3 give ratios 2, 1, 3 and a median of 2, where dividing the
    // medians would give 4 / 3.
    for (size_t r = 0; r < std::min(numerator.size(), denominator.size()); ++r)
        ratios.push_back(numerator[r] / denominator[r]);
    return median(ratios);
}

// The lowest and highest of those per-round ratios, "low–high": how far the
// machine's other work moved them.
QString ratioRange(const std::vector<double> &numerator, const std::vector<double> &denominator)
{
    std::vector<double> ratios;
    for (size_t r = 0; r < std::min(numerator.size(), denominator.size()); ++r)
        ratios.push_back(numerator[r] / denominator[r]);
    if (ratios.empty())
        return QStringLiteral("–");
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return QStringLiteral("%1–%2").arg(*low, 0, 'f', 2).arg(*high, 0, 'f', 2);
}

QString number(double value, int decimals)
{
    // Zero and below count as not measured, so a peak still at its initial 0 shows as a dash. A
    // difference that may be negative cannot go through here.
    return std::isnan(value) || value <= 0 ? QStringLiteral("–") : QString::number(value, 'f', decimals);
}

// The peer with the shortest median time in seconds (many or one job).
const ToolFigures *fastestPeer(const SetFigures &set, std::vector<double> ToolFigures::*seconds)
{
    const ToolFigures *fastest = nullptr;
    for (const ToolFigures &figures : set.tools) {
        // The check for rounds also keeps the search right: the median of none is NaN, nothing
        // compares less than NaN, and such a tool, once first, could not be displaced.
        if (!isPeer(figures.tool) || !figures.ok || (figures.*seconds).empty())
            continue;
        // The strict comparison leaves the earlier tool in place on a tie. The pointer refers into
        // set.tools and is good only while that list is unchanged.
        if (!fastest || median(figures.*seconds) < median(fastest->*seconds))
            fastest = &figures;
    }
    return fastest;
}

void printToolRow(const SetFigures &set, const ToolFigures &figures, bool first)
{
    const QString label = first ? set.set.kind.label : QString();
    // A failed tool still fills all six columns, with its message in the third, so the markdown
    // table holds together.
    if (!figures.ok) {
        std::printf("| %s | %s | failed: %s | | | |\n", qPrintable(label), qPrintable(toolName(figures.tool)),
                    qPrintable(figures.failure.left(100)));
        return;
    }
    // Both figures come from medians over whole batches: 40 photos in a median 2 s are 20.0
    // photos/s, and 8 photos in 4 s at one job are 500.0 ms each.
    const double perSecond = double(set.manyJobsPhotos) / median(figures.manyJobsSeconds);
    const double msPerPhoto = 1000 * median(figures.oneJobSeconds) / double(set.oneJobPhotos);
    const QString peak = (figures.peakIsBound ? QStringLiteral("≤ ") : QString()) + number(figures.peakMb, 0);
    std::printf("| %s | %s | %s | %s | %s | %s |\n", qPrintable(label), qPrintable(toolName(figures.tool)),
                qPrintable(number(perSecond, 1)), qPrintable(number(msPerPhoto, 1)), qPrintable(peak),
                qPrintable(number(figures.similarity, 4)));
}

void printRatioRows(const SetFigures &set)
{
    const ToolFigures *ours = set.find(Tool::Folvane);
    if (!ours)
        return;
    const ToolFigures *manyPeer = fastestPeer(set, &ToolFigures::manyJobsSeconds);
    const ToolFigures *onePeer = fastestPeer(set, &ToolFigures::oneJobSeconds);
    if (manyPeer && onePeer) {
        // Speed over speed: the peer's time over Folvane's.
        const double many = pairedRatio(manyPeer->manyJobsSeconds, ours->manyJobsSeconds);
        const double one = pairedRatio(onePeer->oneJobSeconds, ours->oneJobSeconds);
        // The last cell is a signed difference against the many-jobs peer, printed directly
        // because number() would turn a negative one into a dash.
        std::printf("| | **Folvane ÷ fastest peer** (speed) | **%s** (%s; %s) | **%s** (%s; %s) | | %+.4f |\n",
                    qPrintable(number(many, 2)), qPrintable(toolName(manyPeer->tool)),
                    qPrintable(ratioRange(manyPeer->manyJobsSeconds, ours->manyJobsSeconds)),
                    qPrintable(number(one, 2)), qPrintable(toolName(onePeer->tool)),
                    qPrintable(ratioRange(onePeer->oneJobSeconds, ours->oneJobSeconds)),
                    ours->similarity - manyPeer->similarity);
    }
    // Here Folvane's time is on top, so lower is better: 3 s against the floor's 2.5 s is 1.20.
    if (const ToolFigures *floor = set.find(Tool::Floor)) {
        // Time over time: how far above the decoder's floor.
        const double many = pairedRatio(ours->manyJobsSeconds, floor->manyJobsSeconds);
        const double one = pairedRatio(ours->oneJobSeconds, floor->oneJobSeconds);
        std::printf("| | **Folvane ÷ floor** (time) | %s (%s) | **%s** (%s) | | |\n", qPrintable(number(many, 2)),
                    qPrintable(ratioRange(ours->manyJobsSeconds, floor->manyJobsSeconds)), qPrintable(number(one, 2)),
                    qPrintable(ratioRange(ours->oneJobSeconds, floor->oneJobSeconds)));
    }
}

// The two ratio goals are met at equality, the peak only strictly below its bound. The header's
// description of printGoals repeats these numbers in words.
constexpr double kPeerRatioGoal = 1.5;
constexpr double kFloorRatioGoal = 1.2;
constexpr double kPeakGoalMb = 1024;

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

const ToolFigures *mostSimilarPeer(const SetFigures &set)
{
    const ToolFigures *best = nullptr;
    for (const ToolFigures &figures : set.tools) {
        // A NaN similarity is kept out because, as the first candidate, it could never be beaten.
        if (isPeer(figures.tool) && figures.ok && !std::isnan(figures.similarity)
            && (!best || figures.similarity > best->similarity))
            best = &figures;
    }
    return best;
}

}  // namespace

void printTable(const QList<SetFigures> &sets, const TableHead &head)
{
    std::printf("\n%d cores (nproc); %d jobs side by side; median of %d rounds after a warm-up, the tools taking "
                "turns within each round\n",
                head.cores, head.jobs, head.rounds);
    for (const QString &line : head.skipped)
        std::printf("%s\n", qPrintable(line));
    std::printf("\n| set | tool | photos/s, %d jobs | ms/photo, 1 job | peak MB, %d jobs | SSIM |\n", head.jobs,
                head.jobs);
    std::printf("|---|---|---|---|---|---|\n");
    for (const SetFigures &set : sets) {
        bool first = true;
        for (const ToolFigures &figures : set.tools) {
            printToolRow(set, figures, first);
            first = false;
        }
        printRatioRows(set);
    }
    std::printf("\nSets: ");
    // The loop runs over the list's own elements, so comparing addresses finds the first set.
    // Sizes are in millions of bytes: 120,000,000 bytes over 40 photos print as 3.0 MB.
    for (const SetFigures &set : sets)
        std::printf("%s%s, %lld photos of %dx%d, %.1f MB each (%lld at 1 job)", &set == &sets.first() ? "" : "; ",
                    qPrintable(set.set.kind.id), static_cast<long long>(set.manyJobsPhotos), set.set.width,
                    set.set.height, double(set.set.bytes) / 1e6 / double(set.set.names.size()),
                    static_cast<long long>(set.oneJobPhotos));
    // This text is a printf format, so a literal percent sign would have to be doubled. Its WebP
    // quality 80 is typed in and has to follow kWebpQuality.
    std::printf(
        ". Drawn by the bench (gradients, shapes, stripes, per-pixel grain); JPEGs written by libjpeg "
        "(standard Huffman tables when baseline, its simple progression script when progressive), PNGs by "
        "Qt's PNG writer, WebPs by Qt's WebP writer at quality 80 (lossy).\n"
        "Folvane: makeThumbnails in the bench's process, its peak resident memory (VmHWM, reset before "
        "each run) including the bench's own; folvane thumbnails: the program on a list, its peak from "
        "wait4.\n"
        "Peers, one thread each (OMP_NUM_THREADS=1, MAGICK_THREAD_LIMIT=1, VIPS_CONCURRENCY=1): "
        "vipsthumbnail -s 150x150, one process per 1/jobs of the photos; ImageMagick /usr/bin/convert "
        "-define jpeg:size=300x300 IN -thumbnail 150x150 -quality 85, and gm convert -size 300x300 IN "
        "-thumbnail 150x150 -quality 85, a process a photo, jobs at a time.\n"
        "Peak memory marked ≤ is an upper bound: the largest single process's peak times the processes "
        "running side by side.\n"
        "Ratios are medians of the per-round ratios, the lowest and highest round in brackets; the speed ratio against the fastest peer (named) is "
        "above 1 when Folvane is faster, the time ratio against the floor (djpeg -scale 1/8 -outfile "
        "/dev/null, a process a photo) is above 1 when Folvane is slower. On a progressive photo djpeg decodes every "
        "scan into the whole image's coefficients, which a thumbnail from the first (DC) scan need not: "
        "there the floor is not a bound. The SSIM column of the peer "
        "ratio row is Folvane's SSIM less that peer's.\n"
        "SSIM: luma, 11x11 Gaussian window (sigma 1.5), K1 0.01, K2 0.03, mean over the set's %d-job "
        "thumbnails, against a reference made from the whole photo in linear light with Lanczos-3 at each "
        "thumbnail's own size.\n",
        head.jobs);
}

// A goal whose peer or floor is absent is left out and does not count as missed, whereas a set
// without a good Folvane result does. With no sets the answer is true.
bool printGoals(const QList<SetFigures> &sets)
{
    bool allMet = true;
    std::printf("\nGoals:\n");
    for (const SetFigures &set : sets) {
        const ToolFigures *ours = set.find(Tool::Folvane);
        if (!ours) {
            std::printf("  %s: Folvane failed\n", qPrintable(set.set.kind.label));
            allMet = false;
            continue;
        }
        QStringList goals;
        const auto note = [&goals, &allMet](const QString &goal, bool met) {
            goals.append(goal + QLatin1Char(' ') + verdict(met));
            allMet &= met;
        };
        if (const ToolFigures *peer = fastestPeer(set, &ToolFigures::manyJobsSeconds)) {
            const double ratio = pairedRatio(peer->manyJobsSeconds, ours->manyJobsSeconds);
            // The bound is tested on the unrounded ratio, so 1.496 reads as 1.50 and is still
            // MISSED.
            note(QStringLiteral("%1 x the fastest peer (at least %2)").arg(ratio, 0, 'f', 2).arg(kPeerRatioGoal),
                 ratio >= kPeerRatioGoal);
        }
        if (const ToolFigures *floor = set.find(Tool::Floor)) {
            const double ratio = pairedRatio(ours->oneJobSeconds, floor->oneJobSeconds);
            note(QStringLiteral("%1 x the floor's time (at most %2)").arg(ratio, 0, 'f', 2).arg(kFloorRatioGoal),
                 ratio <= kFloorRatioGoal);
        }
        note(QStringLiteral("peak %1 MB (under %2)").arg(ours->peakMb, 0, 'f', 0).arg(kPeakGoalMb),
             ours->peakMb < kPeakGoalMb);
        if (const ToolFigures *peer = mostSimilarPeer(set)) {
            note(QStringLiteral("SSIM %1 against %2's %3")
                     .arg(ours->similarity, 0, 'f', 4)
                     .arg(toolName(peer->tool))
                     .arg(peer->similarity, 0, 'f', 4),
                 ours->similarity >= peer->similarity);
        }
        std::printf("  %s: %s\n", qPrintable(set.set.kind.label), qPrintable(goals.join(QStringLiteral("; "))));
    }
    std::printf("%s\n", allMet ? "goals met" : "goals MISSED");
    return allMet;
}
