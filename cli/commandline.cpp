#include "cli/commandline.h"

#include "cli/buildcommand.h"
#include "cli/checkcommand.h"
#include "cli/commandoptions.h"
#include "cli/commandoutput.h"
#include "cli/commandsettings.h"
#include "cli/initcommand.h"
#include "cli/listupdatecommand.h"
#include "cli/stopsignals.h"
#include "cli/terminalhost.h"
#include "files/newfile.h"
#include "files/outputfile.h"
#include "files/readfile.h"
#include "files/samefile.h"
#include "generate/runclosinglines.h"
#include "messages/commandlinefaulttext.h"
#include "messages/commandlinemessages.h"
#include "messages/faulttext.h"
#include "messages/initmessages.h"
#include "messages/thumbnailmessages.h"
#include "photolist/listfile.h"
#include "runs/directoryreading.h"
#include "runs/pagesrun.h"
#include "runs/parsedlist.h"
#include "runs/slideshowrun.h"
#include "runs/thumbnailsrun.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>

#include <unistd.h>

namespace {

using Command = CommandOptions::Command;

// The exit statuses besides 0.
constexpr int stoppedWithMessage = 1;
constexpr int wrongUsage = 2;
constexpr int signalBase = 128;

// The list file's text: a regular file, or a descriptor that the user names
// to hand the list over (/dev/stdin, a pipe from the shell's <(...)). A FIFO
// or a device under a name of its own (/dev/zero) is refused, never waited
// on, and no list is read past wholeFileLimit.
Result<QString> readListFile(const QString &path)
{
    const Result<QByteArray> bytes = readWholeFile(path, Readable::FileOrNamedDescriptor);
    if (!bytes)
        return bytes.fault();
    return photoListOfFileBytes(*bytes);
}

LiveSettings liveSettingsOf(const Configuration &settings)
{
    return {.captionLines = settings.CaptionLines,
            .checkIntermediate = settings.CheckIntermediate,
            .graphicsPath = settings.GraphicsPath,
            .thumbnailPath = settings.ThumbnailPath};
}

// The output into the page named by --into, whose markers must be there
// before the run; nullptr after telling why it cannot go there.
std::unique_ptr<CommandOutput> pageOutputOf(const CommandOptions &options)
{
    const QString &path = options.intoPage;
    const PageMarkers markers = options.command == Command::Pages ? indexMarkers() : slideshowMarkers();
    // A regular file only: it is read now and replaced at the end.
    Result<QByteArray> page = readWholeFile(path, Readable::RegularFile);
    if (!page) {
        printMessage(faultText(page.fault()));
        return nullptr;
    }
    if (const Result<QByteArray> marked = replaceBetweenMarkers(*page, markers, {}); !marked) {
        printMessage(pageMarkersText(path, marked.fault()));
        return nullptr;
    }
    Result<std::unique_ptr<CommandOutput>> output = pageOutput(path, std::move(page).value(), markers);
    if (!output) {
        printMessage(faultText(output.fault()));
        return nullptr;
    }
    return std::move(output).value();
}

// Where the command's output goes; nullptr after telling why it cannot go there.
std::unique_ptr<CommandOutput> outputOf(const CommandOptions &options)
{
    if (!options.intoPage.isEmpty())
        return pageOutputOf(options);
    if (options.outputFile.isEmpty())
        return standardOutput();
    const bool replace = options.command != Command::List || options.force;
    if (!replace && nameTaken(options.outputFile) && !isWrittenInPlace(options.outputFile)) {
        printMessage(listFileExistsMessage(options.outputFile));
        return nullptr;
    }
    Result<std::unique_ptr<CommandOutput>> output = fileOutput(options.outputFile, replace);
    if (!output) {
        printMessage(faultText(output.fault()));
        return nullptr;
    }
    return std::move(output).value();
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
    case Command::Init:
    case Command::Check:
    case Command::Build:
        break;
    }
    return {};
}

// The files the command reads or writes beside the photo pages, which no page may replace.
std::vector<RunFile> runFilesOf(const CommandOptions &options)
{
    return {{KeptFile::PhotoList, options.listFile},
            {KeptFile::Configuration, options.configFile},
            {KeptFile::Output, options.outputFile},
            {KeptFile::Output, options.intoPage}};
}

RunResult runOf(const CommandOptions &options, const Configuration &settings, const QString &listText,
                TerminalHost &host)
{
    switch (options.command) {
    case Command::List:
        return readDirectory(settings, host, OtherKinds::Told, newBlockChoicesOf(options));
    case Command::Pages:
        // Under --strict a run that must fail does so before its first page.
        return photoPagesRun(settings, listText, host,
                             options.strict ? PagesWriting::AllMeasuredFirst : PagesWriting::AsMeasured,
                             {options.pageTemplate, options.indexTemplate}, runFilesOf(options));
    case Command::Slideshow:
        return slideshowRun(settings, listText, host);
    case Command::Thumbnails:
    case Command::Init:
    case Command::Check:
    case Command::Build:
        break;
    }
    return {RunResult::Ending::Failed};
}

// The answer to the thumbnails question that the options give: make them, as
// large and as many at once as they say.
ThumbnailsAnswer thumbnailsAnswerOf(const CommandOptions &options)
{
    return {.make = true, .longSide = options.thumbnailSize, .jobs = options.jobs, .doubleSize = options.doubleSize};
}

// folvane thumbnails: the list's missing thumbnails, each made one a line and
// the summary on standard output, the failures on standard error.
int makeThumbnailsOfList(const CommandOptions &options, const Configuration &settings, const QString &listText)
{
    ProgressLine progress(progressLabel(options.command), !options.quiet && isatty(STDERR_FILENO));
    const std::unique_ptr<CommandOutput> output = standardOutput();
    TerminalHost host(liveSettingsOf(settings), *output, progress);
    host.answerThumbnailsQuestion(thumbnailsAnswerOf(options));
    const ThumbnailsRunResult result = thumbnailsRun(settings, listText, host);
    progress.clear();
    if (result.ending != RunResult::Ending::Finished) {
        output->abandon();
        return caughtStopSignal() != 0 ? signalBase + caughtStopSignal() : stoppedWithMessage;
    }
    output->appendLine(
        thumbnailTallyText(result.counts.made, result.counts.kept, result.counts.failed, result.doubleSizeCounts));
    const QString problem = output->finish(0);
    if (!problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return result.counts.failed > 0 || (result.doubleSizeCounts && result.doubleSizeCounts->failed > 0)
        ? stoppedWithMessage
        : 0;
}

int runCommand(const CommandOptions &options, const Configuration &settings)
{
    Result<QString> list = QString();
    if (options.command != Command::List) {
        list = readListFile(options.listFile);
        // A stop asked for while the list was awaited (a pipe whose writer
        // has not come) ends the wait, and the command as a stop does.
        if (!list && caughtStopSignal() != 0)
            return signalBase + caughtStopSignal();
        if (!list) {
            printMessage(faultText(list.fault()));
            return stoppedWithMessage;
        }
    }
    if (options.command == Command::Check)
        return runCheckCommand(settings, *list, !options.quiet && isatty(STDERR_FILENO));
    if (options.command == Command::Thumbnails) {
        catchStopSignals();
        return makeThumbnailsOfList(options, settings, *list);
    }
    // The list may hold captions written by hand: the output never replaces it.
    // A device or a pipe written into replaces nothing (a terminal may be both
    // /dev/stdin and /dev/stdout).
    for (const QString &target : {options.outputFile, options.intoPage}) {
        if (!target.isEmpty() && !options.listFile.isEmpty() && !isWrittenInPlace(target)
            && sameFile(target, options.listFile)) {
            printMessage(outputIsTheListMessage(target));
            return stoppedWithMessage;
        }
    }
    const std::unique_ptr<CommandOutput> output = outputOf(options);
    if (!output)
        return stoppedWithMessage;
    // Caught from the run on. Until then nothing is written, and a stop signal
    // ends the process at once: while a pipe given as the list has no writer
    // yet, or a FIFO given as the output no reader.
    catchStopSignals();

    ProgressLine progress(progressLabel(options.command), !options.quiet && isatty(STDERR_FILENO));
    TerminalHost host(liveSettingsOf(settings), *output, progress);
    if (options.makeThumbnails)
        host.answerThumbnailsQuestion(thumbnailsAnswerOf(options));
    const RunResult result = runOf(options, settings, *list, host);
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
    // The pages are written; the thumbnails the command was told to make were not.
    return host.thumbnailsLeftUnmade() ? stoppedWithMessage : 0;
}

// Tells the fault that keeps the command from running and gives the exit status.
int stopBeforeTheRun(const Fault &fault)
{
    printMessage(commandLineFaultText(fault));
    return std::holds_alternative<CommandFault>(fault) ? wrongUsage : stoppedWithMessage;
}

// The configuration file is not there at all (as opposed to there and unreadable).
bool isMissingFile(const Fault &fault)
{
    const auto *file = std::get_if<FileFault>(&fault);
    return file && file->what == FileFault::What::CannotRead && file->systemError == ENOENT;
}

// Qt's own warnings (an image reader's, say) reach standard error as every
// message of the command line does.
void printQtMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    printMessage(text);
}

}  // namespace

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(printQtMessage);
    QCoreApplication::setApplicationName(QStringLiteral("Folvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FOLVANE_VERSION));

    const Result<CommandRequest> request = parseCommandLine(QCoreApplication::arguments());
    if (!request.ok())
        return stopBeforeTheRun(request.fault());
    if (const Answer *answer = std::get_if<Answer>(&*request)) {
        if (const int error = printAnswer(*answer)) {
            printMessage(standardOutputNotWrittenMessage(error));
            return stoppedWithMessage;
        }
        return 0;
    }
    const CommandOptions &options = std::get<CommandOptions>(*request);
    if (options.command == Command::Init)
        return runInitCommand(options);
    const Result<Configuration> settings = commandSettings(options.configFile, options.settings);
    if (!settings.ok() && !options.configNamed && isMissingFile(settings.fault())) {
        printMessage(noConfigurationFileMessage(QDir::currentPath()));
        return stoppedWithMessage;
    }
    if (!settings.ok())
        return stopBeforeTheRun(settings.fault());
    if (options.update)
        return runListUpdate(options, *settings);
    if (options.command == Command::Build)
        return runBuildCommand(options, *settings);
    return runCommand(options, *settings);
}
