#include "messages/windowlistmessages.h"

QString noKeptFileListMessage()
{
    return QStringLiteral("No File List was kept when the window last closed.");
}

QString fileListNotKeptMessage(const QString &faultText)
{
    return QStringLiteral("folvane: the File List was not kept: %1").arg(faultText);
}
