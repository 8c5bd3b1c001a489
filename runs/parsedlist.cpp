/*
 * Checks the caption count before parsing, and tells the host of either failure before giving
 * nullopt.
 */
#include "runs/parsedlist.h"

#include "runs/numbersetting.h"

std::optional<PhotoList> parsedList(const Configuration &settings, const QString &listText, RunHost &host)
{
    const std::optional<int> captionLines = numberSetting(settings.CaptionLines, Setting::CaptionLines, host);
    if (!captionLines)
        return std::nullopt;
    // Only the suffix's length reaches the parser, not its text.
    Result<PhotoList> parse = ParsePhotoList(
        listText, {*captionLines, settings.CheckIntermediate, settings.IntermediateSuffix.size()});
    if (!parse.ok()) {
        host.report(ListNotUsable{parse.fault()});
        return std::nullopt;
    }
    return std::move(parse).value();
}
