#pragma once

// The demo gallery that one CTest fixture (demo_gallery) makes once per test
// run with scripts/make-demo-gallery; the suites that write into it take a
// copy of their own.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Copies the demo gallery named by FOLVANE_DEMO_GALLERY into site, which
// exists; false when it is not named or a file cannot be copied.
inline bool copyDemoGallery(const QString &site)
{
    const QString demo = qEnvironmentVariable("FOLVANE_DEMO_GALLERY");
    if (demo.isEmpty() || !QFileInfo(demo).isDir())
        return false;
    const QDir from(demo);
    QDirIterator files(demo, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = site + QLatin1Char('/') + from.relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}
