#include "app/dialogstartfolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether folder lies in one of the system's own folders for programs.
bool isSystemFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    for (const char *root : {"/usr", "/bin", "/sbin", "/opt"}) {
        const QString prefix = QLatin1String(root);
        if (clean == prefix || clean.startsWith(prefix + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool isInstalledProgramFolder(const QString &folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat status;
    if (::stat(encoded.constData(), &status) != 0 || ::access(encoded.constData(), W_OK) != 0)
        return true;
    if (status.st_uid != ::geteuid())
        return true;
    // Root may write anywhere: a system folder still holds only programs.
    return ::geteuid() == 0 && isSystemFolder(folder);
}

}  // namespace

QString dialogStartFolder(const QString &programFolder, const QString &currentFolder)
{
    return isInstalledProgramFolder(programFolder) ? currentFolder : programFolder;
}
