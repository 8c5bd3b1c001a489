/*
 * Parses the photo list under the caption count, check box and suffix length of the settings, then
 * drops the entries to leave out; a failure gives nullopt after telling the host.
 */
#include "runs/parsedlist.h"

#include "runs/numbersetting.h"

#include <QSet>

std::optional<PhotoList> parsedList(const Configuration &settings, const QString &listText, RunHost &host,
                                    const QStringList &leftOut)
{
    const std::optional<int> captionLines = numberSetting(settings.CaptionLines, Setting::CaptionLines, host);
    if (!captionLines)
        return std::nullopt;
    Result<PhotoList> parse = ParsePhotoList(
        listText, {*captionLines, settings.CheckIntermediate, settings.IntermediateSuffix.size()});
    if (!parse.ok()) {
        host.report(ListNotUsable{parse.fault()});
        return std::nullopt;
    }
    PhotoList list = std::move(parse).value();
    if (!leftOut.isEmpty()) {
        const QSet<QString> names(leftOut.cbegin(), leftOut.cend());
        // Removed only after the whole list is parsed, so a fault in an entry to be left out still
        // fails it.
        std::erase_if(list.entries, [&names](const PhotoEntry &entry) { return names.contains(entry.ImageName); });
    }
    return list;
}
