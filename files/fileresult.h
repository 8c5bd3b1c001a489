#pragma once

#include <QString>

// The outcome of a file operation; error holds the reason when it failed.
struct FileResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The reason given when a path names a directory, a pipe or a device where a
// regular file is wanted.
QString notRegularFileReason();
