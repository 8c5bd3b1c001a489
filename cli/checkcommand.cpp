/*
 * Runs the gallery check through a terminal host, then turns what it found into output lines and
 * an exit status.
 */
#include "cli/checkcommand.h"

#include "cli/commandoutput.h"
#include "cli/progressline.h"
#include "cli/terminalhost.h"
#include "messages/checkmessages.h"
#include "runs/checkrun.h"

namespace {

// Also given when the check yields no result or the output fails, so this status alone does not
// prove that a problem was listed.
constexpr int problemsFound = 1;

}  // namespace

int runCheckCommand(const Configuration &settings, const QString &listText, bool showProgress)
{
    const std::unique_ptr<CommandOutput> output = standardOutput();
    ProgressLine progress(QStringLiteral("Check"), showProgress);
    TerminalHost host({.captionLines = settings.CaptionLines,
                       .checkIntermediate = settings.CheckIntermediate,
                       .graphicsPath = settings.GraphicsPath,
                       .thumbnailPath = settings.ThumbnailPath},
                      *output, progress);
    const std::optional<GalleryCheck> check = checkGallery(settings, listText, host);
    progress.clear();
    if (!check) {
        output->abandon();
        return problemsFound;
    }
    for (const QString &line : galleryCheckLines(*check))
        output->appendLine(line);
    // Tested before the gallery's own result: a clean gallery still gives 1 when its output cannot
    // be completed.
    if (const QString problem = output->finish(0); !problem.isEmpty()) {
        printMessage(problem);
        return problemsFound;
    }
    return check->clean() ? 0 : problemsFound;
}
