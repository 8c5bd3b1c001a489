#pragma once

#include <QString>
#include <QStringList>

// One block of the photo list, as the parser read it.
struct PhotoEntry {
    QString ImageName;
    QString ThumbName;
    QString AltText;
    QStringList Captions;  // caption lines 1 to CaptionLines, in order
    QString FullSizeName;  // set only when hasFullSizeName
    bool hasFullSizeName = false;
};
