#include "cli/commandline.h"

#include "cli/commandoptions.h"
#include "cli/commandoutput.h"
#include "cli/commandsettings.h"
#include "cli/stopsignals.h"
#include "cli/terminalhost.h"
#include "generate/runclosinglines.h"
#include "messages/commandlinemessages.h"
#include "messages/filemessages.h"
#include "photolist/listfile.h"
#include "runs/directoryreading.h"
#include "runs/pagesrun.h"
#include "runs/slideshowrun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

using Command = CommandOptions::Command;

// The exit statuses besides 0.
constexpr int stoppedWithMessage = 1;
constexpr int wrongUsage = 2;
constexpr int signalBase = 128;

struct ListRead {
    QString text;
    QString problem;
};

ListRead readListFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, cannotReadFileMessage(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, cannotReadFileMessage(path, file.errorString())};
    return {photoListOfFileBytes(bytes), {}};
}

LiveSettings liveSettingsOf(const Configuration &settings)
{
    return {.captionLines = settings.CaptionLines,
            .checkIntermediate = settings.CheckIntermediate,
            .graphicsPath = settings.GraphicsPath,
            .thumbnailPath = settings.ThumbnailPath};
}

// Where the command's output goes; nullptr after telling why it cannot go there.
std::unique_ptr<CommandOutput> outputOf(const CommandOptions &options)
{
    if (!options.intoPage.isEmpty()) {
        QString problem;
        std::unique_ptr<CommandOutput> output = pageOutput(
            options.intoPage, options.command == Command::Pages ? indexMarkers() : slideshowMarkers(), problem);
        if (!output)
            printMessage(problem);
        return output;
    }
    if (options.outputFile.isEmpty())
        return standardOutput();
    const bool replace = options.command != Command::List || options.force;
    if (!replace && QFileInfo::exists(options.outputFile)) {
        printMessage(listFileExistsMessage(options.outputFile));
        return nullptr;
    }
    return fileOutput(options.outputFile, replace);
}

QString progressLabel(Command command)
{
    switch (command) {
    case Command::List:
        return QStringLiteral("List");
    case Command::Pages:
        return QStringLiteral("Pages");
    case Command::Slideshow:
        return QStringLiteral("Slideshow");
    }
    return {};
}

RunResult runOf(const CommandOptions &options, const Configuration &settings, const QString &listText,
                TerminalHost &host)
{
    switch (options.command) {
    case Command::List:
        return readDirectory(settings, host);
    case Command::Pages:
        return photoPagesRun(settings, listText, host);
    case Command::Slideshow:
        return slideshowRun(settings, listText, host);
    }
    return {RunResult::Ending::Failed};
}

int runCommand(const CommandOptions &options, const Configuration &settings)
{
    ListRead list;
    if (options.command != Command::List) {
        list = readListFile(options.listFile);
        if (!list.problem.isEmpty()) {
            printMessage(list.problem);
            return stoppedWithMessage;
        }
    }
    const std::unique_ptr<CommandOutput> output = outputOf(options);
    if (!output)
        return stoppedWithMessage;

    ProgressLine progress(progressLabel(options.command), !options.quiet && isatty(STDERR_FILENO));
    TerminalHost host(liveSettingsOf(settings), *output, progress);
    const RunResult result = runOf(options, settings, list.text, host);
    progress.clear();
    if (caughtStopSignal() != 0 && !result.finished())
        return signalBase + caughtStopSignal();
    if (!result.finished())
        return stoppedWithMessage;

    // A list file ends in a line break after "END"; the other outputs end in their closing lines.
    if (options.command == Command::List)
        output->appendLine(QString());
    const QString problem = output->finish(runClosingLines(0).size());
    if (!problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return options.strict && result.imagesUnmeasured ? stoppedWithMessage : 0;
}

} // namespace

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Folvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FOLVANE_VERSION));

    std::optional<int> exitNow;
    const ParsedOptions parsed = parseCommandLine(QCoreApplication::arguments(), exitNow);
    if (exitNow)
        return *exitNow;
    if (!parsed.options) {
        printMessage(parsed.usageError + QLatin1Char('\n') + usageHint());
        return wrongUsage;
    }
    const CommandSettings settings = commandSettings(parsed.options->configFile, parsed.options->settings);
    if (!settings.configuration) {
        if (settings.wrongUsage) {
            printMessage(settings.error + QLatin1Char('\n') + usageHint());
            return wrongUsage;
        }
        printMessage(settings.error);
        return stoppedWithMessage;
    }
    catchStopSignals();
    return runCommand(*parsed.options, *settings.configuration);
}
