#include "cli/initcommand.h"

#include "cli/commandoutput.h"
#include "cli/terminalhost.h"
#include "messages/faulttext.h"
#include "messages/initmessages.h"
#include "runs/siteinit.h"

namespace {

constexpr int stoppedWithMessage = 1;

}  // namespace

namespace {

// init --modern in a site that has its configuration: the templates join it,
// and the configuration and pages stay as they are.
int addModernTemplates()
{
    const Result<std::vector<PlacedSiteFile>> placed = placeModernTemplates(QString());
    if (!placed) {
        printMessage(faultText(placed.fault()));
        return stoppedWithMessage;
    }
    const std::unique_ptr<CommandOutput> output = standardOutput();
    for (const PlacedSiteFile &file : *placed)
        output->appendLine(placedSiteFileLine(file));
    output->appendLine(siteTemplatesLine());
    const QString problem = output->finish(0);
    if (!problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return 0;
}

}  // namespace

int runInitCommand(const CommandOptions &options)
{
    if (options.modern && !options.force && siteHasConfiguration(QString()))
        return addModernTemplates();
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
    const std::unique_ptr<CommandOutput> output = standardOutput();
    for (const SiteChoice &choice : chosen->choices)
        output->appendLine(siteChoiceLine(choice, chosen->configuration));
    for (const PlacedSiteFile &file : *placed)
        output->appendLine(placedSiteFileLine(file));
    if (templates == StarterTemplates::Modern)
        output->appendLine(siteTemplatesLine());
    const QString problem = output->finish(0);
    if (!problem.isEmpty()) {
        printMessage(problem);
        return stoppedWithMessage;
    }
    return 0;
}
