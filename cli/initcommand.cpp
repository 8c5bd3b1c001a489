#include "cli/initcommand.h"

#include "cli/commandoutput.h"
#include "cli/terminalhost.h"
#include "messages/faulttext.h"
#include "messages/initmessages.h"
#include "runs/siteinit.h"

#include <QStringList>

namespace {

constexpr int stoppedWithMessage = 1;

// The lines on standard output: 0, or stoppedWithMessage when they cannot be written.
int printLines(const QStringList &lines)
{
    const std::unique_ptr<CommandOutput> output = standardOutput();
    for (const QString &line : lines)
        output->appendLine(line);
    const QString problem = output->finish(0);
    if (!problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return 0;
}

// A line for each file placed, then what the modern templates are for when they are among them.
QStringList placedLines(const std::vector<PlacedSiteFile> &placed, StarterTemplates templates)
{
    QStringList lines;
    for (const PlacedSiteFile &file : placed)
        lines.append(placedSiteFileLine(file));
    if (templates == StarterTemplates::Modern)
        lines.append(siteTemplatesLine());
    return lines;
}

// init --modern in a site that has its configuration: the templates join it,
// and the configuration and pages stay as they are.
int addModernTemplates(const QString &buildOptions)
{
    const Result<std::vector<PlacedSiteFile>> placed = placeModernTemplates(QString());
    if (!placed) {
        printMessage(faultText(placed.fault()));
        return stoppedWithMessage;
    }
    return printLines(placedLines(*placed, StarterTemplates::Modern) << nextCommandLine(buildOptions));
}

// init writes no list: the options that say how the list is made go on to
// the build it names next, which makes it.
QString buildOptionsOf(const CommandOptions &options)
{
    QStringList words;
    if (options.byDateTaken)
        words << QStringLiteral("--sort date");
    if (!options.metadataText)
        words << QStringLiteral("--no-metadata-text");
    return words.join(QLatin1Char(' '));
}

}  // namespace

int runInitCommand(const CommandOptions &options)
{
    if (options.modern && !options.force && siteHasConfiguration(QString()))
        return addModernTemplates(buildOptionsOf(options));
    const Result<SiteSettings> chosen = chooseSiteSettings(QString(), options.photosFolder);
    if (!chosen) {
        printMessage(faultText(chosen.fault()));
        return stoppedWithMessage;
    }
    const StarterTemplates templates = options.modern ? StarterTemplates::Modern : StarterTemplates::None;
    const Result<std::vector<PlacedSiteFile>> placed = placeSiteFiles(QString(), chosen->configuration, options.force,
                                                                      templates);
    if (!placed) {
        printMessage(faultText(placed.fault()));
        return stoppedWithMessage;
    }
    QStringList lines;
    for (const QString &folder : chosen->foldersLeftOut)
        lines.append(folderLeftOutLine(folder));
    for (const SiteChoice &choice : chosen->choices)
        lines.append(siteChoiceLine(choice, chosen->configuration));
    return printLines(lines + placedLines(*placed, templates) << nextCommandLine(buildOptionsOf(options)));
}
