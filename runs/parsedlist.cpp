#include "runs/parsedlist.h"

#include "runs/numbersetting.h"

std::optional<PhotoListParse> parsedList(const Configuration &settings, const QString &listText, RunHost &host)
{
    const std::optional<int> captionLines = numberSetting(settings.CaptionLines, Setting::CaptionLines, host);
    if (!captionLines)
        return std::nullopt;
    PhotoListParse parse = ParsePhotoList(
        listText, {*captionLines, settings.CheckIntermediate, settings.IntermediateSuffix.size()});
    if (!parse.ok()) {
        host.report(ListNotUsable{parse.error});
        return std::nullopt;
    }
    return parse;
}
