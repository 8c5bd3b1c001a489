#include "generate/pagenames.h"

#include "generate/pagename.h"

#include <QHash>

namespace {

// An entry as a message names it: its number and its image name.
QString entryText(std::size_t index, const QString &imageName)
{
    return QStringLiteral("entry %1 (\"%2\")").arg(index + 1).arg(imageName);
}

} // namespace

PageNames pageNamesOfEntries(const std::vector<PhotoEntry> &entries, const QString &htmlPrefix)
{
    PageNames result;
    result.names.reserve(entries.size());
    QHash<QString, std::size_t> firstWithName;
    firstWithName.reserve(qsizetype(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString &imageName = entries[i].ImageName;
        if (imageName.size() < 3) {
            return {{}, QStringLiteral("The image name of %1 is shorter than three characters, "
                                       "so it has no page name. No page was written.")
                            .arg(entryText(i, imageName))};
        }
        QString name = PageName(imageName, htmlPrefix);
        const auto same = firstWithName.constFind(name);
        if (same != firstWithName.cend()) {
            const std::size_t first = same.value();
            return {{}, QStringLiteral("The pages of %1 and %2 would both be \"%3\": one would overwrite "
                                       "the other. No page was written.")
                            .arg(entryText(first, entries[first].ImageName), entryText(i, imageName), name)};
        }
        firstWithName.insert(name, i);
        result.names.push_back(std::move(name));
    }
    // A page named like one of the photos would replace the photo itself.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto page = firstWithName.constFind(entries[i].ImageName);
        if (page != firstWithName.cend()) {
            return {{}, QStringLiteral("The page of %1 would be \"%2\", the photo of %3, and replace it. "
                                       "No page was written.")
                            .arg(entryText(page.value(), entries[page.value()].ImageName),
                                 entries[i].ImageName, entryText(i, entries[i].ImageName))};
        }
    }
    return result;
}

PageNeighbours pageNeighbours(const std::vector<QString> &pageNames, std::size_t index)
{
    PageNeighbours neighbours;
    if (index > 0)
        neighbours.previous = pageNames[index - 1];
    if (index + 1 < pageNames.size())
        neighbours.next = pageNames[index + 1];
    return neighbours;
}
