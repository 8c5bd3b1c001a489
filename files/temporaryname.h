#pragma once

#include <QByteArray>

// The hidden names under which a file is written before it takes its place,
// and the removal of those that a killed process left behind.

// The directory part of an encoded path, with its "/" ("." when it has none).
QByteArray directoryOf(const QByteArray &target);

// A new hidden name beside target: ".<file>.<pid>-<n>.part", <pid> being this
// process and <n> its count of such names, so that no two writers share one.
QByteArray temporaryNameFor(const QByteArray &target);

// Removes the hidden temporary files of processes that ended before they
// renamed them (killed or crashed), at the first write into the directory and
// again when the last search is more than ten seconds old: a run of many files
// pays for one search of its directory. A file whose process still runs, and
// began before the file was last written, is kept.
void removeAbandonedTemporaryFilesWhenDue(const QByteArray &directory);
