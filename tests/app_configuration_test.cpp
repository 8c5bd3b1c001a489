/*
 * Drives the configuration window through its Open and Save buttons, with the dialogs answered
 * from a record, and checks the boxes, the messages and the bytes on disk. Each test starts with
 * an empty temporary folder, a cleared record and a new form. A test writes a file, puts its path
 * into m_dialogs.fileNames, clicks, and compares; settings() gives the state of the boxes as one
 * string for before and after. The names must be in the record before the click, and the current
 * folder must be set before a form is made when its default file matters.
 */
#include "app/form1.h"
#include "app/multilinebox.h"
#include "config/settingstable.h"
#include "fakedialogs.h"
#include "filesizelimit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives a text of its own, so that it is not taken for an empty one
// in a comparison.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const QString &line : lines)
        file.write(line.toLatin1() + "\r\n");
}

// A complete version 2.2 file: the header and 14 settings, 15 lines. Index n of the list is line n
// + 1 of the file, which the tests that cut or change lines rely on. The blanks around the 4 are
// there to show that a box's text is kept as it stands.
QStringList savedLines()
{
    return {
        "FVN2.2",
        "FileType=*.gif",
        "GraphicsPath=web/photos/",
        "ThumbnailPath=web/photos/thumbs/",
        "HTMLPrefix=p_",
        "IndentValue= 4 ",
        "CaptionLines=2",
        "PrefixLength=0",
        "IndexLink=https://example.com/gallery/",
        "PhotoPageTitle=Lake \u00e9t\u00e9",
        "GraphicsPathInput=/srv/photos/",
        "ThumbnailsPathInput=/srv/photos/thumbs/",
        "ThumbnailSuffix=_t",
        "CheckIntermediate=True",
        "IntermediateSuffix=_small",
    };
}

}  // namespace

class ConfigurationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savedFileOpensToTheSameSettings();
    void savedFileIsVersionTwoPointTwoInWindows1252();
    void eachSettingOpensIntoTheBoxOfItsCaption();
    void olderVersionLeavesTheLastTwoSettings();
    void faultyFilesChangeNothing_data();
    void faultyFilesChangeNothing();
    void cancelledDialogsDoNothing();
    void failedSaveKeepsTheOldFile();
    void unstorableSettingIsNotSaved();
    void startUpLoadsTheDefaultFile();
    void startUpWithoutDefaultFileKeepsStartingValues();

private:
    Form1 &form() { return *m_form; }
    QString settings() const;

    std::unique_ptr<QTemporaryDir> m_temporary;
    QDir m_dir;
    // Both the script and the log of the dialogs: fileNames holds the answers to come, while
    // messages, askedFilters and askedDirs collect what the form showed and asked. Every form of a
    // test shares it, so messages add up across forms.
    FakeDialogs::Record m_dialogs;
    // Declared after m_dialogs, so it is destroyed first: the form's dialogs hold a pointer to
    // that record.
    std::unique_ptr<Form1> m_form;
};

// Replacing m_temporary removes the folder of the test before. The record is cleared before the
// form is made, because the constructor can already show a message.
void ConfigurationWindowTest::init()
{
    m_temporary = std::make_unique<QTemporaryDir>();
    m_dir = QDir(m_temporary->path());
    m_dialogs = {};
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
}

void ConfigurationWindowTest::cleanup()
{
    m_form.reset();
}

// One "name=text" line for each line edit, then the check box. TextCurrentPhoto is left out, being
// no setting. Two forms can be compared, since the boxes are found in the same order in both.
QString ConfigurationWindowTest::settings() const
{
    QStringList values;
    for (auto *box : m_form->findChildren<QLineEdit *>()) {
        if (box != m_form->TextCurrentPhoto)
            values.append(box->objectName() + "=" + box->text());
    }
    values.append(m_form->CheckIntermediate->isChecked() ? "checked" : "unchecked");
    return values.join('\n');
}

void ConfigurationWindowTest::savedFileOpensToTheSameSettings()
{
    const QString path = m_dir.absoluteFilePath("mine.ini");
    writeLines(path, savedLines());
    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(form().TextPhotoPageTitle->text(), QStringLiteral("Lake \u00e9t\u00e9"));
    QCOMPARE(form().TextIndentValue->text(), QStringLiteral(" 4 "));
    QVERIFY(form().CheckIntermediate->isChecked());
    // Compared before anything is saved, so the lists hold the one Open dialog only.
    QCOMPARE(m_dialogs.askedFilters, QStringList{"*.ini"});
    QCOMPARE(m_dialogs.askedDirs, QStringList{QCoreApplication::applicationDirPath()});

    const QString loaded = settings();
    const QString copy = m_dir.absoluteFilePath("copy.ini");
    m_dialogs.fileNames = {copy};
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{"Current Configuration Saved as " + copy});

    // A new form has its starting values again; that they differ from the loaded ones shows that
    // the match below comes from reading the copy.
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    QVERIFY(settings() != loaded);
    m_dialogs.fileNames = {copy};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QCOMPARE(settings(), loaded);
}

void ConfigurationWindowTest::savedFileIsVersionTwoPointTwoInWindows1252()
{
    const QString path = m_dir.absoluteFilePath("saved.ini");
    writeLines(path, savedLines());
    // One answer for the Open dialog and one for the Save dialog, both the same file.
    m_dialogs.fileNames = {path, path};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    QCOMPARE(readBytes(path), savedLines().join("\r\n").toLatin1() + "\r\n");
}

void ConfigurationWindowTest::eachSettingOpensIntoTheBoxOfItsCaption()
{
    // A file whose every line holds a text of its own: each goes into the box
    // that the setting's caption labels, and is saved back on the same line.
    QStringList lines{"FVN2.2"};
    for (const SettingEntry &entry : settingsTable) {
        const bool isCheckBox = entry.kind == SettingKind::CheckBox;
        lines.append(entry.key.toString() + "=" + (isCheckBox ? "True" : "line " + QString::number(entry.line)));
    }
    const QString path = m_dir.absoluteFilePath("own.ini");
    writeLines(path, lines);
    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QVERIFY(m_dialogs.messages.isEmpty());

    for (const SettingEntry &entry : settingsTable) {
        if (entry.kind == SettingKind::CheckBox) {
            QVERIFY(form().CheckIntermediate->isChecked());
            QCOMPARE(form().CheckIntermediate->text(), entry.caption.toString());
            continue;
        }
        QList<QLineEdit *> boxes;
        for (auto *box : form().findChildren<QLineEdit *>()) {
            if (box->text() == "line " + QString::number(entry.line))
                boxes.append(box);
        }
        // None would mean that the setting was not loaded, two that it went into a second box as
        // well.
        QCOMPARE(boxes.size(), 1);
        const QLabel *label = nullptr;
        for (const auto *candidate : form().findChildren<QLabel *>()) {
            // The label's buddy ties a caption to its box, so the check does not depend on the
            // layout or on object names.
            if (candidate->buddy() == boxes.first())
                label = candidate;
        }
        QVERIFY2(label, qPrintable(boxes.first()->objectName()));
        QCOMPARE(label->text(), entry.caption.toString());
    }

    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    QCOMPARE(readBytes(path), lines.join("\r\n").toLatin1() + "\r\n");
}

// A version 2.1 file ends after ThumbnailSuffix, its 13th line. Opening it must succeed, with the
// check box and the intermediate suffix left at their starting values.
void ConfigurationWindowTest::olderVersionLeavesTheLastTwoSettings()
{
    QStringList lines = savedLines().mid(0, 13);
    lines[0] = "FVN2.1";
    const QString path = m_dir.absoluteFilePath("old.ini");
    writeLines(path, lines);
    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QCOMPARE(form().TextThumbnailSuffix->text(), QStringLiteral("_t"));
    QVERIFY(!form().CheckIntermediate->isChecked());
    QCOMPARE(form().TextIntermediateSuffix->text(), QStringLiteral("_reduced"));

    // Saved again, it is a complete version 2.2 file.
    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    // The header and 14 settings: the two that the old file lacked are written as well.
    QCOMPARE(readBytes(path).count("\r\n"), 15);
    QVERIFY(readBytes(path).startsWith("FVN2.2\r\n"));
}

// Each row is a file's lines and a part of the message expected for it. The header must match
// exactly, blanks and case included; in the other rows the message counts lines from 1.
void ConfigurationWindowTest::faultyFilesChangeNothing_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    const QString invalid = "Invalid .ini file.  Please select an appropriate file.";
    QStringList lines = savedLines();
    lines[0] = "FVN2.2 ";
    QTest::newRow("header with a blank") << lines << invalid;
    lines[0] = "fvn2.2";
    QTest::newRow("header in lower case") << lines << invalid;
    lines[0] = "FVN3.0";
    QTest::newRow("other version") << lines << invalid;
    QTest::newRow("ends early") << savedLines().mid(0, 9) << "incomplete at line 10";
    // Starts from good lines again, since the rows above left a bad header in the list.
    lines = savedLines();
    lines[11] = "Thumbnails";
    QTest::newRow("line shorter than its key") << lines << "incomplete at line 12";
}

void ConfigurationWindowTest::faultyFilesChangeNothing()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    const QString path = m_dir.absoluteFilePath("faulty.ini");
    writeLines(path, lines);
    const QString before = settings();
    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QCOMPARE(settings(), before);
    QCOMPARE(m_dialogs.messages.size(), 1);
    // Looks for a part of the message, as the rows for incomplete files give only its telling
    // words.
    QVERIFY2(m_dialogs.messages.first().contains(message), qPrintable(m_dialogs.messages.first()));

    // A file that cannot be read at all is named with the reason.
    m_dialogs.fileNames = {m_dir.absoluteFilePath("none.ini")};
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QCOMPARE(settings(), before);
    QCOMPARE(m_dialogs.messages.size(), 2);
    QVERIFY(m_dialogs.messages.last().startsWith("Cannot read file " + m_dir.absoluteFilePath("none.ini")));
}

// With no names in the record the fake dialogs answer as if cancelled. The two filters show that
// both dialogs were asked all the same.
void ConfigurationWindowTest::cancelledDialogsDoNothing()
{
    const QString before = settings();
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    QTest::mouseClick(form().CommandOpenINI, Qt::LeftButton);
    QCOMPARE(m_dialogs.askedFilters.size(), 2);
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(settings(), before);
    // Hidden files are listed too, so a temporary file left behind would be noticed.
    QCOMPARE(m_dir.entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// A save that fails halfway must leave the old file byte for byte and nothing beside it, and must
// tell the file's name.
void ConfigurationWindowTest::failedSaveKeepsTheOldFile()
{
    const QString path = m_dir.absoluteFilePath("kept.ini");
    writeLines(path, savedLines());
    const QByteArray old = readBytes(path);

    {
        // Lives only in this block, around the one save that has to fail.
        const FileSizeLimit tiny(64);  // a few lines fit, the whole file does not
        m_dialogs.fileNames = {path};
        QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    }

    QCOMPARE(readBytes(path), old);
    QCOMPARE(m_dir.entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ini"});
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages.first().startsWith("Cannot write file " + path + ":\n"),
             qPrintable(m_dialogs.messages.first()));

    // Into a directory that does not exist.
    m_dialogs.fileNames = {m_dir.absoluteFilePath("no/such/dir.ini")};
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 2);
    QVERIFY(m_dialogs.messages.last().startsWith("Cannot write file "));
}

// Greek letters have no place in Windows-1252. The save is refused as a whole, with a message
// naming the setting by its caption, rather than written with substitutes.
void ConfigurationWindowTest::unstorableSettingIsNotSaved()
{
    const QString path = m_dir.absoluteFilePath("greek.ini");
    writeLines(path, savedLines());
    const QByteArray old = readBytes(path);
    form().TextPhotoPageTitle->setText("\u0391\u03b8\u03ae\u03bd\u03b1 2005");
    m_dialogs.fileNames = {path};
    QTest::mouseClick(form().CommandSaveINI, Qt::LeftButton);
    QCOMPARE(readBytes(path), old);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(m_dialogs.messages.first().contains("\"Photo Page Title\""));
}

// The form looks for FVNDefault.ini in the current folder while it is constructed, so the folder
// is changed and the file written before each new form.
void ConfigurationWindowTest::startUpLoadsTheDefaultFile()
{
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    writeLines("FVNDefault.ini", savedLines());
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    QCOMPARE(form().TextFileType->text(), QStringLiteral("*.gif"));
    QCOMPARE(form().TextGraphicsPathInput->text(), QStringLiteral("/srv/photos/"));
    QVERIFY(form().CheckIntermediate->isChecked());
    // Loading settings touches neither the photo list nor the current photo, which keep their
    // starting texts.
    QCOMPARE(form().TextFileList->toPlainText(), QString());
    QCOMPARE(form().TextCurrentPhoto->text(), QStringLiteral("Text2"));

    // A faulty default file is told like one opened by hand, and the new form keeps its starting
    // values: *.jpg, not the *.gif loaded before.
    writeLines("FVNDefault.ini", {"not a configuration"});
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    QCOMPARE(m_dialogs.messages, QStringList{"Invalid .ini file.  Please select an appropriate file."});
    QCOMPARE(form().TextFileType->text(), QStringLiteral("*.jpg"));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QVERIFY(QDir::setCurrent(here));
}

// The temporary folder is empty here. A default file that is not there is no fault: no message,
// unlike a missing file chosen in the Open dialog.
void ConfigurationWindowTest::startUpWithoutDefaultFileKeepsStartingValues()
{
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_form = std::make_unique<Form1>(std::make_unique<FakeDialogs>(&m_dialogs));
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(form().TextFileType->text(), QStringLiteral("*.jpg"));
    QCOMPARE(form().TextIntermediateSuffix->text(), QStringLiteral("_reduced"));
    QVERIFY(QDir::setCurrent(here));
}

// The test class is declared in this source file, so the moc output for its Q_OBJECT is included
// below, after the class is complete.
QTEST_MAIN(ConfigurationWindowTest)
#include "app_configuration_test.moc"
