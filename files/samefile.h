#pragma once

#include <QString>

#include <optional>

// Whether two names lead to the same file, by links or other spellings (a
// hard link too); false when either does not exist.
bool sameFile(const QString &a, const QString &b);

// A file as the system knows it, whatever name leads to it: its device and
// inode, to compare many names with one file at the cost of one stat each.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file that path leads to, links followed; none when it
// does not exist.
std::optional<FileIdentity> fileIdentity(const QString &path);
