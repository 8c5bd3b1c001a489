#pragma once

#include <QString>
#include <QStringList>

// The window's messages about the File List's context menu; the faults of
// reading and writing list files are worded by faultText.

// Restore Last File List found no File List kept when the window last closed.
QString noKeptFileListMessage();
// The copy of the File List kept on closing could not be written (to standard
// error, never in a box on close): what failed, as faultText words it.
QString fileListNotKeptMessage(const QString &faultText);

// What Add New Photos from Graphics Directory did: the summary, as the
// command line's `list --update` gives it, then the photos added and the
// blocks whose photo is gone, the first few of each by name.
QString newPhotosAddedMessage(const QStringList &added, const QStringList &missing, qsizetype kept);
