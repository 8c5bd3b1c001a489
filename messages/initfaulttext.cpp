/*
 * Words the faults that end the making of a configuration before anything is written. The fault's
 * kind picks the sentence, and a setting that cannot be stored is looked up by its key and worded
 * by the message the window uses too.
 */
#include "messages/configurationmessages.h"
#include "messages/faulttext.h"

#include "config/settingstable.h"

#include <QDir>

namespace {

// "a, b and c"
QString listed(const QStringList &items)
{
    // No items give an empty text and one item stands alone; last() below needs a list that is not
    // empty.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString noPhotosText(const InitFault &fault)
{
    QStringList patterns;
    // Only the star is added, so ".jpg" becomes "*.jpg": the extension brings its own dot.
    for (const QString &extension : fault.extensions)
        patterns.append(QLatin1Char('*') + extension);
    const QString where = fault.folders.isEmpty()
        ? QStringLiteral("in %1").arg(QDir::toNativeSeparators(fault.path))
        : QStringLiteral("in %1 or in its folders %2").arg(QDir::toNativeSeparators(fault.path), listed(fault.folders));
    return QStringLiteral("No photos %1: looked for %2, in any letter case. Nothing was written.")
        .arg(where, listed(patterns));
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
    case InitFault::What::UnstorableSetting:
        // A key that the table does not know leaves the text empty.
        if (const SettingEntry *entry = settingOfKey(fault.key))
            return unstorableSettingMessage(entry->setting);
        break;
    }
    return {};
}
