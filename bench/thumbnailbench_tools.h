#pragma once

// The thumbnailers the bench times over a photo set, each the same way: a
// number of jobs side by side, 150 pixels on the long side, JPEG quality 85,
// the thumbnails in one folder as NAME.jpg. Folvane runs in this process
// (makeThumbnails) and as the program (`folvane thumbnails LIST`); the peers
// and djpeg, the decoder's floor, run as processes.

#include "thumbnailbench_photos.h"

#include <QString>
#include <QStringList>

enum class Tool { Folvane, FolvaneProgram, Vips, ImageMagick, GraphicsMagick, Floor };

// Folvane, then the peers, then the floor.
const QList<Tool> &allTools();
QString toolName(Tool tool);
bool isPeer(Tool tool);

// Whether tool can run here; when not, says so in why (a line for the table's
// head). The floor runs on JPEG sets only.
bool toolAvailable(Tool tool, QString &why);
bool toolApplies(Tool tool, SetFormat format);

struct ToolRun {
    double seconds = 0;
    double peakMb = 0;         // see peakIsBound
    bool peakIsBound = false;  // an upper bound: the largest process's peak times the jobs
    bool ok = true;
    QString failure;
};

struct ToolPlace {
    QString work;    // the bench's folder: lists, logs
    QString output;  // the thumbnails' folder, emptied before the run
};

// Makes the thumbnails of names (of set) with tool at jobs side by side, and
// measures the peak memory (always for Folvane in this process; for a process
// when measurePeak, which costs a little time).
ToolRun runTool(Tool tool, const PhotoSet &set, const QStringList &names, int jobs, const ToolPlace &place,
                bool measurePeak);

// Where tool's thumbnail of the photo name is after runTool.
QString thumbnailPathOf(const QString &output, const QString &name);
