#include "app/filelistcopy.h"

#include "files/newfile.h"
#include "files/readfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString stateHome()
{
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (!configured.isEmpty() && QFileInfo(configured).isAbsolute())
        return configured;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

}  // namespace

QString fileListCopyPath()
{
    return stateHome() + QStringLiteral("/folvane/filelist.txt");
}

Result<Placed> keepFileListCopy(const QString &text)
{
    // The state folder and the folder above it are missing on a fresh account
    // (~/.local/state, or ~/.local too); each level is made in turn.
    const QString path = fileListCopyPath();
    const QString folder = QFileInfo(path).path();
    for (const QString &inside : {QFileInfo(folder).path(), folder, path}) {
        if (const Done made = ensureParentFolder(inside); !made)
            return made.fault();
    }
    return updateFile(path, text.toUtf8(), Durability::Synced);
}

Result<QString> readFileListCopy()
{
    const Result<QByteArray> bytes = readWholeFile(fileListCopyPath(), Readable::RegularFile);
    if (!bytes)
        return bytes.fault();
    return QString::fromUtf8(*bytes);
}
