/*
 * Words an InitFault as one text for the user. initFaultText picks by fault.what: two kinds have a
 * helper here that builds the sentence from the fault's fields, one is worded in place, and an
 * unstorable setting is looked up by its key and left to unstorableSettingMessage.
 */
#include "messages/configurationmessages.h"
#include "messages/faulttext.h"
#include "messages/initmessages.h"

#include "config/settingstable.h"

#include <QDir>

namespace {

// "a, b and c"
QString listed(const QStringList &items)
{
    // No items give an empty text and a single one stands alone, so first() below is asked for one
    // item or more.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString noPhotosText(const InitFault &fault)
{
    QStringList patterns;
    for (const QString &extension : fault.extensions)
        patterns.append(QLatin1Char('*') + extension);
    // The two-text arg() calls here and below insert in one pass, so a folder name holding "%2"
    // stays as it is.
    const QString where = fault.folders.isEmpty()
        ? QStringLiteral("in %1").arg(QDir::toNativeSeparators(fault.path))
        : QStringLiteral("in %1 or in its folders %2").arg(QDir::toNativeSeparators(fault.path), listed(fault.folders));
    QString text = QStringLiteral("No photos %1: looked for %2, in any letter case. Nothing was written.")
                       .arg(where, listed(patterns));
    for (const QString &folder : fault.leftOut)
        text += QLatin1Char('\n') + folderLeftOutLine(folder);
    return text;
}

QString unstorableFolderNameText(const InitFault &fault)
{
    return QStringLiteral("The name of the folder %1 cannot go into the configuration file: the line %2= would "
                          "hold it, and a configuration file cannot store a line break or a character outside "
                          "windows-1252. Nothing was written; rename the folder, or name another with --photos.")
        .arg(shownFolderName(fault.path), fault.key);
}

}  // namespace

QString initFaultText(const InitFault &fault)
{
    switch (fault.what) {
    case InitFault::What::NoPhotos:
        return noPhotosText(fault);
    case InitFault::What::ConfigurationExists:
        return QStringLiteral("The configuration file %1 exists already. Nothing was written; give --force to "
                              "replace it.")
            .arg(QDir::toNativeSeparators(fault.path));
    case InitFault::What::UnstorableFolderName:
        return unstorableFolderNameText(fault);
    case InitFault::What::UnstorableSetting:
        // A null entry leads to the break and the empty text at the end, the same as a kind
        // without a case.
        if (const SettingEntry *entry = settingOfKey(fault.key))
            return unstorableSettingMessage(entry->setting);
        break;
    }
    return {};
}
