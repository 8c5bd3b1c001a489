/*
 * Tests the typed path as text and against the file system, stopping at the first test that
 * decides.
 */
#include "generate/photodirectory.h"

#include <QDir>
#include <QFileInfo>

FileResult checkPhotoDirectory(const QString &graphicsPathInput)
{
    if (graphicsPathInput.isEmpty())
        return {};
    const QString shown = QDir::toNativeSeparators(graphicsPathInput);
    if (!QFileInfo(graphicsPathInput).isDir())
        return {QStringLiteral("The photo directory \"%1\" does not exist. No page was written.").arg(shown)};
    // The test reads the path as typed, since shown may already have backslashes on Windows.
    if (!graphicsPathInput.endsWith(QLatin1Char('/'))) {
        return {QStringLiteral("The photo directory \"%1\" does not end in \"/\": the pages would not go "
                               "into it. No page was written.")
                    .arg(shown)};
    }
    return {};
}
