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
#include "runs/parsedlist.h"
#include "runs/slideshowrun.h"
#include "messages/thumbnailmessages.h"
#include "thumbnail/thumbnailjobs.h"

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
    QString problem;
    std::unique_ptr<CommandOutput> output = fileOutput(options.outputFile, replace, problem);
    if (!output)
        printMessage(problem);
    return output;
}

// Whether two names lead to the same file (one of them may not exist yet).
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a), second(b);
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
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
    case Command::Thumbnails:
        return QStringLiteral("Thumbnails");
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
    case Command::Thumbnails:
        break;
    }
    return {RunResult::Ending::Failed};
}

// folvane thumbnails: the list's missing thumbnails, each made one a line and
// the summary on standard output, the failures on standard error.
int makeThumbnailsOfList(const CommandOptions &options, const Configuration &settings, const QString &listText)
{
    ProgressLine progress(progressLabel(options.command), !options.quiet && isatty(STDERR_FILENO));
    const std::unique_ptr<CommandOutput> unused = standardOutput();
    TerminalHost host(liveSettingsOf(settings), *unused, progress);
    const std::optional<PhotoList> parse = parsedList(settings, listText, host);
    if (!parse)
        return stoppedWithMessage;
    const ThumbnailsMade made =
        makeMissingThumbnails(thumbnailJobsOf(parse->entries, settings.GraphicsPathInput, settings.ThumbnailsPathInput),
                              settings.ThumbnailsPathInput, {options.thumbnailSize, options.jobs}, progress, stdout);
    if (made.tally.stopped)
        return signalBase + caughtStopSignal();
    if (made.folderWithoutSlash)
        return stoppedWithMessage;
    for (const QString &reason : made.tally.failures)
        printMessage(reason);
    const QByteArray summary =
        thumbnailTallyText(made.tally.made, made.kept, made.tally.failed).toUtf8() + '\n';
    std::fwrite(summary.constData(), 1, std::size_t(summary.size()), stdout);
    std::fflush(stdout);
    return made.tally.failed > 0 ? stoppedWithMessage : 0;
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
    if (options.command == Command::Thumbnails)
        return makeThumbnailsOfList(options, settings, list.text);
    // The list may hold captions written by hand: the output never replaces it.
    for (const QString &target : {options.outputFile, options.intoPage}) {
        if (!target.isEmpty() && !options.listFile.isEmpty() && sameFile(target, options.listFile)) {
            printMessage(outputIsTheListMessage(target));
            return stoppedWithMessage;
        }
    }
    const std::unique_ptr<CommandOutput> output = outputOf(options);
    if (!output)
        return stoppedWithMessage;

    ProgressLine progress(progressLabel(options.command), !options.quiet && isatty(STDERR_FILENO));
    TerminalHost host(liveSettingsOf(settings), *output, progress);
    if (options.makeThumbnails)
        host.makeThumbnailsFirst({options.thumbnailSize, options.jobs});
    const RunResult result = runOf(options, settings, list.text, host);
    progress.clear();
    if (!result.finished()) {
        output->abandon();
        return caughtStopSignal() != 0 ? signalBase + caughtStopSignal() : stoppedWithMessage;
    }
    // Under --strict, images that could not be measured keep a file or a page
    // from taking output with 0 x 0 sizes in it.
    if (options.strict && result.imagesUnmeasured) {
        output->abandon();
        return stoppedWithMessage;
    }

    // A list file ends in a line break after "END"; the other outputs end in their closing lines.
    if (options.command == Command::List)
        output->appendLine(QString());
    const QString problem = output->finish(runClosingLines(0).size());
    if (!problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return 0;
}

// Qt's own warnings (an image reader's, say) reach standard error as every
// message of the command line does.
void printQtMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    printMessage(text);
}

} // namespace

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(printQtMessage);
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
