#pragma once

#include <QString>

// The folder the file dialogs start in: the program's own folder, where a
// program run from its build tree keeps its configurations, unless that folder
// is an installed program's. An installed program's folder (one the user may
// not write, one another user owns, or for root a system folder under /usr,
// /bin, /sbin or /opt) would take a saved configuration among the programs, or
// refuse it; the dialogs then start in currentFolder.
QString dialogStartFolder(const QString &programFolder, const QString &currentFolder);
