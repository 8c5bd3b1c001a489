#pragma once

#include "faults/result.h"
#include "photolist/photoentry.h"

#include <QString>
#include <optional>
#include <vector>

// The PageName of every entry, in entry order: names[i] is the page of entry
// i + 1. Fails with a ListFault naming the entry when an ImageName is shorter
// than three characters (NameTooShort) or its page name would pass the 255
// bytes (NAME_MAX) a file name can have (PageNameTooLong), or naming both entries when two would
// write the same page file (SharedPage; names compared exactly, as a
// case-sensitive file system compares them: "a.jpg" and "a.png" collide) or
// when a page would be named like one of the photos (PageNamedLikePhoto).
Result<std::vector<QString>> pageNamesOfEntries(const std::vector<PhotoEntry> &entries, const QString &htmlPrefix);

// The page names of the neighbours of entry index + 1: none before the first
// entry, none after the last.
struct PageNeighbours {
    std::optional<QString> previous;
    std::optional<QString> next;
};
PageNeighbours pageNeighbours(const std::vector<QString> &pageNames, std::size_t index);
