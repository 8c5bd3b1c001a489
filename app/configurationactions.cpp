/*
 * Carries the settings between the window's controls, a Configuration and a file. Saving gathers
 * the controls, checks that the values can be stored and only then replaces the file; loading
 * changes the controls only when the whole load succeeded. Both directions walk settingsTable, so
 * they cover the same settings.
 */
#include "app/form1.h"

#include "config/configurationfile.h"
#include "config/configurationload.h"
#include "files/placefile.h"
#include "messages/configurationmessages.h"
#include "messages/faulttext.h"
#include "text/textfile.h"

#include <QCheckBox>
#include <QLineEdit>

Configuration Form1::currentConfiguration() const
{
    Configuration configuration;
    for (const SettingEntry &entry : settingsTable) {
        // The kind has to be tested first: it tells which member pointer of the entry applies, and
        // m_settingBoxes holds a null pointer for the check box.
        if (entry.kind == SettingKind::CheckBox)
            configuration.*entry.checked = CheckIntermediate->isChecked();
        else
            configuration.*entry.text = m_settingBoxes[std::size_t(entry.setting)]->text();
    }
    return configuration;
}

void Form1::applyConfiguration(const Configuration &configuration)
{
    for (const SettingEntry &entry : settingsTable) {
        if (entry.kind == SettingKind::CheckBox)
            CheckIntermediate->setChecked(configuration.*entry.checked);
        else
            m_settingBoxes[std::size_t(entry.setting)]->setText(configuration.*entry.text);
    }
}

void Form1::saveConfiguration()
{
    const QString path = m_dialogs->chooseSaveFile(this, QStringLiteral("*.ini"), m_programDirectory);
    if (path.isEmpty())
        return;
    // Remembered as soon as a name is chosen, so it stays even if the save is refused below.
    m_configurationFile = path;

    const Configuration configuration = currentConfiguration();
    // Checked before any bytes are written, so a refused setting leaves the file on disk as it
    // was.
    if (const std::optional<Setting> unstorable = firstUnstorableSetting(configuration)) {
        showMessage(unstorableSettingMessage(*unstorable));
        return;
    }
    const QByteArray bytes = textFileBytes(configurationLines(configuration), Unencodable::QuestionMark);
    const Done written = replaceFile(path, bytes, Durability::Synced);
    if (!written) {
        showMessage(faultText(written.fault()));
        return;
    }
    showMessage(configurationSavedMessage(path));
}

void Form1::openConfiguration()
{
    const QString path = m_dialogs->chooseOpenFile(this, QStringLiteral("*.ini"), m_programDirectory);
    if (!path.isEmpty())
        m_configurationFile = path;
    // After a cancel the path is empty and LoadINI returns at once, leaving the controls and the
    // remembered name alone.
    LoadINI(path);
}

void Form1::LoadINI(const QString &path)
{
    if (path.isEmpty())
        return;
    // The whole file is read before any control changes, so a faulty file
    // changes nothing.
    const Result<Configuration> loaded = loadConfigurationFile(path, currentConfiguration());
    if (loaded.ok())
        applyConfiguration(*loaded);
    else
        showMessage(faultText(loaded.fault()));
}
