/*
 * Turns the photo list into slideshow option lines, handed to the host one entry at a time. The
 * steps that can fail come before the first append, so a failed run leaves no partial list.
 */
#include "runs/slideshowrun.h"

#include "generate/indent.h"
#include "generate/runclosinglines.h"
#include "generate/slideshowline.h"
#include "runs/numbersetting.h"
#include "runs/parsedlist.h"

RunResult slideshowRun(const Configuration &settings, const QString &listText, RunHost &host,
                       const QStringList &leftOut)
{
    const std::optional<int> indentValue = numberSetting(settings.IndentValue, Setting::IndentValue, host);
    if (!indentValue)
        return {RunResult::Ending::Failed};
    const QString indent = Indent(*indentValue);

    const std::optional<PhotoList> parse = parsedList(settings, listText, host, leftOut);
    if (!parse)
        return {RunResult::Ending::Failed};

    for (const PhotoEntry &entry : parse->entries) {
        // Stopping keeps the lines already appended but skips the closing ones.
        if (!host.takeTurn())
            return {RunResult::Ending::Stopped};
        // The entry's address less the array's start is its position from 0 (the third gives 2),
        // so the loop must bind by reference.
        host.photoIsNext(entry.ImageName, &entry - parse->entries.data(), parse->EntryCount());
        // The web path is taken anew for every line: an edit during the run counts.
        host.appendOutputLine(
            slideshowOptionLine(indent, host.liveSettings().graphicsPath, entry.ImageName, entry.AltText));
    }
    for (const QString &line : runClosingLines(parse->EntryCount()))
        host.appendOutputLine(line);
    return {};
}
