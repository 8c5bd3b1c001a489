#pragma once

#include "photolist/photoentry.h"

#include <QString>
#include <optional>
#include <vector>

// The page name of every entry of a run, or why the run cannot write them.
struct PageNames {
    std::vector<QString> names;   // names[i] is the PageName of entry i + 1
    QString error;                // set when some entry cannot have its own page
    bool ok() const { return error.isEmpty(); }
};

// The PageName of every entry, in entry order. Fails with a message naming the
// entry when an ImageName is shorter than three characters, or naming both
// entries when two would write the same page file (names compared exactly, as
// a case-sensitive file system compares them: "a.jpg" and "a.png" collide) or
// when a page would be named like one of the photos.
PageNames pageNamesOfEntries(const std::vector<PhotoEntry> &entries, const QString &htmlPrefix);

// The page names of the neighbours of entry index + 1: none before the first
// entry, none after the last.
struct PageNeighbours {
    std::optional<QString> previous;
    std::optional<QString> next;
};
PageNeighbours pageNeighbours(const std::vector<QString> &pageNames, std::size_t index);
