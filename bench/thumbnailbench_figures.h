#pragma once

// What the thumbnail bench measured of each tool on each set, and the one
// table it prints of them.

#include "thumbnailbench_photos.h"
#include "thumbnailbench_tools.h"

#include <QList>
#include <QString>
#include <cmath>
#include <limits>
#include <vector>

struct ToolFigures {
    Tool tool = Tool::Folvane;
    std::vector<double> manyJobsSeconds;  // one a measured round, over the whole set
    std::vector<double> oneJobSeconds;    // one a measured round, over the one-job photos
    double peakMb = 0;                    // the largest of the rounds at many jobs
    bool peakIsBound = false;
    double similarity = std::numeric_limits<double>::quiet_NaN();
    bool ok = true;
    QString failure;
};

struct SetFigures {
    PhotoSet set;
    qsizetype manyJobsPhotos = 0;
    qsizetype oneJobPhotos = 0;
    QList<ToolFigures> tools;

    const ToolFigures *find(Tool tool) const
    {
        for (const ToolFigures &figures : tools) {
            if (figures.tool == tool && figures.ok)
                return &figures;
        }
        return nullptr;
    }
};

struct TableHead {
    int cores = 0;
    int jobs = 0;
    int rounds = 0;
    QStringList skipped;  // a line for each tool that did not run
};

// Prints the table of every set (markdown), its legend and the head's lines.
void printTable(const QList<SetFigures> &sets, const TableHead &head);

// Prints, set by set, Folvane's goals and whether each is met: at least 1.5
// times the fastest peer's photos per second at many jobs, at most 1.2 times
// the floor's time at one job (JPEG sets), a peak under 1 GB at many jobs, and
// an SSIM no lower than the best peer's. Returns whether all are met.
bool printGoals(const QList<SetFigures> &sets);
