/*
 * Runs one thumbnailer over a set of photos and reports its time, memory and success. runTool
 * empties the output folder, then either calls makeThumbnails in this process or has commandsOf
 * build command lines for runProcesses, and fills a ToolRun either way. It does not ask
 * toolAvailable or toolApplies itself, so a caller has to do that first. thumbnailPathOf holds the
 * naming rule that the tools' commands and the readers of the results must agree on.
 */
#include "thumbnailbench_tools.h"

#include "config/configurationfile.h"
#include "config/startingconfiguration.h"
#include "files/placefile.h"
#include "photolist/photoblock.h"
#include "text/textfile.h"
#include "thumbnail/thumbnailbatch.h"
#include "thumbnailbench_processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <malloc.h>

namespace {

const QString kLongSide = QStringLiteral("150");
const QString kBox = QStringLiteral("150x150");
const QString kQuality = QStringLiteral("85");
const QString kVips = QStringLiteral("/usr/bin/vipsthumbnail");
const QString kConvert = QStringLiteral("/usr/bin/convert");  // not a wrapper earlier on the PATH
const QString kGm = QStringLiteral("/usr/bin/gm");
const QString kDjpeg = QStringLiteral("/usr/bin/djpeg");
// One thread per process, so that jobs side by side are the only parallelism.
const QStringList kOneThread{QStringLiteral("OMP_NUM_THREADS=1"), QStringLiteral("MAGICK_THREAD_LIMIT=1"),
                             QStringLiteral("VIPS_CONCURRENCY=1")};

// Cuts at the last dot only, so a.b.jpg gives a.b. A name without a dot comes back whole, as left
// returns the full string for -1.
QString baseName(const QString &name)
{
    return name.left(name.lastIndexOf(QLatin1Char('.')));
}

// Thumbnails left by an earlier run would otherwise pass for the work of the tool now being run.
void emptyFolder(const QString &folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

// Sets this process's peak resident memory (VmHWM) to what it holds now, once
// the memory it freed is handed back, so that the peak of the next run is that
// run's alone (plus what the bench holds).
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Linux takes the value 5 here as the order to reset the peak. If the file cannot be opened,
    // the old peak stays in force.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The peak resident memory of this process since resetPeak, in MB; 0 when
// it cannot be read.
double peakSinceReset()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmHWM:   204800 kB": the label is cut off, the first word taken,
        // and 204800 / 1024 gives 200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

ToolRun folvaneInProcess(const PhotoSet &set, const QStringList &names, int jobs, const ToolPlace &place)
{
    QList<ThumbnailJob> thumbnailJobs;
    for (const QString &name : names)
        thumbnailJobs.append({set.path(name), thumbnailPathOf(place.output, name)});
    ThumbnailBatchSettings settings;
    settings.longSide = kLongSide.toInt();
    settings.threads = jobs;
    // The job list is built and the peak reset before the clock starts, so that neither counts as
    // thumbnail time. The clock is read before the peak for the same reason.
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    const ThumbnailTally tally = makeThumbnails(thumbnailJobs, settings, {});
    ToolRun run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.peakMb = peakSinceReset();
    // A run counts as good only when every name got its thumbnail; otherwise the time would be for
    // less work than the other tools did.
    run.ok = tally.made == names.size();
    if (!run.ok)
        run.failure = QStringLiteral("%1 of %2 thumbnails made").arg(tally.made).arg(names.size());
    return run;
}

// A list of names whose thumbnails are NAME.jpg, and the settings that place
// the photos and the thumbnails; returns the program's command.
QStringList folvaneCommand(const PhotoSet &set, const QStringList &names, int jobs, const ToolPlace &place)
{
    QString list;
    for (const QString &name : names) {
        if (!list.isEmpty())
            list += photoBlockSeparator;
        // The block's thumb attribute is rewritten from the photo's name to the name
        // thumbnailPathOf gives: thumb="a.png" becomes thumb="a.jpg". The quotes are part of the
        // search, so the same name elsewhere in the block is left alone.
        list += photoBlock(name, {}, 0)
                    .replace(QStringLiteral("thumb=\"") + name + QLatin1Char('"'),
                             QStringLiteral("thumb=\"") + baseName(name) + QStringLiteral(".jpg\""));
    }
    list += photoListEndMarker;
    // Starts from the program's starting configuration and changes only what the bench needs. The
    // folders get a closing slash here because set.folder and place.output are used without one
    // elsewhere.
    Configuration settings = startingConfiguration();
    settings.GraphicsPathInput = set.folder + QLatin1Char('/');
    settings.ThumbnailsPathInput = place.output + QLatin1Char('/');
    settings.CaptionLines = QStringLiteral("0");
    const QString listPath = place.work + QStringLiteral("/photos.txt");
    const QString configPath = place.work + QStringLiteral("/bench.ini");
    // Both files must be in place before the program starts. If either cannot be written, an empty
    // command goes back, which commandsOf and runTool turn into a failed run.
    if (!replaceFile(listPath, textFileBytes(list.split(QStringLiteral("\r\n")), Unencodable::QuestionMark),
                     Durability::Unsynced)
        || !replaceFile(configPath, textFileBytes(configurationLines(settings), Unencodable::QuestionMark),
                        Durability::Unsynced))
        return {};
    return {QStringLiteral(FOLVANE_PROGRAM),
            QStringLiteral("thumbnails"),
            listPath,
            QStringLiteral("--config"),
            configPath,
            QStringLiteral("--size"),
            kLongSide,
            QStringLiteral("--jobs"),
            QString::number(jobs)};
}

// Deals the photos out in turn to at most jobs processes, each of which takes many files. Ten
// photos and four jobs give shares of 3, 3, 2 and 2, the first process getting photos 0, 4 and 8.
// There are never more processes than photos, so none starts without a file.
QList<QStringList> vipsCommands(const PhotoSet &set, const QStringList &names, int jobs, const QString &output)
{
    const int processes = std::min<int>(jobs, int(names.size()));
    QList<QStringList> commands(processes);
    // vipsthumbnail puts the input's base name in place of %s, which matches thumbnailPathOf; the
    // bracketed part is the option for the JPEG writer.
    for (QStringList &command : commands)
        command = {kVips, QStringLiteral("-s"), kBox, QStringLiteral("-o"),
                   output + QStringLiteral("/%s.jpg[Q=") + kQuality + QLatin1Char(']')};
    for (qsizetype i = 0; i < names.size(); ++i)
        commands[int(i % processes)].append(set.path(names.at(i)));
    return commands;
}

QList<QStringList> commandPerPhoto(Tool tool, const PhotoSet &set, const QStringList &names, const QString &output)
{
    QList<QStringList> commands;
    for (const QString &name : names) {
        const QString in = set.path(name);
        const QString out = thumbnailPathOf(output, name);
        switch (tool) {
        case Tool::ImageMagick:
            // The jpeg:size hint lets the decoder shrink a JPEG while reading it. It must stand
            // before the input name to have an effect, and at twice the box it leaves pixels for
            // the real resize.
            commands.append({kConvert, QStringLiteral("-define"), QStringLiteral("jpeg:size=300x300"), in,
                             QStringLiteral("-thumbnail"), kBox, QStringLiteral("-quality"), kQuality, out});
            break;
        case Tool::GraphicsMagick:
            commands.append({kGm, QStringLiteral("convert"), QStringLiteral("-size"), QStringLiteral("300x300"), in,
                             QStringLiteral("-thumbnail"), kBox, QStringLiteral("-quality"), kQuality, out});
            break;
        // The floor only decodes at an eighth of the size and throws the picture away, so it
        // leaves no thumbnails in the output folder.
        default:
            commands.append({kDjpeg, QStringLiteral("-scale"), QStringLiteral("1/8"), QStringLiteral("-outfile"),
                             QStringLiteral("/dev/null"), in});
        }
    }
    return commands;
}

// The tools share out the work differently: folvane is one process that gets the number of jobs as
// an option, vipsthumbnail is up to jobs processes, and the rest are one process per photo. An
// empty result stands for a list or configuration that could not be written.
QList<QStringList> commandsOf(Tool tool, const PhotoSet &set, const QStringList &names, int jobs,
                              const ToolPlace &place)
{
    switch (tool) {
    case Tool::FolvaneProgram: {
        const QStringList command = folvaneCommand(set, names, jobs, place);
        return command.isEmpty() ? QList<QStringList>{} : QList<QStringList>{command};
    }
    case Tool::Vips:
        return vipsCommands(set, names, jobs, place.output);
    default:
        return commandPerPhoto(tool, set, names, place.output);
    }
}

QString lastLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming first keeps a closing line break from making the last line empty. An empty log
    // still splits into one empty item, so last() has something to return.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last());
}

}  // namespace

const QList<Tool> &allTools()
{
    static const QList<Tool> tools{Tool::Folvane,     Tool::FolvaneProgram, Tool::Vips,
                                   Tool::ImageMagick, Tool::GraphicsMagick, Tool::Floor};
    return tools;
}

QString toolName(Tool tool)
{
    switch (tool) {
    case Tool::Folvane:
        return QStringLiteral("Folvane");
    case Tool::FolvaneProgram:
        return QStringLiteral("folvane thumbnails");
    case Tool::Vips:
        return QStringLiteral("vipsthumbnail");
    case Tool::ImageMagick:
        return QStringLiteral("ImageMagick");
    case Tool::GraphicsMagick:
        return QStringLiteral("GraphicsMagick");
    case Tool::Floor:
        return QStringLiteral("djpeg -scale 1/8 (floor)");
    }
    return {};
}

bool isPeer(Tool tool)
{
    return tool == Tool::Vips || tool == Tool::ImageMagick || tool == Tool::GraphicsMagick;
}

// why is written only when the answer is false. The programs are looked up by the same full paths
// that the commands use, so the check and the run cannot meet different ones.
bool toolAvailable(Tool tool, QString &why)
{
    const auto installed = [&why](const QString &program, const char *package) {
        if (QFileInfo(program).isExecutable())
            return true;
        why = QStringLiteral("%1 is not installed (%2, scripts/deps --bench): skipped")
                  .arg(program, QLatin1String(package));
        return false;
    };
    switch (tool) {
    case Tool::Folvane:
        return true;
    case Tool::FolvaneProgram:
        return installed(QStringLiteral(FOLVANE_PROGRAM), "the build's program");
    case Tool::Vips:
        return installed(kVips, "libvips-tools");
    case Tool::ImageMagick:
        return installed(kConvert, "imagemagick");
    case Tool::GraphicsMagick:
        return installed(kGm, "graphicsmagick");
    case Tool::Floor:
        return installed(kDjpeg, "libjpeg-turbo-progs");
    }
    return false;
}

bool toolApplies(Tool tool, SetFormat format)
{
    return tool != Tool::Floor || format == SetFormat::Jpeg;
}

ToolRun runTool(Tool tool, const PhotoSet &set, const QStringList &names, int jobs, const ToolPlace &place,
                bool measurePeak)
{
    emptyFolder(place.output);
    if (tool == Tool::Folvane)
        return folvaneInProcess(set, names, jobs, place);
    const QList<QStringList> commands = commandsOf(tool, set, names, jobs, place);
    // The values follow the order of ToolRun's fields: seconds, peakMb, peakIsBound, ok, failure.
    if (commands.isEmpty())
        return {0, 0, false, false, QStringLiteral("cannot write the list for the program")};
    const QString errorLog = place.work + QStringLiteral("/errors.log");
    QFile::remove(errorLog);  // so that a failure shows this run's error
    const ProcessesRun processes = runProcesses(commands, jobs, kOneThread, errorLog,
                                                measurePeak ? place.work : QString());
    ToolRun run;
    run.seconds = processes.seconds;
    run.ok = processes.ok;
    run.failure = processes.failure;
    if (!run.ok)
        run.failure += QStringLiteral(": ") + lastLineOf(errorLog);
    // The processes need not reach their peaks together, so the product is an upper bound: eight
    // jobs with a largest peak of 40 MB give 320 MB. With one command, as for the folvane program,
    // the factor is 1 and the figure is that process's own peak.
    const int sideBySide = std::min<int>(jobs, int(commands.size()));
    run.peakIsBound = sideBySide > 1;
    run.peakMb = processes.largestPeakMb * sideBySide;
    return run;
}

// Photos that differ only in their extension map to the same thumbnail, so the names in a set need
// distinct base names.
QString thumbnailPathOf(const QString &output, const QString &name)
{
    return output + QLatin1Char('/') + baseName(name) + QStringLiteral(".jpg");
}
