#include "generate/pagenames.h"

#include "generate/pagename.h"

#include <QFile>
#include <QHash>

#include <climits>

namespace {

// A fault that names two entries by their numbers and image names.
ListFault twoEntriesFault(ListFault::What what, const std::vector<PhotoEntry> &entries, std::size_t other,
                          std::size_t index, const QString &pageName)
{
    ListFault fault;
    fault.what = what;
    fault.otherEntry = qsizetype(other) + 1;
    fault.otherImageName = entries[other].ImageName;
    fault.entry = qsizetype(index) + 1;
    fault.imageName = entries[index].ImageName;
    fault.pageName = pageName;
    return fault;
}

// The length of name as the file system stores it. No character takes more
// than three bytes of UTF-8 (a pair of surrogates takes four for two), so a
// short name needs no encoding to be measured.
qsizetype fileNameBytes(const QString &name)
{
    if (name.size() * 3 <= NAME_MAX)
        return name.size();
    return QFile::encodeName(name).size();
}

}  // namespace

Result<std::vector<QString>> pageNamesOfEntries(const std::vector<PhotoEntry> &entries, const QString &htmlPrefix)
{
    std::vector<QString> names;
    names.reserve(entries.size());
    QHash<QString, std::size_t> firstWithName;
    firstWithName.reserve(qsizetype(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString &imageName = entries[i].ImageName;
        if (imageName.size() < 3) {
            ListFault tooShort;
            tooShort.what = ListFault::What::NameTooShort;
            tooShort.entry = qsizetype(i) + 1;
            tooShort.imageName = imageName;
            return tooShort;
        }
        QString name = PageName(imageName, htmlPrefix);
        if (const qsizetype bytes = fileNameBytes(name); bytes > NAME_MAX) {
            ListFault tooLong;
            tooLong.what = ListFault::What::PageNameTooLong;
            tooLong.entry = qsizetype(i) + 1;
            tooLong.imageName = imageName;
            tooLong.pageName = name;
            tooLong.length = bytes;
            tooLong.needed = NAME_MAX;
            return tooLong;
        }
        const auto same = firstWithName.constFind(name);
        if (same != firstWithName.cend())
            return twoEntriesFault(ListFault::What::SharedPage, entries, same.value(), i, name);
        firstWithName.insert(name, i);
        names.push_back(std::move(name));
    }
    // A page named like one of the photos would replace the photo itself.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto page = firstWithName.constFind(entries[i].ImageName);
        if (page != firstWithName.cend())
            return twoEntriesFault(ListFault::What::PageNamedLikePhoto, entries, page.value(), i, entries[i].ImageName);
    }
    return names;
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
