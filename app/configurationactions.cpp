#include "app/form1.h"

#include "config/configurationfile.h"
#include "config/configurationload.h"
#include "messages/configurationmessages.h"
#include "files/placefile.h"
#include "messages/faulttext.h"
#include "text/textfile.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

QList<std::pair<QLineEdit *, QString Configuration::*>> Form1::settingBoxes() const
{
    return {
        {TextFileType, &Configuration::FileType},
        {TextGraphicsPath, &Configuration::GraphicsPath},
        {TextThumbnailPath, &Configuration::ThumbnailPath},
        {TextHTMLPrefix, &Configuration::HTMLPrefix},
        {TextIndentValue, &Configuration::IndentValue},
        {TextCaptionLines, &Configuration::CaptionLines},
        {TextPrefixLength, &Configuration::PrefixLength},
        {TextIndexLink, &Configuration::IndexLink},
        {TextPhotoPageTitle, &Configuration::PhotoPageTitle},
        {TextGraphicsPathInput, &Configuration::GraphicsPathInput},
        {TextThumbnailsPathInput, &Configuration::ThumbnailsPathInput},
        {TextThumbnailSuffix, &Configuration::ThumbnailSuffix},
        {TextIntermediateSuffix, &Configuration::IntermediateSuffix},
    };
}

Configuration Form1::currentConfiguration() const
{
    Configuration configuration;
    for (const auto &[box, value] : settingBoxes())
        configuration.*value = box->text();
    configuration.CheckIntermediate = CheckIntermediate->isChecked();
    return configuration;
}

void Form1::applyConfiguration(const Configuration &configuration)
{
    for (const auto &[box, value] : settingBoxes())
        box->setText(configuration.*value);
    CheckIntermediate->setChecked(configuration.CheckIntermediate);
}

QString Form1::labelOfSetting(const QString &key) const
{
    // A setting's key is its box's name without "Text", and its equals sign.
    const QString boxName = QStringLiteral("Text") + key.chopped(1);
    for (const auto &[box, value] : settingBoxes()) {
        if (box->objectName() == boxName)
            return m_labels.value(box)->text();
    }
    return key;
}

void Form1::saveConfiguration()
{
    const QString path = m_dialogs->chooseSaveFile(this, QStringLiteral("*.ini"), m_programDirectory);
    if (path.isEmpty())
        return;
    m_configurationFile = path;

    const Configuration configuration = currentConfiguration();
    const QString unstorable = firstUnstorableSetting(configuration);
    if (!unstorable.isEmpty()) {
        showMessage(QStringLiteral("The configuration was not saved: the setting \"%1\" holds a character "
                                   "that a configuration file cannot store.")
                        .arg(labelOfSetting(unstorable)));
        return;
    }
    const QByteArray bytes = textFileBytes(configurationLines(configuration), Unencodable::QuestionMark);
    const Done written = replaceFile(path, bytes, Durability::Synced);
    if (!written) {
        showMessage(faultText(written.fault()));
        return;
    }
    showMessage(QStringLiteral("Current Configuration Saved as ") + path);
}

void Form1::openConfiguration()
{
    const QString path = m_dialogs->chooseOpenFile(this, QStringLiteral("*.ini"), m_programDirectory);
    if (!path.isEmpty())
        m_configurationFile = path;
    LoadINI(path);
}

void Form1::LoadINI(const QString &path)
{
    if (path.isEmpty())
        return;
    // The whole file is read before any control changes, so a faulty file
    // changes nothing.
    const ConfigurationLoad load = loadConfigurationFile(path, currentConfiguration());
    if (load.outcome == ConfigurationLoad::Outcome::Read)
        applyConfiguration(load.configuration);
    else
        showMessage(configurationLoadMessage(path, load));
}
