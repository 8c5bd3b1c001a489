/*
 * Words the window's messages about keeping, restoring and updating the File List, from the names,
 * counts and fault texts the caller supplies.
 */
#include "messages/windowlistmessages.h"

#include "messages/firstfew.h"
#include "messages/listupdatemessages.h"

QString noKeptFileListMessage()
{
    return QStringLiteral("No File List was kept when the window last closed.");
}

QString fileListNotKeptMessage(const QString &faultText)
{
    return QStringLiteral("folvane: the File List was not kept: %1").arg(faultText);
}

QString newPhotosAddedMessage(const QStringList &added, const QStringList &missing, qsizetype kept)
{
    // Enough to see what changed; a whole new folder would list them all.
    constexpr qsizetype namesShown = 10;
    QString text = listUpdateTallyText(added.size(), missing.size(), 0, kept) + QLatin1Char('.');
    // A heading is written only when there are names to go under it, so an update that found
    // nothing new or missing gives just the tally line.
    if (!added.isEmpty()) {
        text += QStringLiteral("\nAdded:");
        appendFirstFew(text, added, namesShown);
    }
    if (!missing.isEmpty()) {
        text += QStringLiteral("\nIn the list but not in the folder (their blocks are kept):");
        appendFirstFew(text, missing, namesShown);
    }
    return text;
}
