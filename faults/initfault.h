#pragma once

#include <QString>
#include <QStringList>

// Why `folvane init` wrote no configuration file. Nothing was written.
struct InitFault {
    enum class What {
        NoPhotos,              // path: the folder looked in; folders: its sub-folders looked in too
        ConfigurationExists,   // path: the configuration file that is there and was not replaced
        UnstorableSetting,     // key: the chosen setting that a configuration file cannot store
        UnstorableFolderName,  // path: the folder whose name the setting key would hold, and cannot
    };
    What what = What::NoPhotos;
    QString path;              // as the user gave it, or the site folder's absolute path
    QStringList folders;       // with NoPhotos: the sub-folders looked in, each ending in "/"
    QStringList extensions;    // with NoPhotos: the photo extensions looked for, with their "."
    QString key;               // with UnstorableSetting and UnstorableFolderName
    QStringList leftOut = {};  // with NoPhotos: sub-folders holding photos, left out for their names
};
